#include "drawing/test_sheets.h"

#include <gmock/gmock.h>

#include "base/bitmap.h"
#include "support/sandbox.h"

namespace pomvex {
namespace {

constexpr TInkCodedPixel kNoInk = {0, 0, 0, 1};
constexpr TInkCodedPixel kBlack = {255, 0, 0, 1};

// Every pixel of the rectangle is `pixel`.
testing::AssertionResult Filled(const QImage& sheet, QRect area, TInkCodedPixel pixel) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const TInkCodedPixel found = InkCodedAt(sheet, x, y);
      if (!(found == pixel)) {
        return testing::AssertionFailure()
               << "(" << x << ", " << y << ") holds " << int{found.B0} << "," << int{found.B1}
               << "," << int{found.B2} << " code " << int{found.Code};
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(RampLevel, RoundsHalvesToEven) {
  const std::vector<int> expected = {0,   8,   16,  24,  32,  40,  48,  56,  64,  72,  80,
                                     88,  96,  104, 112, 120, 128, 135, 143, 151, 159, 167,
                                     175, 183, 191, 199, 207, 215, 223, 231, 239, 247};
  for (int k = 0; k < 32; ++k) EXPECT_EQ(RampLevel(k), expected[k]) << k;
}

// At scale 6: patches of 36 at a pitch of 42 from x = 36, bands of 37 rows, 6 rows between bands.
TEST(TextPage, LaysOutFourRampsAtScaleSix) {
  const QImage page = MakeTextPageBitmap({}, 0, 4);
  ASSERT_EQ(page.size(), QSize(709, 960));
  EXPECT_TRUE(Filled(page, {0, 0, 709, 18}, kNoInk));
  // Group 0, black: band A rows 18..54, band B rows 61..97; the next group 36 rows lower.
  EXPECT_TRUE(Filled(page, {36, 18, 36, 37}, {255, 0, 0, 1}));
  // A strip is s + 1 wide, and the next patch covers its last column.
  EXPECT_TRUE(Filled(page, {72, 18, 6, 37}, kNoInk));
  EXPECT_TRUE(Filled(page, {36 + 42, 18, 36, 37}, {255 - 8, 0, 0, 1}));
  EXPECT_TRUE(Filled(page, {0, 55, 709, 6}, kNoInk));
  EXPECT_TRUE(Filled(page, {36 + 42 * 15, 61, 36, 37}, {255 - 247, 0, 0, 1}));
  EXPECT_TRUE(Filled(page, {0, 98, 709, 36}, kNoInk));
  // The strips after the last six steps of band B are black, the one before them empty.
  for (int k = 26; k < 31; ++k) EXPECT_TRUE(Filled(page, {72 + 42 * (k - 16), 61, 6, 37}, kBlack));
  EXPECT_TRUE(Filled(page, {702, 61, 7, 37}, kBlack));
  EXPECT_TRUE(Filled(page, {72 + 42 * 9, 61, 6, 37}, kNoInk));
  // Cyan, magenta and yellow go as process colour.
  EXPECT_TRUE(Filled(page, {36, 134, 36, 37}, {255, 0, 0, 0}));
  EXPECT_TRUE(Filled(page, {36, 134 + 116, 36, 37}, {0, 255, 0, 0}));
  EXPECT_TRUE(Filled(page, {36 + 42 * 16 - 42, 134 + 232 + 43, 36, 37}, {0, 0, 8, 0}));
  EXPECT_TRUE(Filled(page, {0, 134 + 232 + 80, 709, 960 - 446}, kNoInk));
}

// With five or more ramps every group keeps half a patch from the one before; orange and green
// go through code 50.
TEST(TextPage, SixRampsCarryOrangeAndGreen) {
  const QImage page = MakeTextPageBitmap({}, 1, 7);
  ASSERT_EQ(page.size(), QSize(119, 160));
  // s = 1, q = 6: each group takes 3 + 7 + 1 + 7 = 18 rows, from y = 3.
  EXPECT_TRUE(Filled(page, {6, 3 + 4 * 18, 6, 7}, {0, 255, 0, 50}));
  EXPECT_TRUE(Filled(page, {6, 3 + 5 * 18, 6, 7}, {0, 0, 255, 50}));
  // The seventh group has its black strips but no patches.
  EXPECT_TRUE(Filled(page, {6, 3 + 6 * 18, 6, 7}, kNoInk));
  EXPECT_TRUE(Filled(page, {117, 3 + 6 * 18 + 8, 2, 7}, kBlack));
}

// The first profile sheet carries 19 lines of text; under them all six ramps of a six-ink set must
// find room, whichever face stands in for the font.
TEST(TextPage, NineteenLinesLeaveRoomForSixRamps) {
  const QImage page = MakeTextPageBitmap(std::vector<std::string>(19, "EM:shop@example.net"), 0, 6);
  bool green = false;
  for (int y = 0; y < page.height() && !green; ++y) {
    green = InkCodedAt(page, 40, y) == TInkCodedPixel{0, 0, 255, 50};
  }
  EXPECT_TRUE(green);
}

TEST(GrayRamp, IsTheBlackRampAlone) {
  const QImage ramp = MakeGrayRampBitmap(0);
  ASSERT_EQ(ramp.size(), QSize(709, 114));
  EXPECT_TRUE(Filled(ramp, {36, 0, 36, 37}, {255, 0, 0, 1}));
  EXPECT_TRUE(Filled(ramp, {0, 37, 709, 6}, kNoInk));
  EXPECT_TRUE(Filled(ramp, {36 + 42, 43, 36, 37}, {255 - 135, 0, 0, 1}));
  EXPECT_TRUE(Filled(ramp, {0, 80, 709, 34}, kNoInk));
}

// Patch row p lies at y = 36 + 73 p; patch c at x = 36 + 42 c.
TEST(PatchSheet, TheEightBySixteenSheetCoversTwoRangesOfFourLevels) {
  const QImage sheet = MakePatchSheetBitmap({}, 0, 14, 0);
  ASSERT_EQ(sheet.size(), QSize(709, 1080));
  EXPECT_TRUE(Filled(sheet, {36, 36, 36, 37}, {0, 0, 0, 14}));
  EXPECT_TRUE(Filled(sheet, {72, 36, 6, 37}, kBlack));
  EXPECT_TRUE(Filled(sheet, {72 + 42, 36, 6, 37}, kNoInk));
  EXPECT_TRUE(Filled(sheet, {36 + 42 * 6, 36 + 73 * 2, 36, 37}, {170, 85, 170, 14}));
  // The listed 213 stands for 212.5.
  EXPECT_TRUE(Filled(sheet, {36 + 42 * 5, 36 + 73 * 4, 36, 37}, {213, 213, 191, 14}));
  EXPECT_TRUE(Filled(sheet, {36 + 42 * 14, 36 + 73 * 7, 36, 37}, {234, 255, 255, 14}));
  EXPECT_TRUE(Filled(sheet, {0, 584, 709, 1080 - 584}, kNoInk));
}

TEST(PatchSheet, CubeGridsFillTheirLevelsAndLeaveTheRestWithoutInk) {
  struct TCase {
    int Grid, Width, Offset;
    TInkCodedPixel Expected;
  };
  const TCase cases[] = {
      {10, 667, 0, {0, 0, 0, 7}},         {10, 667, 7, {127, 63, 0, 7}},
      {10, 667, 124, {255, 255, 255, 7}}, {10, 667, 125, {0, 0, 0, 7}},
      {10, 667, 134, {0, 0, 0, 7}},       {20, 793, 43, {51, 51, 51, 7}},
      {20, 793, 215, {255, 255, 255, 7}}, {20, 793, 100, {204, 204, 102, 7}},
  };
  for (const TCase& test : cases) {
    const QImage sheet = MakePatchSheetBitmap({}, 0, 7, test.Grid);
    ASSERT_EQ(sheet.width(), test.Width);
    const int columns = test.Grid == 10 ? 15 : 18;
    const int row = test.Offset / columns, column = test.Offset % columns;
    EXPECT_TRUE(Filled(sheet, {36 + 42 * column, 36 + 73 * row, 36, 37}, test.Expected))
        << test.Grid << " " << test.Offset;
    EXPECT_TRUE(Filled(sheet, {72 + 42 * column, 36 + 73 * row, 6, 37}, kNoInk));
  }
  EXPECT_THROW(MakePatchSheetBitmap({}, 0, 7, 5), std::invalid_argument);
}

TEST(TestColors, ShowEachColourOrTheChosenOneEverywhere) {
  const std::vector<TInkCodedPixel> colours = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 9, 9, 9}};
  const QImage each = MakeTestColorBitmap({}, 0, 1, colours, 0);
  EXPECT_TRUE(Filled(each, {36, 18, 36, 37}, {1, 2, 3, 4}));
  EXPECT_TRUE(Filled(each, {78, 18, 36, 37}, {5, 6, 7, 8}));
  EXPECT_TRUE(Filled(each, {120, 18, 36, 37}, {0, 0, 0, 0}));
  EXPECT_TRUE(Filled(each, {0, 55, 709, 960 - 55}, kNoInk));
  const QImage chosen = MakeTestColorBitmap({}, 0, 2, colours, 2);
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(Filled(chosen, {36 + 42 * i, 18, 36, 37}, {9, 9, 9, 9}));
}

// Text is black ink alone, at full strength or none: a smoothed edge would print grey.
TEST(TextPage, TextIsFullBlackWithoutSmoothing) {
  const QImage page = MakeTextPageBitmap({"DELVANTIX Test File", " ", "Created: 1/2/27"}, 0, 1);
  // The ramp's first row is the one whose second step holds 255 - 8.
  int rampTop = 0;
  while (rampTop < page.height() &&
         !(InkCodedAt(page, 78, rampTop) == TInkCodedPixel{247, 0, 0, 1}))
    ++rampTop;
  // Three lines of 15-pixel characters, then half a patch.
  ASSERT_GT(rampTop, 3 * 15 + 18);
  ASSERT_LT(rampTop, 3 * 24 + 18);
  int black = 0;
  for (int y = 0; y < rampTop; ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const TInkCodedPixel pixel = InkCodedAt(page, x, y);
      ASSERT_TRUE(pixel == kNoInk || pixel == kBlack) << x << ", " << y;
      if (pixel == kBlack) {
        ++black;
        EXPECT_GE(x, 36);
      }
    }
  }
  EXPECT_GT(black, 100);
  EXPECT_TRUE(Filled(page, {0, rampTop - 18, 709, 18}, kNoInk));
}

