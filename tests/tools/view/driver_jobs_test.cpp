// The reader against what the driver writes.

#include <cmath>

#include "support/plugin_test.h"
#include "view/paper.h"
#include "view/print_stream.h"

namespace pomvex::view {
namespace {

using testing::ElementsAre;

class DriverJobs : public test::TPluginTest {
 protected:
  void UseSampleProfile() {
    Plugin->SetDatatype(POMVEX_PROFILE_PATH, test::WriteSampleProfile(Sandbox));
    Plugin->Plugin_Load_Profile();
  }
};

TEST_F(DriverJobs, EveryInkSetDotStyleAndMethodFollowsThePrintersRules) {
  UseSampleProfile();
  for (int32_t inkSet = 0; inkSet < kInkSetCount; ++inkSet) {
    for (const int32_t dotStyle : {0, 3}) {
      for (int32_t method = 0; method < 6; ++method) {
        Change([&](TPrinterSettings& s) {
          s.InkSet = inkSet, s.DotStyle = dotStyle, s.DitherMethod = method, s.Noise = 9;
        });
        const std::string stream = Print(test::SamplePicture(83, 21), {301, 40}, POMVEX_PIXELS_INK);
        const int bits = dotStyle == 3 ? 2 : 1;
        const auto where = testing::Message() << "ink set " << inkSet << ", dot style " << dotStyle
                                              << ", method " << method;
        // Told what the job is, the reader checks that light inks never share a dot with cyan or
        // magenta, besides every byte of the stream.
        const TPrintStream job = ReadPrintStream(stream, {.BitsPerDot = bits, .InkSet = inkSet});
        EXPECT_EQ(job.Width, 301) << where;
        EXPECT_EQ(job.RowCount, 40) << where;
        EXPECT_EQ(job.Settings.Passes, 4) << where;
        EXPECT_EQ(ScanPrintStream(stream).BitsPerDot, bits) << where;
        for (const auto& plane : job.Planes) {
          EXPECT_LE(*std::ranges::max_element(plane), bits == 2 ? 3 : 1) << where;
        }
      }
    }
  }
}

// Of the three cyans, the lightest takes the smallest level of the screened cyan and the medium
// one the next: a pale flat prints light cyan alone, a middling one adds medium cyan.
TEST_F(DriverJobs, TheThreeCyansFollowTheirLevelsFromLightToDark) {
  Change(
      [](TPrinterSettings& s) { s.InkSet = 4, s.DotStyle = 0, s.DitherMethod = 0, s.Noise = 0; });
  const auto printed = [&](uint8_t cyan) {
    const std::string stream =
        Print(test::FlatPicture(60, 20, {cyan, 0, 0, 2}), {60, 20}, POMVEX_PIXELS_INK);
    const TPrintStream job = ReadPrintStream(stream, {.BitsPerDot = 1, .InkSet = 4});
    std::array<int64_t, 3> dots{};
    for (int i = 0; const TInk ink : {TInk::LightCyan, TInk::MediumCyan, TInk::Cyan}) {
      dots[i++] = std::ranges::count(job.DotsOf(ink), 1);
    }
    return dots;
  };
  const auto pale = printed(40), middling = printed(128);
  EXPECT_GT(pale[0], 0);
  EXPECT_EQ(pale[1], 0);
  EXPECT_EQ(pale[2], 0);
  EXPECT_GT(middling[0], 0);
  EXPECT_GT(middling[1], 0);
  EXPECT_EQ(middling[2], 0);
}

// The strengths of one ink share the levels of its screened line, the lightest taking the lowest:
// together they print every amount as the dark ink would alone, and more ink is never lighter.
TEST_F(DriverJobs, LightInksPrintEachAmountAsTheirDarkInkAlone) {
  const auto drawn = [&](int32_t inkSet, int32_t dotStyle, uint8_t code, uint8_t amount) {
    Change([&](TPrinterSettings& s) {
      s.InkSet = inkSet, s.DotStyle = dotStyle, s.DitherMethod = 0, s.Noise = 0;
    });
    const std::string stream =
        Print(test::FlatPicture(96, 48, {amount, 0, 0, code}), {96, 48}, POMVEX_PIXELS_INK);
    const TPrintJob job =
        ScanPrintStream(stream, {.BitsPerDot = dotStyle == 3 ? 2 : 1, .InkSet = inkSet});
    const QRgb pixel = DrawPrint(stream, job, {.Width = 1}).pixel(0, 0);
    const auto linear = [](int byte) {
      const double encoded = byte / 255.0;
      return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
    };
    return std::array{linear(qRed(pixel)), linear(qGreen(pixel)), linear(qBlue(pixel))};
  };
  for (const int32_t inkSet : {2, 3, 4}) {
    for (const int32_t dotStyle : {0, 3}) {
      for (const uint8_t code : {uint8_t{2}, uint8_t{4}}) {  // cyan, magenta
        std::array<double, 3> lighter{1, 1, 1};
        for (int amount = 0; amount <= 255; amount += 15) {
          const auto alone = drawn(0, dotStyle, code, static_cast<uint8_t>(amount));
          const auto shared = drawn(inkSet, dotStyle, code, static_cast<uint8_t>(amount));
          for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message()
                         << "ink set " << inkSet << ", dot style " << dotStyle << ", code "
                         << int{code} << ", amount " << amount << ", channel " << c);
            // A small patch, diffused without noise, strays by about 1 % from its mean.
            EXPECT_NEAR(shared[c], alone[c], 0.015);
            EXPECT_LE(shared[c], lighter[c] + 0.002);
            lighter[c] = shared[c];
          }
        }
      }
    }
  }
}

TEST_F(DriverJobs, ARasterOfTwoResolutionsKeepsBoth) {
  Change([](TPrinterSettings& s) { s.ResolutionX = 360, s.ResolutionY = 720; });
  const TPrintJob job = ScanPrintStream(Print(test::SamplePicture(30, 30), {500, 300}, 5));
  EXPECT_EQ(job.Raster.Resolution, 360);
  EXPECT_EQ(job.ResolutionY, 720);
}

// Millimetres, x across the media and y along it, become 1/40 mm with the first axis along it.
TEST_F(DriverJobs, TheHostsCutsArePathsInPlotterUnits) {
  ASSERT_TRUE(Begin({9, 9}, {9, 9}, POMVEX_PIXELS_INK));
  Plugin->Plugin_StartCut();
  using TMove = std::tuple<int32_t, double, double>;
  for (const auto& [flags, x, y] :
       {TMove{POMVEX_CUT_MOVE, 10, 20.5}, TMove{POMVEX_CUT_DRAW, 30, 20.5},
        TMove{POMVEX_CUT_DRAW, 30, 40}, TMove{POMVEX_CUT_MOVE, 1, 1},
        TMove{POMVEX_CUT_DRAW, 2, 1}}) {
    Plugin->Plugin_PrintVector(flags, x, y);
  }
  Plugin->Plugin_EndCut();
  ASSERT_TRUE(End());
  const TPrintJob job = ScanPrintStream(Sandbox.Read("out.prn"));
  ASSERT_EQ(job.Cuts.size(), 2);
  EXPECT_THAT(job.Cuts[0].Points, ElementsAre(TPlotterPoint{820, 400}, TPlotterPoint{820, 1200},
                                              TPlotterPoint{1600, 1200}));
  EXPECT_THAT(job.Cuts[1].Points, ElementsAre(TPlotterPoint{40, 40}, TPlotterPoint{40, 80}));
}

}  // namespace
}  // namespace pomvex::view
