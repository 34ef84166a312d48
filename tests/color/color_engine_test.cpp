/*
 * Tests the colour engine from loading a profile to the inks it gives. The fixture writes profiles
 * into a sandbox and loads them into an engine rooted there, so bare names resolve inside it.
 * Later tests change the mapping through SetGmaSettings and then ask for inks, which makes that
 * call the step between a new mapping and its effect.
 */
#include "color/color_engine.h"

#include <gmock/gmock.h>

#include "base/counted_string.h"
#include "support/sample_job.h"

namespace pomvex {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Gives each test an empty directory and an engine that has loaded no profile.
class ColorEngine : public testing::Test {
 protected:
  void Load(const std::string& text) { LoadProfile(Engine, Sandbox.Write("p.icc", text), true); }

  // Declared before Engine because the engine's initialiser uses its path; members are built in
  // this order.
  test::TSandbox Sandbox;
  TColorEngine Engine{Sandbox.Path()};
};

TEST_F(ColorEngine, FindsAProfileAndItsTableByTheirBareNames) {
  test::WriteSampleProfile(Sandbox, "Profiles/gloss");
  LoadProfile(Engine, "gloss.icc", true);
  EXPECT_EQ(Engine.InkLutPath, Sandbox.Path("Profiles/gloss.LUT"));
  // Black with plenty of K shows that the table was really read and not just found.
  EXPECT_GT(ColorToInks(Engine, TRgb{0, 0, 0}).K, 100);

  // Cleared so that the description checked below can come only from the call that follows.
  Engine.Transform.CurrentGma = {};
  LoadProfileMappingData(Engine, "gloss.icc");
  EXPECT_EQ(Engine.ProfilePath, Sandbox.Path("Profiles/gloss.icc"));
  EXPECT_EQ(TextOf(Engine.Transform.CurrentGma.Desc), "Plain default");

  Sandbox.Write("shared.lut", "");
  // The profile names its own table here, in another case than the file on disk, and the path
  // found is that of the file.
  Load("[Lookup Tables]\nCIECAM97LUT=shared.LUT");
  EXPECT_EQ(Engine.InkLutPath, Sandbox.Path("shared.lut"));

  // A missing profile is no error, unlike a faulty one: it counts as loaded, but without a table
  // black gives no ink.
  LoadProfile(Engine, "missing.icc", true);
  EXPECT_TRUE(Engine.ProfileLoaded);
  EXPECT_EQ(ColorToInks(Engine, TRgb{0, 0, 0}), TInks{});
}

TEST_F(ColorEngine, AWhitePointIsNormalisedOrElseTheDefault) {
  Load("[WhitePoint]\nXn=0.95\nYn=0.5\nZn=0.4");
  // Each value is divided by Yn: 0.95 / 0.5 = 1.9 and 0.4 / 0.5 = 0.8.
  EXPECT_THAT(Engine.Spaces.PrintConditions.Scene.White, ElementsAre(1.9, 1, 0.8));
  // A Yn of zero cannot be divided by, so the default white stands in.
  Load("[WhitePoint]\nYn=0");
  EXPECT_EQ(Engine.Spaces.ProfileWhite, kDefaultProfileWhite);
}

TEST_F(ColorEngine, AFaultyProfileIsNamedWithItsFault) {
  for (const auto& [text, fault] :
       {std::pair{"[GBD]\nCOUNT=1\n0=FQAAAA==", "GAMUT NVAL WRONG SIZE"},
        {"[GMA_0]\nGMA=0,1,two,3,4,5", "'two'"}}) {
    // The message must name both the file and the fault, so that a user can tell which profile to
    // mend.
    EXPECT_THAT([&] { Load(text); }, testing::ThrowsMessage<TProfileError>(AllOf(
                                         HasSubstr(Sandbox.Path("p.icc")), HasSubstr(fault))));
    EXPECT_FALSE(Engine.ProfileLoaded);
  }
}

// The sanitizers watch the indices; a colour that is no number must also cost no ink.
TEST_F(ColorEngine, NoNumberInAMappingLeadsOutsideATable) {
  LoadProfile(Engine, test::WriteSampleProfile(Sandbox), true);
  for (const double absurd : {double{NAN}, double{INFINITY}, -1e300, -50.0, 2.0}) {
    // One counter covers 13 parameters under two methods: its parity is the method, its half the
    // parameter. Halves 0 to 5 are entries of Gma, 6 to 12 are entries of Params; field 15 is
    // method 1 with Params[1] in every hue.
    for (int field = 0; field < 2 * 13; ++field) {
      TGamutMapping gma{};
      InitGmaSettings(gma);
      gma.Method = field % 2;
      for (TGmaHue& hue : gma.Hues)
        (field < 12 ? gma.Gma[field / 2] : hue.Params[field / 2 - 6]) = absurd;
      SetGmaSettings(Engine, gma);
      const TInks inks = ColorToInks(Engine, TRgb{200, 30, 90});
      // Only a saturation that is not a number is required to give no ink; the other cases just
      // have to run without a bad index.
      const bool spoilsTheColor = std::isnan(absurd) && field / 2 == kSaturation;
      EXPECT_TRUE(!spoilsTheColor || inks == TInks{}) << field;
    }
  }
}

TEST_F(ColorEngine, WritingTheDefaultMappingKeepsTheRestOfTheProfile) {
  const std::string path = test::WriteSampleProfile(Sandbox);
  // Kept for the comparison below, as the profile is about to be rewritten in place.
  const std::string before = test::ReadWholeFile(path);
  TGamutMapping gma{};
  SetRenderingIntent(Engine, gma, test::kCuspClipIntent, path);
  WriteProfileGma(Engine, path, gma);

  // The text before [GMA_0] and from [GMA_1] on must be the same byte for byte.
  EXPECT_THAT(test::ReadWholeFile(path),
              AllOf(testing::StartsWith(before.substr(0, before.find("[GMA_0]"))),
                    testing::EndsWith(before.substr(before.find("[GMA_1]")))));
  TGamutMapping back{};
  ReadProfileGma(Engine, path, back);
  // The last hue is compared, so a mapping cut short in the file would show.
  EXPECT_THAT(back.Hues[11].Params, testing::ElementsAreArray(gma.Hues[11].Params));
}

// Over the nodes of an RGB and of a CIELAB table, under both methods, shifted hues and none.
TEST_F(ColorEngine, ManyColoursAtOnceGiveTheInksOfOneByOne) {
  LoadProfile(Engine, test::WriteSampleProfile(Sandbox), true);
  // The last two colours lie outside the range of RGB, and the Lab list has its own outliers, so
  // both ways must also treat such input alike.
  std::vector<TRgb> rgb = {{0, 0, 0}, {255, 255, 255}, {256, 40, 40}, {-1, 0, 0}};
  std::vector<TLab> lab = {{100, 0, 0}, {0, 0, 0}, {50, 127, -128}, {-10, 300, 0}, {NAN, 0, 0}};
  for (int i = 0; i <= 256; i += 16) {
    for (int j = 0; j <= 256; j += 16) {
      for (int k = 0; k <= 256; k += 8) {
        // The steps reach 256, which is capped at 255 so that full white and the full primaries
        // are included.
        rgb.push_back({std::min(i, 255), std::min(j, 255), std::min(k, 255)});
        lab.push_back({100.0 * i / 256, j - 128.0, k - 128.0});
      }
    }
  }
  TGamutMapping gma = Engine.Transform.CurrentGma;
  for (int n = 0; n < 4; ++n) {
    // Round 0 is the plain method, 1 the cusp clip, 2 shifts the hues and 3 disables the mapping.
    gma.Method = n == 1 ? kCuspClipMethod : 0;
    gma.Disabled = n == 3;
    // In round 2 the shifts run from -0.2 to 0.3, so neighbouring hues differ and both directions
    // occur.
    for (int a = 0; a < 6; ++a) gma.Hues[a].Params[kHueShift] = n == 2 ? 0.1 * a - 0.2 : 0;
    SetGmaSettings(Engine, gma);
    std::vector<TInks> fromRgb(rgb.size()), fromLab(lab.size());
    ColorsToInks(Engine, rgb, fromRgb);
    ColorsToInks(Engine, lab, fromLab);
    // Compared exactly, without a tolerance: the batch may be faster but not different.
    for (size_t c = 0; c < rgb.size(); ++c) ASSERT_EQ(fromRgb[c], ColorToInks(Engine, rgb[c])) << n;
    for (size_t c = 0; c < lab.size(); ++c) ASSERT_EQ(fromLab[c], ColorToInks(Engine, lab[c])) << n;
  }
  // Two places for thousands of colours must be refused instead of written past.
  std::vector<TInks> fewer(2);
  EXPECT_THROW(ColorsToInks(Engine, rgb, fewer), std::invalid_argument);
}

TEST_F(ColorEngine, StartsWithTheStoredMonitorModel) {
  TIniFile file;
  WriteMonitorSection(file, "MON_0", {.RG = 1, .PALETTELEVEL = 9999});
  EXPECT_THAT(
      file.Text(),
      testing::StartsWith(
          "[MON_0]\r\nDESC=Default Monitor\r\nRX=0.4124\r\nRY=0.2126\r\nRZ=0.0193\r\nRG=1\r\n"));
  // An unreadable gamma falls back to 2.2 by itself, while the red one keeps its stored 1.
  file.WriteString("MON_0", "GG", "unreadable");
  file.Save(Sandbox.Path("Monitors.ini"));

  // A second engine is needed, as the fixture's was built before the file existed and so keeps the
  // defaults.
  const TColorEngine calibrated(Sandbox.Path());
  EXPECT_THAT(calibrated.Spaces.CalibratedRgbSpace.Gammas, ElementsAre(1, 2.2, 2.2));
  // The stored 9999 is capped at 2000.
  EXPECT_EQ(calibrated.PreviewColorCount, 2000);
  EXPECT_EQ(Engine.PreviewColorCount, 1500);
}

}  // namespace
}  // namespace pomvex
