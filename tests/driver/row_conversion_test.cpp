/*
 * Checks the way from pixel planes to ink lines, and from there to the status preview. A row
 * becomes three node indices per pixel, the indices pick inks from the colour tables, and the inks
 * go out to one line per channel. The plain forms of these steps serve as the reference for the
 * interleaved tables and the SIMD kernels, and results must agree byte for byte. The random
 * generators have fixed seeds, so a failure can be repeated.
 */
#include "driver/row_conversion.h"

#include <random>

#include "driver/ink_coding.h"
#include "driver/row_conversion_kernels.h"
#include "support/driver_test.h"
#include "support/simd_targets.h"

namespace pomvex {
namespace {

using testing::ElementsAre;
using RowConversion = test::TDriverTest;

// Channel 0 to 2 hold the three indices of their node.
TColorTables IndexTables() {
  // A node number is first * 4225 + second * 65 + third, with 65 steps per axis. Node 46345 thus
  // holds 10, 63 and 0, and a converted line shows directly which index was used.
  TColorTables tables{std::vector<uint8_t>(size_t{4} * kLutNodeCount)};
  for (int node = 0; node < kLutNodeCount; ++node) {
    SetLutNode(tables, node, {node / 4225, node / 65 % 65, node % 65});
  }
  return tables;
}

TEST_F(RowConversion, RgbCarriesItsRemainderAndLabDoesNot) {
  const uint8_t p0[] = {2, 2, 2, 2}, p1[] = {255, 255, 9, 9}, p2[] = {40, 40, 40, 40};
  TInkLines lines = AllocInkLines(4, 4);
  // An index is the byte divided by 4, and what is left over is added to the next pixel. In p1,
  // 255 gives 63 and leaves 3; 258 is clamped to 255 and again leaves 3; 9 + 3 gives 3 and leaves
  // nothing, so the last 9 gives 2. For RGB the first index comes from p2. The count of 9999 is
  // cut to the 4 pixels of the lines.
  ConvertRow(lines, Driver.Color, IndexTables(), POMVEX_PIXELS_RGB, {p0, p1, p2, nullptr}, 9999);
  EXPECT_THAT(lines.Lines[0], ElementsAre(10, 10, 10, 10));
  EXPECT_THAT(lines.Lines[1], ElementsAre(63, 63, 3, 2));
  EXPECT_THAT(lines.Lines[2], ElementsAre(0, 1, 0, 1));
  // For Lab the first index comes from p0, and 2 / 4 stays 0 in all three pixels because nothing
  // is carried. The fourth pixel is not converted and keeps the 10 of the call before.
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
  // 37 is two blocks of 16 and a rest of 5, so whole blocks and a tail both occur.
  constexpr int kWidth = 37;
  const std::vector<uint8_t> p0 = bytes(kWidth), p1 = bytes(kWidth), p2 = bytes(kWidth);
  const std::pair<int, int> cases[] = {{3, 3}, {4, 4}, {6, 4}, {6, 6}, {8, 6}, {8, 8}};
  for (const auto& [channels, count] : cases) {
    const TColorTables plain{bytes(size_t(channels) * kLutNodeCount)};
    // Interleave reorders the tables in place, so it works on a copy and the plain order remains
    // for comparison.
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

// Every SIMD form of the two steps gives the plain bytes. A byte of 253 or more can reach the
// clamp, and random rows have one in about half of all blocks of 16 pixels, so both ways through a
// block are taken; rows of 252 and of 255 take only one, and a ramp carries its remainders far.
TEST(RowConversionKernels, GiveThePlainBytesOnEveryTarget) {
  std::mt19937 random(11);
  const auto bytes = [&](size_t size, int lowest) {
    std::vector<uint8_t> values(size);
    for (uint8_t& value : values) value = static_cast<uint8_t>(lowest + random() % (256 - lowest));
    return values;
  };
  constexpr int kWidest = 301;
  std::vector<std::array<std::vector<uint8_t>, 3>> rows;
  for (const int lowest : {0, 200})
    rows.push_back({bytes(kWidest, lowest), bytes(kWidest, lowest), bytes(kWidest, lowest)});
  for (const uint8_t value : {uint8_t{252}, uint8_t{255}})
    rows.push_back({std::vector<uint8_t>(kWidest, value), std::vector<uint8_t>(kWidest, 1),
                    std::vector<uint8_t>(kWidest, value)});
  std::vector<uint8_t> ramp(kWidest);
  // Neighbouring values differ by at most 1, since 255 levels are spread over 300 steps.
  for (int x = 0; x < kWidest; ++x) ramp[x] = static_cast<uint8_t>(x * 255 / (kWidest - 1));
  rows.push_back({ramp, std::vector<uint8_t>(ramp.rbegin(), ramp.rend()), ramp});
  const std::pair<int, int> spreads[] = {{4, 3}, {4, 4}, {8, 4}, {8, 6}, {8, 8}};
  const std::vector<uint8_t> byNode = bytes(size_t{8} * kLutNodeCount, 0);

  test::ForEachTarget([&](const char* target) {
    // Nothing, a single pixel, and one below, at and above 16 and 64 pixels are where block loops
    // and their tails meet.
    for (const int width : {0, 1, 15, 16, 17, 63, 64, 65, 100, kWidest}) {
      for (size_t r = 0; r < rows.size(); ++r) {
        const TNodePlanes planes{rows[r][0].data(), rows[r][1].data(), rows[r][2].data()};
        for (const bool carry : {true, false}) {
          // An axis has 65 nodes, so no index can be 99, and a byte the kernel failed to write
          // shows up.
          std::vector<uint8_t> plain(size_t{3} * width), fast(size_t{3} * width, 99);
          NodeIndicesPlain(planes, width, carry, plain.data());
          NodeIndices(planes, width, carry, fast.data());
          ASSERT_EQ(fast, plain) << target << ", width " << width << ", row " << r << ", carry "
                                 << carry;
          for (const auto& [stride, count] : spreads) {
            std::vector<std::vector<uint8_t>> expected(count, std::vector<uint8_t>(width, 7));
            std::vector<std::vector<uint8_t>> lines = expected;
            std::array<uint8_t*, 8> to{}, from{};
            // The expected lines are reached through to, the lines of the tested form through
            // from. Entries beyond count stay null.
            for (int c = 0; c < count; ++c) to[c] = expected[c].data(), from[c] = lines[c].data();
            SpreadNodeInksPlain(byNode.data(), stride, plain.data(), width, to.data(), count);
            // Both forms read the plain indices, so a mistake in the first step cannot pass for
            // one in the second.
            SpreadNodeInks(byNode.data(), stride, plain.data(), width, from.data(), count);
            ASSERT_EQ(lines, expected) << target << ", width " << width << ", row " << r
                                       << ", stride " << stride << ", " << count << " lines";
          }
        }
      }
    }
  });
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
    // The conversion returns inverted amounts, so they are turned back before they are compared
    // with the table.
    EXPECT_EQ(Inverted(ConvertCodedPixel(Driver.Color, {{1, 2, 3}, uint8_t(code)})), amounts)
        << code;
  }
  EXPECT_THROW(ConvertCodedPixel(Driver.Color, {{}, 255}), std::runtime_error);
}

TEST_F(RowConversion, TheStatusPreviewKeepsTheSourcesShape) {
  // The box is 210 by 200: 1000 x 500 is limited by its width to 210 x 105, and 500 x 1000 by its
  // height to 100 x 200. Very thin sources get no preview at all. In the last case 16,000,000 *
  // 200 is more than 32 bits with a sign can hold.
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
  // There are two bytes to a row. Rows 0 and 1 hold the 64 that the gamma turned back into 128,
  // the skipped row 2 repeats them, and row 3 holds the 64 of the second call, which has no curves
  // to undo.
  EXPECT_THAT(std::span(preview.Planes[0]).first(9),
              ElementsAre(128, 255, 128, 255, 128, 255, 64, 255, 255));
  // Row 3 is drawn already and row 200 lies past the last one, so neither call has anything to
  // draw.
  EXPECT_FALSE(UpdatePreviewRow(preview, 3, lines, {}));
  EXPECT_FALSE(UpdatePreviewRow(preview, 200, lines, {}));
}

}  // namespace
}  // namespace pomvex
