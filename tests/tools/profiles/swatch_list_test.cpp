/*
 * Checks the built-in swatch list row by row against ink amounts worked out here. The fixture
 * parses the text rows anew for each test, in their order, so an index into Lines is a place in
 * the list. Ramps fill places 0 to 161, four-ink combinations 180 to 260 and six-ink ones 270 to
 * 333, with blanks between. For the combinations, Unlimited gives the amounts asked for and
 * ExpectLimited compares them with the listed ones.
 */
#include <gmock/gmock.h>

#include <array>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "driver/builtin_swatches.h"

namespace pomvex {
namespace {

using testing::ElementsAre;

constexpr int kLines = 334;

struct TLine {
  std::array<int, 6> Inks{};  // K, C, M, Y, orange, green
  std::string Type;
  std::array<double, 3> Xyz{};
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  // The last field has no comma after it: npos - start is then a length past the end, which substr
  // cuts to the rest. Spaces stay, hence types such as " C".
  for (size_t start = 0, comma;; start = comma + 1) {
    comma = line.find(',', start);
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) return fields;
  }
}

TLine Parse(const std::string& line) {
  const std::vector<std::string> fields = Fields(line);
  TLine parsed;
  // Inks are hexadecimal, so "0F" is 15, while the colour values in fields 7 to 9 are decimal. A
  // row that is too short makes at() throw.
  for (int ink = 0; ink < 6; ++ink) parsed.Inks[ink] = std::stoi(fields.at(ink), nullptr, 16);
  parsed.Type = fields.at(6);
  for (int c = 0; c < 3; ++c) parsed.Xyz[c] = std::stod(fields.at(7 + c));
  return parsed;
}

class SwatchList : public testing::Test {
 protected:
  SwatchList() {
    for (const std::string& line : Text) Lines.push_back(Parse(line));
  }

