/*
 * Checks the way from a colour coordinate to ink amounts: the table lookup, the profile's ink
 * curves, the exchange of black for cyan, magenta and yellow, and the ink limit. The plain
 * functions are pinned by amounts worked out by hand. The faster lookup kernel and black generator
 * are then compared with them over many inputs, so a change to a plain function has to be made in
 * its fast counterpart too. Sweeps count their differences and assert once, which keeps a failure
 * to one message.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "base/bytes.h"
#include "color/black_generation.h"
#include "color/ink_lut.h"
#include "support/sandbox.h"
#include "support/simd_targets.h"

namespace pomvex {
namespace {

// Gives count items in all: count - 1 times 300, then last. As 300 does not fit a byte, the list
// also shows what becomes of large entries.
std::string List(int count, const std::string& last) {
  std::string list;
  for (int i = 1; i < count; ++i) list += "300,";
  return list + last;
}

TEST(InkLut, InterpolatesAndRoundsHalvesToEven) {
  const auto table = NewInkLut();
  // The first node lies at (-1, -1, -1) and the next one a step of 1/32 along the third
  // coordinate. A coordinate 1/64 up is therefore halfway between them: 2.5 goes to 2, 3.5 to 4,
  // and 100 and 200 meet at 150.
  table->Nodes.front() = {2, 3, 0, 0, 0, 100};
  table->Nodes[1] = {3, 4, 0, 0, 0, 200};
  // A node has eight bytes, of which the lookup returns the first six.
  table->Nodes.back() = {1, 2, 3, 4, 5, 6, 7, 8};
  // Until Valid is set the lookup gives no ink, whatever the nodes hold.
  EXPECT_EQ(LookupInkLut(*table, {1, 1, 1}), TInks{});
  table->Valid = true;
  EXPECT_EQ(LookupInkLut(*table, {1, 1, 1}), (TInks{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(LookupInkLut(*table, {-1, -1, -1 + 1.0 / 64}), (TInks{2, 4, 0, 0, 0, 150}));
  // NaN and anything below -1 are taken as -1, which leads to the first node.
  EXPECT_EQ(LookupInkLut(*table, {NAN, -7, -INFINITY}), (TInks{2, 3, 0, 0, 0, 100}));
}

// Random nodes, and points at the table's faces, corners and outside it, on every target.
TEST(InkLut, TheKernelGivesThePlainLookupsInks) {
  const auto table = NewInkLut();
  std::mt19937 random(65);
  std::uniform_int_distribution<int> amount(0, 255);
  for (TLutNode& node : table->Nodes) {
    for (uint8_t& ink : node) ink = static_cast<uint8_t>(amount(random));
  }
  std::uniform_real_distribution<double> coordinate(-1.1, 1.1);
  // The fixed points include ties: 1/64 and 3/64 are half a step and one and a half steps from 0,
  // where a different rounding in the kernel would show.
  std::vector<TLutCoord> coords = {{1, 1, 1},      {-1, -1, -1},         {-1, -1, -1 + 1.0 / 64},
                                   {0, 0.5, -0.5}, {NAN, -7, -INFINITY}, {1.0 / 64, 3.0 / 64, 0}};
  while (coords.size() < 5000) {
    coords.push_back({coordinate(random), coordinate(random), coordinate(random)});
  }
  EXPECT_EQ(InterpolateInkLut(*table, {0, 0, 0}), TInks{});
  table->Valid = true;
  test::ForEachTarget([&](const char* target) {
    int differ = 0;
    for (const TLutCoord& coord : coords) {
      differ += !(InterpolateInkLut(*table, coord) == LookupInkLut(*table, coord));
    }
    EXPECT_EQ(differ, 0) << target;
  });
}

TEST(InkLut, AShortFileKeepsItsNodesButIsNotComplete) {
  const test::TSandbox sandbox;
  const TLutFileHeader header = {kLutFileMark, {}};
  // After the header comes a single byte, the first ink of the first node. The lookup still
  // returns it, with zeros for the rest, so an incomplete table remains usable.
  const auto table = LoadInkLut(sandbox.Write("short.LUT", std::string(BytesOf(header)) + "\x09"));
  EXPECT_FALSE(table->Complete);
  EXPECT_EQ(LookupInkLut(*table, {-1, -1, -1}), TInks{9});
}

TEST(InkCurves, OnlyAListOf256IntegersCounts) {
  const TIniFile profile("[Curves]\nBlack=" + List(256, "7") + "\nCyan=" + List(255, "7") +
                         "\nMagenta=" + List(256, "x"));
  const auto own = LoadProfileCurves(profile, 0).InkCurves;
  // 300 is stored in a byte, which leaves 300 - 256 = 44.
  EXPECT_EQ(own[0][0], 44);
  EXPECT_EQ(own[0][255], 7);
  // One item too few, or a last item that is no integer, discards the whole list in favour of the
  // identity.
  EXPECT_EQ(own[1], IdentityCurve());
  EXPECT_EQ(own[2], IdentityCurve());
  EXPECT_EQ(LoadProfileCurves(profile, 2).InkCurves[0][128], 64);
}

TEST(BlackGeneration, ReplacesTheCurvesShareOfBlack) {
  const TLoadedCurves identity = LoadProfileCurves({}, 0);
  const auto generated = [&](const TBlackGeneration& settings, TInks inks) {
    GenerateBlack(settings, identity, inks);
    return inks;
  };
  const TBlackGeneration total = BlackGenPresets[4].Settings;
  EXPECT_EQ(generated(total, {255}), (TInks{0, 255, 255, 255}));
  // All of the black moves: cyan becomes 100 (1 - 51 / 255) + 51 = 131, while magenta and yellow,
  // which were 0, get just the 51.
  EXPECT_EQ(generated(total, {51, 100}), (TInks{0, 131, 51, 51}));
  EXPECT_EQ(generated(kStartBlackGen, {255}), TInks{255});
  // 102 has the lightness 0.6, so 61 is replaced and 41 * 255 / 194 kept.
  EXPECT_EQ(generated(kStartBlackGen, {102}), (TInks{53, 61, 61, 61}));
}

// With identity tables every pair of amounts folds as C + K - C K / 255, rounded half to even.
TEST(BlackGeneration, FoldingRoundsEveryPairOfAmountsHalfToEven) {
  const TLoadedCurves identity = LoadProfileCurves({}, 0);
  int differ = 0;
  for (int black = 0; black < 256; ++black) {
    for (int cyan = 0; cyan < 256; ++cyan) {
      // The three inks get different amounts, so that a mix-up between them would be noticed.
      TInks inks = {.K = black, .C = cyan, .M = 255 - cyan, .Y = cyan / 2};
      FoldBlackIntoCmy(identity, inks);
      const auto folded = [&](int amount) {
        return static_cast<int>(std::nearbyint((1 - black / 255.0) * amount)) + black;
      };
      differ +=
          inks != TInks{.K = 0, .C = folded(cyan), .M = folded(255 - cyan), .Y = folded(cyan / 2)};
    }
  }
  EXPECT_EQ(differ, 0);
}

// Tables that tell their directions apart: black prints half its amount as darkness, cyan goes
// back to twice its darkness, and black of no darkness is 55. With K 100 (darkness 50), cyan 40
// becomes 2 (Round(205 / 255 40) + 50) = 164, magenta 50 and yellow Round(205 / 255 100) + 50.
TEST(BlackGeneration, FoldingReadsEachInksTablesBothWays) {
  const auto table = [](auto valueAt) {
    std::string list;
    for (int i = 0; i < 256; ++i) list += std::to_string(valueAt(i)) + (i < 255 ? "," : "");
    return list;
  };
  const std::string identity = table([](int i) { return i; });
  // The tables are indexed by 255 less the amount. K 100 reads entry 155 of KR_TO_L, which is 255
  // - 50 = 205, a darkness of 50. Entry 255 of L_TO_KR is 200, which leaves K at 255 - 200 = 55.
  const TIniFile profile(
      "[Black Generation]\nKR_TO_L=" + table([](int i) { return 255 - (255 - i) / 2; }) +
      "\nL_TO_KR=" + table([](int i) { return i == 255 ? 200 : i; }) + "\nCR_TO_L=" + identity +
      "\nL_TO_CR=" + table([](int i) { return std::max(0, 255 - 2 * (255 - i)); }) + "\nMR_TO_L=" +
      identity + "\nL_TO_MR=" + identity + "\nYR_TO_L=" + identity + "\nL_TO_YR=" + identity);
  TInks inks = {.K = 100, .C = 40, .M = 0, .Y = 100};
  FoldBlackIntoCmy(LoadProfileCurves(profile, 0), inks);
  EXPECT_EQ(inks, (TInks{.K = 55, .C = 164, .M = 50, .Y = 130}));
}

TEST(BlackGeneration, AbsurdSettingsStayWithinTheTables) {
  const TLoadedCurves identity = LoadProfileCurves({}, 0);
  const double values[] = {-3, 0, 0.5, 9, NAN};
  // The base 5 digits of n choose the four curve settings, giving all 625 combinations.
  for (int n = 0; n < 5 * 5 * 5 * 5; ++n) {
    TInks inks = {100, 200, 200, 200};
    GenerateBlack({values[n % 5], values[n / 5 % 5], values[n / 25 % 5], values[n / 125], 0, 1},
                  identity, inks);
    for (int ink = 0; ink < 4; ++ink) EXPECT_TRUE(inks[ink] >= 0 && inks[ink] <= 255) << n;
  }
}

// Against GenerateBlack for every black amount, beside cyan that takes all of its darkness or none,
// under curves that are straight, steep, flat at either end and absurd, with and without tables.
TEST(BlackGeneration, TheGeneratorGivesThePlainResults) {
  const TLoadedCurves identity = LoadProfileCurves({}, 0);
  const TBlackGeneration settings[] = {kStartBlackGen,
                                       BlackGenPresets[0].Settings,
                                       BlackGenPresets[3].Settings,
                                       BlackGenPresets[4].Settings,
                                       {0.2, 0, 0.9, 0.7, 1020, 1},
                                       {0.3, 0.5, 0.3, 1, 1020, 1},
                                       {-3, 9, NAN, 0.5, 1020, 1}};
  int differ = 0;
  for (const TBlackGeneration& setting : settings) {
    const TBlackGenerator generator(setting);
    // The cast gives both items one pointer type, without which the list's type could not be
    // deduced.
    for (const TLoadedCurves* curves : {&identity, static_cast<const TLoadedCurves*>(nullptr)}) {
      const TLoadedCurves none;
      const TLoadedCurves& used = curves ? *curves : none;
      // Folding reads its tables at the amounts, so only without them may black leave 0..255.
      const int least = curves ? 0 : -1;
      // With tables this runs over 0..255, without them over -1..256.
      for (int black = least; black <= 255 - least; ++black) {
        for (const int cyan : {0, 77, 255}) {
          TInks plain = {.K = black, .C = cyan, .M = 255 - cyan, .Y = 128};
          TInks fast = plain;
          GenerateBlack(setting, used, plain);
          generator(used, fast);
          differ += plain != fast;
        }
      }
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST(BlackGeneration, TheInkLimitNeverTakesBlack) {
  // Black is served first and the other three share what is left: (765 - 255) / 3 = 170. A limit
  // below the black itself leaves them 0, even one so low that taking 255 from it would overflow
  // an int.
  for (const auto& [limit, left] : {std::pair{1020, 255}, {765, 170}, {100, 0}, {INT32_MIN, 0}}) {
    TInks inks = {255, 255, 255, 255};
    LimitInk({0, 0, 0, 0, limit, 1}, inks);
    EXPECT_EQ(inks, (TInks{255, left, left, left})) << limit;
  }
}

TEST(BlackGeneration, TheInkLimitIsNeitherResetNorCompared) {
  TBlackGeneration settings = {0.1, 0.2, 0.3, 0.4, 765, 0};
  ResetBlackGen(settings);
  EXPECT_EQ(settings.InkLimit, 765);
  // The reset has also turned the last member from 0 to 1. That member does count in the
  // comparison, as the next line shows, while the limits 765 and 1020 may differ.
  EXPECT_TRUE(SameBlackGen(settings, {0, 0, 1, 1, 1020, 1}));
  EXPECT_FALSE(SameBlackGen(settings, {0, 0, 1, 1, 765, 0}));
}

}  // namespace
}  // namespace pomvex
