#include "ui/editor/color_inspection.h"

#include <filesystem>

#include "driver/row_conversion.h"
#include "support/driver_test.h"

namespace pomvex {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

TEST(ColorInspection, WithoutATableEveryInkIsZeroAndTheLinesKeepTheirForm) {
  const test::TSandbox sandbox;
  const TColorEngine engine(sandbox.Path());
  const TColorInspection white = InspectColor(engine, {255, 255, 255}, ',');
  const std::string number = R"(-?[0-9]+,[0-9][0-9])";
  const std::string three = number + " , " + number + " , " + number;
  EXPECT_THAT(white.Lines,
              ElementsAre("RGB  : 255 , 255 , 255", "RGB/4: 63 , 63 , 63",
                          MatchesRegex("JAB  : " + three), MatchesRegex("JAB<-: " + three),
                          MatchesRegex("CXYZ : " + three), MatchesRegex("XYZ  : " + three),
                          MatchesRegex("LAB  : " + three), "INK     : 0 , 0 , 0 , 0 , 0 , 0",
                          "INK-BG: 0 , 0 , 0 , 0", "INK-LM: 0 , 0 , 0 , 0 , 0 , 0",
                          "00,00,00,00,00,00,C,0,0,0,16777215", "INK-RW: 0 , 0 , 0 , 0 , 0 , 0"));
  // The monitor's white is JAB (100, 0, 0).
  EXPECT_EQ(white.Lines[2], "JAB  : 100,00 , 0,00 , 0,00");
  EXPECT_EQ(white.Inks, TInks{});

  const TColorInspection dark = InspectColor(engine, {3, 130, 7}, '.');
  EXPECT_EQ(dark.Lines[0], "RGB  : 3 , 130 , 7");
  EXPECT_EQ(dark.Lines[1], "RGB/4: 0 , 32 , 1");
  EXPECT_EQ(dark.Lines[10], "00,00,00,00,00,00,C,0,0,0,492035");
}

// Greys come out with a and b a hair off nought on either side; a value that rounds to nought
// shows without a sign.
TEST(ColorInspection, AValueThatRoundsToNoughtHasNoSign) {
  const test::TSandbox sandbox;
  const TColorEngine engine(sandbox.Path());
  int slightlyNegative = 0;
  for (int level = 0; level <= 255; level += 5) {
    const TRgb grey{level, level, level};
    const TJab jab = RgbToJab(engine.Spaces, grey);
    for (const double v : {jab.A, jab.B}) slightlyNegative += v < 0 && v > -0.005;
    for (const std::string& line : InspectColor(engine, grey, '.').Lines) {
      EXPECT_EQ(line.find("-0.00 "), std::string::npos) << line;
      EXPECT_FALSE(line.ends_with("-0.00")) << line;
    }
  }
  EXPECT_GT(slightlyNegative, 0);  // else the greys would not show the fault
}

// What a job prints for an RGB colour is the node of its table that the pixel reads; at multiples
// of four below 252 that node was computed for the colour itself.
class InspectionAndJob : public test::TDriverTest {
 protected:
  InspectionAndJob() {
    const std::string profiles = Sandbox.Folder("host/Profiles");
    for (const char* file : {"Generic_CMYK_Normal.icc", "Generic_CMYK.LUT"}) {
      std::filesystem::copy_file(std::string(GENERIC_PROFILES "/") + file, profiles + file);
    }
    Assign(Settings.ProfilePath, "Generic_CMYK_Normal.icc");
  }

  // The ink amounts of one pixel, as the row conversion makes its lines.
  TInks JobInks(TRgb color, int channels) {
    const uint8_t blue[] = {uint8_t(color.B)}, green[] = {uint8_t(color.G)},
                  red[] = {uint8_t(color.R)}, spare[] = {0};
    TInkLines lines = AllocInkLines(1, channels);
    ConvertRow(lines, Driver.Color, Driver.ColorTables, POMVEX_PIXELS_RGB,
               {blue, green, red, spare}, 1);
    TInks values = Inverted({});
    for (int channel = 0; channel < channels; ++channel) values[channel] = lines.Lines[channel][0];
    return Inverted(values);
  }
};

TEST_F(InspectionAndJob, TheInspectedInksAreThoseThatAJobPrints) {
  LoadProfile(Driver.Color, TextOf(Settings.ProfilePath), /*withTable=*/false);
  Settings.GamutMapping = Driver.Color.Transform.CurrentGma;
  Settings.BlackGeneration = BlackGenPresets[0].Settings;
  constexpr int kChannels = 6;
  BuildColorLut(Driver, POMVEX_PIXELS_RGB, kChannels);

  // As "Load" does it: the profile with its table, and its default mapping.
  LoadProfile(Driver.Color, TextOf(Settings.ProfilePath), /*withTable=*/true, 0);
  ASSERT_TRUE(Driver.Color.InkLut);
  const TRgb colors[] = {{200, 100, 40}, {0, 0, 0},     {128, 128, 128}, {16, 92, 248},
                         {248, 4, 120},  {60, 180, 60}, {240, 240, 200}};
  for (const TRgb& color : colors) {
    const TColorInspection inspection = InspectColor(Driver.Color, color, '.');
    const std::string& shown = inspection.Lines[11];
    const TInks printed = JobInks(color, kChannels);
    const TInks job = {printed.K, printed.C, printed.M, printed.Y, printed.O, printed.G};
    EXPECT_EQ(shown, "INK-RW: " + std::to_string(job.K) + " , " + std::to_string(job.C) + " , " +
                         std::to_string(job.M) + " , " + std::to_string(job.Y) + " , " +
                         std::to_string(job.O) + " , " + std::to_string(job.G))
        << color.R << ", " << color.G << ", " << color.B;
  }
}

}  // namespace
}  // namespace pomvex
