/*
 * Runs the row routines for error diffusion and screening on lines of a few pixels, short enough
 * to work out by hand, and checks the tables they read. Pixel values run from 0, full ink, to 255,
 * blank paper, while the codes that come out run the other way. A TScreener keeps its error slots
 * from one run to the next, so the diffusion tests build a new one for each run.
 */
#include "raster/screening.h"

#include <gmock/gmock.h>

#include <numeric>
#include <vector>

#include "raster/light_inks.h"

namespace pomvex {
namespace {

using testing::ElementsAre;
using TBytes = std::vector<uint8_t>;

struct TScreener {
  TBytes Run(TRowRoutine routine, TBytes line, int direction = 1) {
    // Two slots more than pixels, so that a pixel at either end can leave errors beside itself.
    // New slots start at zero.
    Errors.resize(line.size() + 2);
    // The line is passed twice and then returned, so the routine works in place on this copy.
    routine({line, line, Levels, Noise, NoiseStart, Errors, direction, *Screen, {}});
    return line;
  }

  TLevels Levels;
  TNoiseTable Noise{};
  uint8_t NoiseStart = 0;
  std::vector<int32_t> Errors{};
  TSharedScreen Screen = BuildBayerScreen();
};

TEST(Levels, DiffusionTakesTheNearestLevel) {
  EXPECT_THAT(std::span(&BuildDiffusionLevels(1).Codes[127], 2), ElementsAre(1, 0));
  // With 0 the change lies one value higher than with 1: 128 still prints and 129 does not.
  EXPECT_THAT(std::span(&BuildDiffusionLevels(0).Codes[128], 2), ElementsAre(1, 0));
  EXPECT_THAT(std::span(&BuildDiffusionLevels(2).Values[63], 2), ElementsAre(0, 127));
  EXPECT_THAT(std::span(&BuildDiffusionLevels(2).Values[191], 2), ElementsAre(127, 255));
}

// Rightwards: 100 prints and leaves 100; then 100 + 708 / 16 = 144 does not, and leaves -111.
TEST(ErrorDiffusion, SpreadsItsErrorsIntoTheSlotsOfEachDirection) {
  TScreener rightwards{BuildDiffusionLevels(1)};
  EXPECT_THAT(rightwards.Run(ErrorDiffuseRow, {100, 100}, 1), ElementsAre(1, 0));
  // The next row gets 3, 5 and 1 parts of each error: 3 * 100 = 300, then 500 - 333 = 167, then
  // 100 - 555 = -455. The last slot stays 0. Leftwards the same sums come out mirrored.
  EXPECT_THAT(rightwards.Errors, ElementsAre(300, 167, -455, 0));
  TScreener leftwards{BuildDiffusionLevels(1)};
  EXPECT_THAT(leftwards.Run(ErrorDiffuseRow, {100, 100}, -1), ElementsAre(0, 1));
  EXPECT_THAT(leftwards.Errors, ElementsAre(0, -455, 167, 300));
}

// The noise makes 255 into 225, whose nearest level is 212.
TEST(ErrorDiffusion, LeavesBlankPaperBlankButCarriesTheErrorOn) {
  TScreener screener{BuildDiffusionLevels(6)};
  screener.Noise.fill(-30);
  EXPECT_THAT(screener.Run(ErrorDiffuseRow, {255}), ElementsAre(0));
  // The error is 225 - 212 = 13 although no dot was printed.
  EXPECT_THAT(screener.Errors, ElementsAre(3 * 13, 5 * 13, 0));
}

TEST(Screening, WalksTheNoiseTableFromAfterItsStart) {
  for (const TRowRoutine routine : {ErrorDiffuseRow, ScreenDitherRow}) {
    TScreener screener{routine == ErrorDiffuseRow ? BuildDiffusionLevels(1) : BuildScreenLevels(1)};
    screener.NoiseStart = 254;
    screener.Noise[0] = 255;
    // From a start of 254 the pixels take entries 255, 0 and 1, so the index wraps and the middle
    // pixel alone is lifted to white.
    EXPECT_THAT(screener.Run(routine, {0, 0, 0}), ElementsAre(1, 0, 1));
  }
}

// The first row of the Bayer matrix runs 255, 127, 223, 95, and a line starts at its second cell.
TEST(ScreenDither, PrintsWhereTheValueDoesNotExceedTheThreshold) {
  TScreener screener{BuildScreenLevels(1)};
  // 127 and 95 equal their thresholds and print; 225 is above 223 and does not.
  EXPECT_THAT(screener.Run(ScreenDitherRow, {127, 225, 95}), ElementsAre(1, 0, 1));
}

TEST(ScreenDither, OnlyNearWhitePixelsAreSkipped) {
  TScreener screener{BuildScreenLevels(3)};
  EXPECT_THAT(screener.Run(ScreenDitherRow, {85}), ElementsAre(2));
  screener.Noise.fill(-255);
  // The noise moves a pixel by one code at most here: 253 gets 1, not 3, even at -255.
  EXPECT_THAT(screener.Run(ScreenDitherRow, {253, 254, 255}), ElementsAre(1, 0, 0));
}

TEST(ScreenDither, AnglesAreLimitedToAQuarterTurn) {
  // 65536 stands for 1, so -10 degrees is taken as 0, and infinity below as 90.
  EXPECT_EQ(ScreenVectorAt(-10).StepCos, 65536);
  EXPECT_EQ(ScreenVectorAt(30).StepSin, 32768);
  EXPECT_EQ(ScreenVectorAt(INFINITY).StepCos, 0);
  EXPECT_EQ(ScreenVectorAt(NAN).StepCos, 1);
}

TEST(Noise, CoversItsRangeWhichIsLimited) {
  const auto range = [](int amount) {
    // The minmax of a range returns copies, so the table may go at the end of the line.
    const auto [low, high] = std::ranges::minmax(TDitherNoise(amount).Table());
    return std::pair(low, high);
  };
  EXPECT_EQ(range(-3), std::pair(0, 0));
  EXPECT_EQ(range(5), std::pair(-5, 5));
  EXPECT_EQ(range(INT32_MAX), range(128));
}

TEST(LightInks, TheLowestCodesGoToTheLightestInk) {
  TBytes dark(10), middle(10), light(10);
  std::iota(dark.begin(), dark.end(), 0);
  // The codes come in through dark, which is also an output. Three codes go to each ink: 5 becomes
  // 5 - 3 = 2 in middle and 0 in the others.
  SplitInk3(dark, middle, light, 2);
  EXPECT_THAT(light, ElementsAre(0, 1, 2, 3, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(middle, ElementsAre(0, 0, 0, 0, 1, 2, 3, 0, 0, 0));
  EXPECT_THAT(dark, ElementsAre(0, 0, 0, 0, 0, 0, 0, 1, 2, 3));
}

}  // namespace
}  // namespace pomvex
