/*
 * Checks the built-in dither screens by statistics instead of cell by cell, and the loader's
 * answer to damaged screen files. ValueCounts shows how often each threshold occurs, and MeanSteps
 * how much neighbouring lines differ, which tells a dispersed screen from a clustered one. A
 * refused file still yields a usable screen, recognised here by its width.
 */
#include "raster/screens.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>

#include "base/bytes.h"
#include "support/sandbox.h"

namespace pomvex {
namespace {

std::map<int, int> ValueCounts(const TDitherScreen& screen) {
  std::map<int, int> counts;
  for (int x = 0; x < screen.ScreenWidth; ++x) {
    for (int y = 0; y < screen.ScreenHeight; ++y) ++counts[screen.Thresholds[x][y]];
  }
  return counts;
}

// The mean step from each column and each row of a square screen to the next, round its edge.
std::vector<double> MeanSteps(const TDitherScreen& screen) {
  const int side = screen.ScreenWidth;
  const auto& cells = screen.Thresholds;
  std::vector<double> steps(2 * side);
  for (int line = 0; line < side; ++line) {
    // The last line is compared with the first, because a screen is repeated side by side when it
    // is laid over a page.
    const int next = (line + 1) % side;
    for (int i = 0; i < side; ++i) {
      steps[line] += std::abs(cells[line][i] - cells[next][i]) / double(side);
      steps[side + line] += std::abs(cells[i][line] - cells[i][next]) / double(side);
    }
  }
  return steps;
}

TEST(Screens, TheDesignedOnesHaveTheirValueCounts) {
  std::map<int, int> dispersed, clustered;
  // 254 values of 64 cells and one of 128 make 16,384 cells, which is 128 x 128.
  for (int value = 1; value <= 255; ++value) dispersed[value] = value == 255 ? 128 : 64;
  // The division drops the fraction, giving 0, 2, 5, 7 and so on up to 252; 100 values of 144
  // cells make 14,400, which is 120 x 120.
  for (int k = 0; k < 100; ++k) clustered[255 * k / 100] = 144;
  EXPECT_EQ(ValueCounts(*LoadBuiltInScreen(TBuiltInScreen::FINEDITHER)), dispersed);
  EXPECT_EQ(ValueCounts(*LoadBuiltInScreen(TBuiltInScreen::FINEDITHER1)), clustered);
}

// Unrelated cells differ by 85 on average. Neighbours repel in blue noise and cling in clusters.
TEST(Screens, TheDesignedOnesKeepTheirCharacterAcrossTheSeam) {
  EXPECT_THAT(MeanSteps(*LoadBuiltInScreen(TBuiltInScreen::FINEDITHER)),
              testing::Each(testing::Gt(93)));
  EXPECT_THAT(MeanSteps(*LoadBuiltInScreen(TBuiltInScreen::FINEDITHER1)),
              testing::Each(testing::Lt(60)));
}

TEST(Screens, AFileThatIsShortOrOutOfRangeIsReplaced) {
  const test::TSandbox sandbox;
  const auto loadedWidth = [&](int32_t width, int32_t height, size_t size) {
    TDitherScreen screen{{}, width, height, {}};
    // The file is cut to the given size, so a size one byte too small makes a short file with a
    // sound header.
    return LoadScreenFile(sandbox.Write("s.dmx", BytesOf(screen).substr(0, size)))->ScreenWidth;
  };
  // 256 is the greatest width accepted and 65,596 bytes the least size; the three cases below each
  // break one rule and get the replacement, 120 wide.
  EXPECT_EQ(loadedWidth(256, 1, 65596), 256);
  EXPECT_EQ(loadedWidth(8, 8, 65595), 120);
  EXPECT_EQ(loadedWidth(257, 8, 65596), 120);
  EXPECT_EQ(loadedWidth(8, 0, 65596), 120);
}

}  // namespace
}  // namespace pomvex