  std::vector<std::string> Text = StrSwatches();
  std::vector<TLine> Lines;
};

TEST_F(SwatchList, HasTheQuotedRows) {
  ASSERT_EQ(Text.size(), kLines);
  EXPECT_EQ(Text.front(), "00,00,00,00,00,00, C,79.48,82.35,70.61,CEE7FA");
  EXPECT_EQ(Text[1], "0F,00,00,00,00,00, C,74.86,77.56,66.51,C8E1F3");
  EXPECT_EQ(Text[17], "0,0,0,0,0,0, S,100.00,100.00,100.00,FFFFFF");
  EXPECT_EQ(Text.back(), "FF,66,66,66,66,66, C,0.94,1.00,0.99,1E1F20");
}

// Places 0..161: nine ramps of 17 steps, each followed by a blank place.
TEST_F(SwatchList, StartsWithRampsOfOneAndTwoInks) {
  // After 0 each level is 16 * step - 1: step 1 gives 15 and step 16 gives 255.
  constexpr int kLevels[] = {0x00, 0x0F, 0x1F, 0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F,
                             0x8F, 0x9F, 0xAF, 0xBF, 0xCF, 0xDF, 0xEF, 0xFF};
  const std::vector<std::set<int>> rampInks = {{0}, {1},    {2},    {3},   {4},
                                               {5}, {1, 2}, {1, 3}, {2, 3}};
  for (int ramp = 0; ramp < 9; ++ramp) {
    for (int step = 0; step < 17; ++step) {
      const TLine& line = Lines[18 * ramp + step];
      for (int ink = 0; ink < 6; ++ink) {
        EXPECT_EQ(line.Inks[ink], rampInks[ramp].contains(ink) ? kLevels[step] : 0)
            << "ramp " << ramp << ", step " << step;
      }
      EXPECT_EQ(line.Type, " C");
      // Every step takes more ink, so it reflects less.
      if (step > 0) {
        EXPECT_LT(line.Xyz[1], Lines[18 * ramp + step - 1].Xyz[1]);
      }
    }
    EXPECT_EQ(Lines[18 * ramp + 17].Type, " S");
  }
}

TEST_F(SwatchList, PutsBlankPlacesBetweenTheGroups) {
  std::vector<int> blanks;
  for (int place = 0; place < kLines; ++place) {
    if (Lines[place].Type == " S") blanks.push_back(place);
  }
  std::vector<int> expected;
  for (int ramp = 0; ramp < 9; ++ramp) expected.push_back(18 * ramp + 17);
  // The 81 combinations from 180 end at 260, so the second run of blanks starts at 261.
  for (int place = 162; place < 180; ++place) expected.push_back(place);
  for (int place = 261; place < 270; ++place) expected.push_back(place);
  EXPECT_EQ(blanks, expected);
}

// The amounts of a combination before the ink limit: the first ink changes fastest.
std::array<int, 6> Unlimited(int number, std::vector<int> levels, int inkCount) {
  std::array<int, 6> inks{};
  for (int ink = 0; ink < inkCount; ++ink, number /= static_cast<int>(levels.size())) {
    // Each ink takes one digit of the number in base levels.size(). With three levels 53 has the
    // digits 2, 2, 2, 1, lowest first, which gives FF, FF, FF, 60.
    inks[ink] = levels[number % levels.size()];
  }
  return inks;
}

// Black keeps its amount, and the other inks share what it leaves of 765.
void ExpectLimited(const std::array<int, 6>& unlimited, const std::array<int, 6>& inks) {
  int total = 0, unlimitedTotal = 0;
  for (int ink = 1; ink < 6; ++ink) {
    total += inks[ink];
    unlimitedTotal += unlimited[ink];
    EXPECT_LE(inks[ink], unlimited[ink]);
    // Scaling must neither drop an ink that was asked for nor add another.
    EXPECT_EQ(inks[ink] == 0, unlimited[ink] == 0);
  }
  EXPECT_EQ(inks[0], unlimited[0]);
  if (unlimited[0] + unlimitedTotal <= 765) {
    EXPECT_EQ(inks, unlimited);
  } else {
    // For FF,FF,FF,60 black leaves 765 - 255 = 510 for 606, so 255 becomes 214 (D6) and 96 becomes
    // 80 (50). The sum is 763, within the truncation allowed below.
    EXPECT_LE(inks[0] + total, 765);
    EXPECT_GT(inks[0] + total, 765 - 5);  // each of five inks loses less than 1 by truncation
  }
}

TEST_F(SwatchList, CombinesFourInksAtThreeLevels) {
  for (int number = 0; number < 81; ++number) {
    SCOPED_TRACE(number);
    ExpectLimited(Unlimited(number, {0x00, 0x60, 0xFF}, 4), Lines[180 + number].Inks);
  }
  EXPECT_THAT(Lines[180 + 53].Inks, ElementsAre(0xFF, 0xD6, 0xD6, 0x50, 0, 0));  // FF,FF,FF,60
  EXPECT_THAT(Lines[180 + 79].Inks, ElementsAre(0x60, 0xDF, 0xDF, 0xDF, 0, 0));  // 60,FF,FF,FF
}

TEST_F(SwatchList, CombinesAllSixInksInFullOrNone) {
  std::set<int> amounts;
  for (int number = 0; number < 64; ++number) {
    SCOPED_TRACE(number);
    ExpectLimited(Unlimited(number, {0x00, 0xFF}, 6), Lines[270 + number].Inks);
    amounts.insert(Lines[270 + number].Inks.begin(), Lines[270 + number].Inks.end());
  }
  // Without black, four inks get 765 / 4 = 191 (BF) and five get 153 (99). With black, three share
  // 510 as 170 (AA), four as 127 (7F) and five as 102 (66). Fewer inks stay at FF.
  EXPECT_THAT(amounts, ElementsAre(0x00, 0x66, 0x7F, 0x99, 0xAA, 0xBF, 0xFF));
}

}  // namespace
}  // namespace pomvex