TEST(Swatches, FillUpTo432SquaresOnTwoHalves) {
  std::vector<std::string> lines(500, "0,0,0,0,0,0, S,100.00,100.00,100.00,FFFFFF");
  lines[0] = "FF,0F,20,30,40,50, C,0.94,1.00,0.99,1E1F20";
  lines[431] = "01,02,03,04,05,06";
  lines[432] = "AA,AA,AA,AA,AA,AA";
  const auto [first, second] = MakeSwatchBitmaps(lines, "", "");
  ASSERT_EQ(first.size(), QSize(800, 1100));
  ASSERT_EQ(first.depth(), 24);
  ASSERT_EQ(second.size(), QSize(800, 1100));
  EXPECT_EQ(ColorAt(first, 4, 48), (TRgb{.R = 0x20, .G = 0x0F, .B = 0xFF}));
  EXPECT_EQ(ColorAt(first, 39, 83), (TRgb{.R = 0x20, .G = 0x0F, .B = 0xFF}));
  EXPECT_EQ(ColorAt(first, 40, 83), TRgb{});
  EXPECT_EQ(ColorAt(first, 39, 84), TRgb{});
  EXPECT_EQ(ColorAt(second, 20, 60), (TRgb{.R = 0x50, .G = 0x40, .B = 0x30}));
  // Swatch 431 is the last: row 23, column 17.
  EXPECT_EQ(ColorAt(first, 44 * 17 + 4, 44 * 23 + 48), (TRgb{.R = 3, .G = 2, .B = 1}));
  EXPECT_EQ(ColorAt(second, 44 * 17 + 39, 44 * 23 + 83), (TRgb{.R = 6, .G = 5, .B = 4}));
  for (int y = 0; y < 1100; ++y) {
    for (int x : {0, 1, 2, 3, 799}) ASSERT_EQ(ColorAt(second, x, y), TRgb{});
  }
}

