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

TEST(DotColours, OverlappingCyanMagentaAndYellowMakeADarkNeutral) {
  const TDotColours colours(std::array{TInk::Cyan, TInk::Magenta, TInk::Yellow}, 1);
  const QColor all = QColor::fromRgb(colours.Pixel(0b111));
  EXPECT_LT(std::max({all.red(), all.green(), all.blue()}), 48);
  EXPECT_LE(std::max({all.red(), all.green(), all.blue()}) -
                std::min({all.red(), all.green(), all.blue()}),
            8);
  const QColor paper = QColor::fromRgb(colours.Pixel(0));
  EXPECT_EQ(paper, QColor(Qt::white));
  // Cyan takes red, magenta green and yellow blue.
  EXPECT_LT(QColor::fromRgb(colours.Pixel(0b001)).red(), 40);
  EXPECT_LT(QColor::fromRgb(colours.Pixel(0b010)).green(), 60);
  EXPECT_LT(QColor::fromRgb(colours.Pixel(0b100)).blue(), 80);
}

TEST(DotColours, SmallerDropsCoverLess) {
  const TDotColours colours(std::array{TInk::Cyan}, 2);
  int lighter = 256;
  for (uint32_t code = 0; code < 4; ++code) {
    const int red = QColor::fromRgb(colours.Pixel(code)).red();
    EXPECT_LT(red, lighter) << code;
    lighter = red;
  }
}

TEST(Paper, AveragesTheDotsByTheAreaThatTheyCover) {
  const std::string stream = test::HeaderOf(16, 16, 4) + Rows(kHalfAndFull, 16) + kTrailer;
  const QImage picture = Drawn(stream, {.Width = 2});
  ASSERT_EQ(picture.size(), QSize(2, 2));
  const float black = Transmittance(TInk::Black)[0];
  EXPECT_EQ(qRed(picture.pixel(0, 0)), EncodeSrgb((1 + black) / 2));
  EXPECT_EQ(qRed(picture.pixel(1, 1)), EncodeSrgb(black));

  // Three pixels over sixteen dots share the dots between them; all black stays black.
  const std::string full = test::HeaderOf(16, 16, 4) + Rows(BlackRow("\xFF\xFF"), 16) + kTrailer;
  const QImage uneven = Drawn(full, {.Width = 3});
  ASSERT_EQ(uneven.size(), QSize(3, 3));
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) EXPECT_EQ(qRed(uneven.pixel(x, y)), EncodeSrgb(black)) << x << y;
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
