/*
 * Tests the small helpers for rounding, for numbers as text, for splitting and displaying text and
 * for counted strings. Most cases sit at a limit: a tie, the ends of the 32-bit range, a malformed
 * number or a length beyond its field.
 */
#include "base/text.h"

#include <gmock/gmock.h>

#include <QString>

#include "base/bytes.h"
#include "base/counted_string.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "pomvex/plugin.h"

namespace pomvex {
namespace {

using testing::ElementsAre;

TEST(Rounding, HalvesGoToTheEvenNeighbourAndNothingOverflows) {
  const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4},           {-2.5, -2},
                                          {NAN, 0}, {1e300, INT32_MAX}, {-INFINITY, INT32_MIN}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(Round(value), rounded) << value;
  // The product of index and new size is about 2.8E11, too large for 32 bits. The quotient
  // 99999.96 is cut, not rounded, so the result stays below 100000.
  EXPECT_EQ(ScaleIndex(2'834'644, 2'834'645, 100'000), 99'999);
  EXPECT_EQ(ScaleIndex(0, 1, 50), 0);
}

TEST(NumberText, ReadsWholeNumbersOnly) {
  EXPECT_EQ(ParseInteger(" -12 "), -12);
  EXPECT_EQ(ParseInteger("0x2D0"), 720);
  EXPECT_EQ(ParseInteger("-2147483648"), INT32_MIN);
  // The last one is one more than INT32_MAX.
  for (const char* bad : {"", "1.5", "12a", "--1", "0x", "0x-1", "2147483648"}) {
    EXPECT_FALSE(ParseInteger(bad)) << bad;
  }
}

TEST(NumberText, ReadsEitherSeparatorAndOnlyFiniteNumbers) {
  EXPECT_EQ(ParseNumber("1320,5"), 1320.5);
  EXPECT_EQ(ParseNumber("+.25E1"), 2.5);
  for (const char* bad : {"", "abc", "nan", "inf", "1e999", "1,2,3", "+-1"}) {
    EXPECT_FALSE(ParseNumber(bad)) << bad;
  }
}

TEST(NumberText, WritesTheStoredForms) {
  EXPECT_EQ(GeneralText(1320), "1320");
  // The float nearest to 0.1, widened to double and written with 15 significant digits.
  EXPECT_EQ(GeneralText(0.1F), "0.100000001490116");
  EXPECT_EQ(GeneralText(1e20), "1E20");
  EXPECT_EQ(FixedText(0.85, 4), "0.8500");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(FixedText(-0.00001, 4), "0.0000");
  EXPECT_EQ(FixedText(-123456789, 4), "-1.2345679E8");
  EXPECT_EQ(HexText(HashBytes("abc", 0)), "001998F2");
}

TEST(Text, SplitsAtCommasAndBlanksButNotInQuotes) {
  // The blank splits "2 3", two commas in a row leave an empty item, and quotes protect both comma
  // and blank.
  EXPECT_THAT(SplitList(R"( 1, 2 3 ,,"4, 5",6)"), ElementsAre("1", "2", "3", "", "4, 5", "6"));
  EXPECT_THAT(SplitList("\"open"), ElementsAre("open"));
}

TEST(Text, ShowsAsUtf8WhereValidElseAsWindows1252) {
  EXPECT_EQ(DisplayText("Caf\xC3\xA9").toStdString(), "Café");
  // A lone 0xE9 is not valid UTF-8, so the whole text is read as Windows-1252, where 0x80 is the
  // euro sign.
  EXPECT_EQ(DisplayText("\x80 Caf\xE9").toStdString(), "€ Café");
  EXPECT_EQ(DisplayText("Caf\xE9").toStdString(), "Café");
}

TEST(CountedString, NeverLeavesItsField) {
  auto text = MakeCounted<TString15>("a text of more than fifteen characters");
  // A length that claims more than the field holds must not lead the read past its 15 characters.
  text.Length = 200;
  EXPECT_EQ(TextOf(text), "a text of more ");
}

}  // namespace
}  // namespace pomvex