TEST(Swatches, ALineThatCannotBeReadEndsTheFilling) {
  const std::vector<std::string> lines = {"10,10,10,10,10,10", "10,10,zz,10,10,10",
                                          "10,10,10,10,10,10"};
  const auto [first, second] = MakeSwatchBitmaps(lines, "", "");
  EXPECT_EQ(ColorAt(first, 10, 50), (TRgb{16, 16, 16}));
  EXPECT_EQ(ColorAt(first, 54, 50), TRgb{});
  EXPECT_EQ(ColorAt(second, 98, 50), TRgb{});
  EXPECT_FALSE(SwatchInks("10,10,10,10,10"));
  EXPECT_FALSE(SwatchInks("10,10,10,10,10,100"));
  EXPECT_EQ(SwatchInks("0,0,0,0,0,0, S"), (std::array<uint8_t, 6>{}));
}

TEST(Swatches, HeadersCarryFullBlackInkOnly) {
  auto [first, second] = MakeSwatchBitmaps({}, "Profile (gloss.icc)", "Send to: Example");
  DrawSwatchSheetTexts(first, {{4, 900, "BP:gloss.icc"}});
  int text = 0;
  for (int y = 0; y < 1100; ++y) {
    for (int x = 0; x < 800; ++x) {
      const TRgb color = ColorAt(first, x, y);
      ASSERT_TRUE(color == TRgb{} || color == (TRgb{.B = 255})) << x << ", " << y;
      if (color.B == 255) {
        ++text;
        EXPECT_TRUE(y < 48 || (y >= 900 && y < 930)) << x << ", " << y;
      }
    }
  }
  EXPECT_GT(text, 200);
}

TEST(Swatches, AreReadFromTheProfilesSwatchSection) {
  const test::TSandbox sandbox;
  const std::string path = sandbox.Write(
      "p.icc",
      "[Search Info]\r\nProfile_Catagory=CLR\r\n[SWATCHES]\r\nCOUNT=3\r\n0=FF,00,00,00,00,00"
      "\r\n2=00,FF,00,00,00,00\r\n");
  EXPECT_THAT(ReadSwatchLines(path),
              testing::ElementsAre("FF,00,00,00,00,00", "00,FF,00,00,00,00"));
  EXPECT_THAT(ReadSwatchLines(sandbox.Path("missing.icc")), testing::IsEmpty());
}

}  // namespace
}  // namespace pomvex
