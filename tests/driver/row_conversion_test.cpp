#include "driver/row_conversion.h"

#include <random>

#include "driver/ink_coding.h"
#include "support/driver_test.h"

namespace pomvex {
namespace {

using testing::ElementsAre;
using RowConversion = test::TDriverTest;

// Channel 0 to 2 hold the three indices of their node.
TColorTables IndexTables() {
  TColorTables tables{std::vector<uint8_t>(size_t{4} * kLutNodeCount)};
  for (int node = 0; node < kLutNodeCount; ++node) {
    SetLutNode(tables, node, {node / 4225, node / 65 % 65, node % 65});
  }
  return tables;
}

TEST_F(RowConversion, RgbCarriesItsRemainderAndLabDoesNot) {
  const uint8_t p0[] = {2, 2, 2, 2}, p1[] = {255, 255, 9, 9}, p2[] = {40, 40, 40, 40};
  TInkLines lines = AllocInkLines(4, 4);
  ConvertRow(lines, Driver.Color, IndexTables(), POMVEX_PIXELS_RGB, {p0, p1, p2, nullptr}, 9999);
  EXPECT_THAT(lines.Lines[0], ElementsAre(10, 10, 10, 10));
  EXPECT_THAT(lines.Lines[1], ElementsAre(63, 63, 3, 2));
  EXPECT_THAT(lines.Lines[2], ElementsAre(0, 1, 0, 1));
  ConvertRow(lines, Driver.Color, IndexTables(), POMVEX_PIXELS_LAB, {p0, p1, p2, nullptr}, 3);
  EXPECT_THAT(lines.Lines[0], ElementsAre(0, 0, 0, 10));
}

// The node-by-node copy of the tables must give the lines that the tables themselves give, for
// every width of node and count of lines.
TEST_F(RowConversion, InterleavedTablesGiveTheTablesOwnInks) {
  std::mt19937 random(5);
  const auto bytes = [&](size_t size) {
    std::vector<uint8_t> values(size);
    for (uint8_t& value : values) value = static_cast<uint8_t>(random());
    return values;
  };
  constexpr int kWidth = 37;
  const std::vector<uint8_t> p0 = bytes(kWidth), p1 = bytes(kWidth), p2 = bytes(kWidth);
  const std::pair<int, int> cases[] = {{3, 3}, {4, 4}, {6, 4}, {6, 6}, {8, 6}, {8, 8}};
  for (const auto& [channels, count] : cases) {
    const TColorTables plain{bytes(size_t(channels) * kLutNodeCount)};
    TColorTables byNode = plain;
    byNode.Interleave();
    ASSERT_TRUE(byNode.Interleaved());
    for (const int mode : {POMVEX_PIXELS_RGB, POMVEX_PIXELS_LAB}) {
      TInkLines expected = AllocInkLines(kWidth, count), lines = AllocInkLines(kWidth, count);
      ConvertRow(expected, Driver.Color, plain, mode, {p0.data(), p1.data(), p2.data()}, kWidth);
      ConvertRow(lines, Driver.Color, byNode, mode, {p0.data(), p1.data(), p2.data()}, kWidth);
      EXPECT_EQ(lines.Lines, expected.Lines) << channels << " channels, " << count << " lines";
    }
  }
}

TEST_F(RowConversion, InkCodesRouteTheThreeAmounts) {
  Driver.Color.CurrentBlackGen = BlackGenPresets[1].Settings;
  const std::pair<int, TInks> cases[] = {
      {0, {0, 1, 2, 3}},
      {129, {1}},
      {3, {1, 2}},
      {15, {1, 2, 0, 3}},
      {50, {0, 1, 0, 0, 2, 3}},
      {64, {1, 2, 3}},
      {119, {0, 0, 0, 0, 0, 1, 2, 3}},
      {120, {}},
  };
  for (const auto& [code, amounts] : cases) {
    EXPECT_EQ(Inverted(ConvertCodedPixel(Driver.Color, {{1, 2, 3}, uint8_t(code)})), amounts)
        << code;
  }
  EXPECT_THROW(ConvertCodedPixel(Driver.Color, {{}, 255}), std::runtime_error);
}

TEST_F(RowConversion, TheStatusPreviewKeepsTheSourcesShape) {
  const std::array<int, 4> cases[] = {
      {1000, 500, 210, 105}, {500, 1000, 100, 200},     {420, 400, 210, 200},
      {1, 150, 0, 0},        {37417, 20'000'000, 0, 0}, {16'000'000, 16'000'000, 200, 200}};
  for (const auto& [width, height, boxWidth, boxHeight] : cases) {
    const TStatusPreview preview = AllocStatusPreview(width, height, 4);
    EXPECT_EQ(QSize(preview.Width, preview.Height), QSize(boxWidth, boxHeight)) << width;
  }
}

// A gamma of 2 takes 128, and no later input, to 64.
TEST_F(RowConversion, TheStatusPreviewTakesTheInkCurvesBackOutAndLeavesNoGaps) {
  TStatusPreview preview = AllocStatusPreview(2, 200, 1);
  const TInkLines lines = {2, {{64, 255}}};
  EXPECT_EQ(UpdatePreviewRow(preview, 1, lines, LoadProfileCurves({}, 2)), 0);
  EXPECT_EQ(UpdatePreviewRow(preview, 3, lines, {}), 2);
  EXPECT_THAT(std::span(preview.Planes[0]).first(9),
              ElementsAre(128, 255, 128, 255, 128, 255, 64, 255, 255));
  EXPECT_FALSE(UpdatePreviewRow(preview, 3, lines, {}));
  EXPECT_FALSE(UpdatePreviewRow(preview, 200, lines, {}));
}

}  // namespace
}  // namespace pomvex
