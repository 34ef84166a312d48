#include "view/paper.h"

#include <gmock/gmock.h>

#include "hand_streams.h"
#include "view/dot_colours.h"

namespace pomvex::view {
namespace {

using namespace std::string_literals;
using test::kTrailer;
using test::PlaneOf;

// One row of black dots, `dots` packed a bit a dot, in a job of four planes.
std::string BlackRow(const std::string& dots) {
  const std::string blank = test::LiteralOf(std::string(dots.size(), '\0'));
  return PlaneOf(test::LiteralOf(dots), false) + PlaneOf(blank, false) + PlaneOf(blank, false) +
         PlaneOf(blank, true);
}

// 16 dots: every other one of the first eight, and all of the last eight.
const std::string kHalfAndFull = BlackRow("\xAA\xFF");

std::string Rows(const std::string& row, int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += row;
  return rows;
}

QImage Drawn(const std::string& stream, const TPaperView& view) {
  return DrawPrint(stream, ScanPrintStream(stream), view);
}

// Worked by hand from the inks' sRGB: cyan 64,160,227, magenta 228,86,124, yellow 255,237,106
// multiply in linear light to 0.0398, 0.0277, 0.0223; black's own colour is linear 0.0102052,
// 0.0124512, 0.0142950.
TEST(DotColours, BlackIsDarkerThanCyanMagentaAndYellowTogether) {
  const TDotColours colours(std::array{TInk::Black, TInk::Cyan, TInk::Magenta, TInk::Yellow}, 1);
  EXPECT_EQ(QColor::fromRgb(colours.Pixel(0)), QColor(Qt::white));
  EXPECT_EQ(QColor::fromRgb(colours.Pixel(0b1110)), QColor(56, 46, 41));
  EXPECT_EQ(QColor::fromRgb(colours.Pixel(0b0001)), QColor(26, 29, 32));
  // Cyan takes red, magenta green and yellow blue.
  EXPECT_EQ(QColor::fromRgb(colours.Pixel(0b0010)), QColor(64, 160, 227));
  EXPECT_EQ(QColor::fromRgb(colours.Pixel(0b0100)), QColor(228, 86, 124));
  EXPECT_EQ(QColor::fromRgb(colours.Pixel(0b1000)), QColor(255, 237, 106));
}

// Black lies on top and hides what it covers, whichever plane it is printed in.
TEST(DotColours, BlackCoversTheOtherInks) {
  const TDotColours blackFirst(std::array{TInk::Black, TInk::Cyan, TInk::Magenta, TInk::Yellow}, 1);
  for (uint32_t under = 0; under < 8; ++under) {
    EXPECT_EQ(blackFirst.Pixel(under << 1 | 1), blackFirst.Pixel(1)) << under;
  }
  const TDotColours blackLast(std::array{TInk::Orange, TInk::Green, TInk::Black}, 1);
  EXPECT_EQ(blackLast.Pixel(0b111), blackFirst.Pixel(1));
}

TEST(DotColours, SmallerDropsCoverLess) {
  const TDotColours colours(std::array{TInk::Cyan}, 2);
  int lighter = 256;
  for (uint32_t code = 0; code < 4; ++code) {
    const int red = QColor::fromRgb(colours.Pixel(code)).red();
    EXPECT_LT(red, lighter) << code;
    lighter = red;
  }
  // A middle drop of black (2/3 of the place) over a large drop of cyan leaves 1/3 of cyan:
  // 0.0513 / 3 + 2 x 0.0102 / 3 in red, and so on.
  const TDotColours two(std::array{TInk::Black, TInk::Cyan}, 2);
  EXPECT_EQ(QColor::fromRgb(two.Pixel(0b11'10)), QColor(43, 99, 141));
}

// Each level of the strengths of cyan prints as cyan over the level's share of the place, worked
// from cyan's sRGB in linear light: over 1/3 of it 216, 229, 246; 4/9 200, 219, 243; 1/2 192, 214,
// 242; 2/3 163, 198, 237; 7/9 140, 187, 234.
TEST(DotColours, TheStrengthsOfAnInkStepEvenlyThroughItsLevels) {
  struct TCase {
    int InkSet, Bits, Plane, Code;
    QColor Colour;
  };
  for (const TCase& c : {
           TCase{2, 1, 4, 1, QColor(192, 214, 242)},  // light of two, the lower of two levels
           TCase{2, 2, 4, 3, QColor(192, 214, 242)},  // its large drop, the third of six
           TCase{2, 2, 1, 1, QColor(163, 198, 237)},  // the small drop of cyan, the fourth
           TCase{3, 2, 6, 3, QColor(192, 214, 242)},
           TCase{4, 1, 6, 1, QColor(216, 229, 246)},  // light of three
           TCase{4, 1, 4, 1, QColor(163, 198, 237)},  // medium
           TCase{4, 2, 4, 1, QColor(200, 219, 243)},  // the small medium drop, the fourth of nine
           TCase{4, 2, 1, 1, QColor(140, 187, 234)},  // the small drop of cyan, the seventh
       }) {
    const TDotColours colours(InksOf(c.InkSet), c.Bits);
    EXPECT_EQ(QColor::fromRgb(colours.Pixel(c.Code << (c.Plane * c.Bits))), c.Colour)
        << "ink set " << c.InkSet << ", " << c.Bits << " bits, plane " << c.Plane;
  }
}

TEST(Paper, AveragesTheDotsByTheAreaThatTheyCover) {
  const std::string stream = test::HeaderOf(16, 16, 4) + Rows(kHalfAndFull, 16) + kTrailer;
  const QImage picture = Drawn(stream, {.Width = 2});
  ASSERT_EQ(picture.size(), QSize(2, 2));
  // Half of the dots black: (1 + 0.0102052) / 2 in linear red, 188 in sRGB; all black: 26.
  EXPECT_EQ(qRed(picture.pixel(0, 0)), 188);
  EXPECT_EQ(qRed(picture.pixel(1, 1)), 26);

  // Three pixels over sixteen dots share the dots between them; all black stays black.
  const std::string full = test::HeaderOf(16, 16, 4) + Rows(BlackRow("\xFF\xFF"), 16) + kTrailer;
  const QImage uneven = Drawn(full, {.Width = 3});
  ASSERT_EQ(uneven.size(), QSize(3, 3));
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) EXPECT_EQ(qRed(uneven.pixel(x, y)), 26) << x << y;
  }
}

TEST(Paper, KeepsTheAspectOfDotsOfTwoResolutionsAndANarrowPrintsWidth) {
  const std::string stream =
      test::HeaderOf(16, 16, 4, 360, 720) + Rows(kHalfAndFull, 16) + kTrailer;
  EXPECT_EQ(Drawn(stream, {.Width = 8}).size(), QSize(8, 4));
  EXPECT_EQ(Drawn(stream, {}).size(), QSize(16, 8));
}

TEST(Paper, ShowsACropDotForDot) {
  const std::string stream = test::HeaderOf(16, 3, 4) + Rows(kHalfAndFull, 3) + kTrailer;
  const QImage picture = Drawn(stream, {.Crop = QRect(5, 1, 20, 20)});
  ASSERT_EQ(picture.size(), QSize(11, 2));
  const QRgb black = TDotColours(std::array{TInk::Black}, 1).Pixel(1);
  for (int x = 0; x < 11; ++x) {
    EXPECT_EQ(picture.pixel(x, 1), x % 2 == 1 || x >= 3 ? black : QColor(Qt::white).rgb()) << x;
  }
  EXPECT_THROW(Drawn(stream, {.Crop = QRect(16, 0, 5, 5)}), std::runtime_error);
}

// A blank row keeps nine dots of each plane, two bytes at one bit a dot.
const std::string kBlankRow = BlackRow("\0\0"s);

bool IsCut(QColor colour) {
  return colour.red() > 200 && colour.green() < 30 && colour.blue() < 30;
}

// An inch of paper at 720 dpi, with a cut along it half way across, 1016 units long: 360 dots
// across, 36 pixels at a tenth of the size, and one pixel wide.
TEST(Paper, DrawsTheCutsOnTopAndMakesRoomForThem) {
  const std::string cut = "\033%0B!ST1;SP1;PU;PA0,508;PD1016,508;\033PG;";
  const std::string stream = test::HeaderOf(720, 10, 4) + Rows(kBlankRow, 10) + cut + kTrailer;
  const QImage picture = Drawn(stream, {.Width = 72});
  ASSERT_EQ(picture.size(), QSize(72, 72));
  for (const int y : {0, 2, 40, 71}) {
    EXPECT_TRUE(IsCut(picture.pixelColor(36, y))) << y;
    EXPECT_EQ(picture.pixelColor(35, y), QColor(Qt::white)) << y;
    EXPECT_EQ(picture.pixelColor(37, y), QColor(Qt::white)) << y;
  }
}

// 127 units are exactly 90 dots at 720 dpi: a cut along the far edge of a raster 90 dots wide,
// from row 0 to 40 units, 28.35 dots, along it.
TEST(Paper, ShowsACutAlongTheFarEdgeOfThePaperInItsLastPixels) {
  const std::string cut = "\033%0B!ST1;SP1;PU;PA0,127;PD40,127;PD40,0;\033PG;";
  const std::string stream = test::HeaderOf(90, 3, 4) + Rows(kBlankRow, 3) + cut + kTrailer;

  const QImage cropped = Drawn(stream, {.Crop = QRect(80, 0, 20, 40)});
  ASSERT_EQ(cropped.size(), QSize(10, 29));
  for (int y = 0; y < 29; ++y) {
    EXPECT_TRUE(IsCut(cropped.pixelColor(9, y))) << y;
    EXPECT_EQ(IsCut(cropped.pixelColor(8, y)), y == 28) << y;
  }
  // A crop that ends a dot short of the paper's edge leaves the cut beside it out.
  const QImage shorter = Drawn(stream, {.Crop = QRect(80, 0, 9, 29)});
  for (int y = 0; y < 28; ++y) EXPECT_FALSE(IsCut(shorter.pixelColor(8, y))) << y;

  const QImage averaged = Drawn(stream, {.Width = 9});
  ASSERT_EQ(averaged.size(), QSize(9, 3));
  for (int y = 0; y < 3; ++y) EXPECT_TRUE(IsCut(averaged.pixelColor(8, y))) << y;
  for (int x = 0; x < 9; ++x) EXPECT_TRUE(IsCut(averaged.pixelColor(x, 2))) << x;
}

}  // namespace
}  // namespace pomvex::view
