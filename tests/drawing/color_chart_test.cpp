/*
 * Pins the printed colour chart from its arithmetic up to its pixels: first the cell layout, cell
 * colours, names and list text as plain functions, then whole charts rendered through an engine
 * with the sample profile loaded. The rendering tests work out the expected positions and colours
 * again from the numbers the plain tests fix, so a change of layout has to be made in both. A
 * chart comes out either in screen colours or in a Lab coding, and both are read as raw bytes. The
 * last test covers the hue strip and its self-erasing marker.
 */
#include "drawing/color_chart.h"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QRegularExpression>

#include <numbers>

#include "color/boundary_queries.h"
#include "support/sample_job.h"
#include "support/sandbox.h"

namespace pomvex {
namespace {

using testing::ElementsAre;
using testing::Optional;

// The same three bytes mean different things by coding: L, a, b in a Lab-coded chart, but blue,
// green, red in a screen chart. The stream operator lets a failed expectation print the values.
struct TBytes {
  int L, A, B;  // bytes 0, 1 and 2 of a pixel
  friend bool operator==(const TBytes&, const TBytes&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TBytes& b) {
    return out << b.L << ' ' << b.A << ' ' << b.B;
  }
};

// Widens the bytes to int, so that they print as numbers and not as characters.
TBytes BytesAt(const QImage& image, int x, int y) {
  const uint8_t* pixel = PixelAt(image, x, y);
  return {pixel[0], pixel[1], pixel[2]};
}

// The sample profile's printer, and the fonts of a GUI application for the text, though nothing is
// shown.
class ColorChart : public testing::Test {
 protected:
  ColorChart() {
    if (!QCoreApplication::instance()) {
      // The platform is chosen while the application is constructed, so the variable has to be set
      // first.
      qputenv("QT_QPA_PLATFORM", "offscreen");
      Application = std::make_unique<QGuiApplication>(Count, Words);
    }
    LoadProfile(Engine, test::WriteSampleProfile(Sandbox), /*withTable=*/false);
  }

  // Qt keeps referring to the argument count and array for as long as the application lives, so
  // they are static and outlast each fixture.
  static inline char Name[] = "test";
  static inline char* Words[] = {Name, nullptr};
  static inline int Count = 1;
  std::unique_ptr<QGuiApplication> Application;
  // Declared before Engine, whose initializer takes the sandbox's path; members are built in this
  // order.
  test::TSandbox Sandbox;
  TColorEngine Engine{Sandbox.Path()};
};

TEST(ChartGeometry, LaysOutThePrintedChartAndTheChartBox) {
  const TChartGeometry printed(810);
  EXPECT_EQ(printed.Box, 47);
  EXPECT_EQ(printed.Cell, 41);
  EXPECT_EQ(printed.FontHeight(), 27);
  EXPECT_EQ(printed.TitleAt(), QPoint(47, 23));
  // Corners as the left and top edge and the first pixel past the cell.
  EXPECT_EQ(printed.CellRect(0, 0), QRect(QPoint(47, 94), QPoint(88, 135) - QPoint(1, 1)));
  EXPECT_EQ(printed.CellRect(19, 15), QRect(QPoint(752, 987), QPoint(793, 1028) - QPoint(1, 1)));

  const TChartGeometry box(303);
  EXPECT_EQ(box.Box, 17);
  EXPECT_EQ(box.Cell, 14);
  EXPECT_EQ(box.FontHeight(), 9);
}

TEST(ChartCellColor, StepsLightnessDownTheRowsAndChromaPastTheCusp) {
  // A tolerance is needed because the cosine of pi / 2 is not exactly 0 in floating point.
  const auto near = [](double j, double a, double b) {
    using testing::DoubleNear;
    return testing::AllOf(testing::Field(&TJab::J, DoubleNear(j, 1e-12)),
                          testing::Field(&TJab::A, DoubleNear(a, 1e-12)),
                          testing::Field(&TJab::B, DoubleNear(b, 1e-12)));
  };
  // J is (row + 0.5) * 5 and chroma (column + 0.5) * cusp / 15. With a cusp of 60, column 0 gives
  // 2 and column 15 gives 62, just beyond the cusp.
  EXPECT_THAT(ChartCellColor(0, 0, 60, 0), near(2.5, 2, 0));
  EXPECT_THAT(ChartCellColor(19, 15, 60, 0), near(97.5, 62, 0));
  EXPECT_THAT(ChartCellColor(10, 15, 60, std::numbers::pi / 2), near(52.5, 0, 62));
  EXPECT_THAT(ChartCellColor(3, 7, 30, std::numbers::pi), near(17.5, -15, 0));
}

TEST(NearestStandardColor, MeasuresAroundTheCircle) {
  // The pair 17 and 18 pins the border between Maroon and Red to a single degree; 0 and 360 have
  // to agree.
  const std::vector<std::pair<double, std::string_view>> cases = {
      {350, "Magenta"},  // 13.19 away, against 16.97 for Maroon across 0
      {0, "Maroon"},    {360, "Maroon"}, {180, "Cyan"},    {17, "Maroon"},
      {18, "Red"},      {7, "Maroon"},   {337, "Magenta"}, {250, "Aqua"},
  };
  for (const auto& [degrees, name] : cases) {
    EXPECT_EQ(kStandardColors[NearestStandardColor(degrees)].Name, name) << degrees;
  }
}

TEST(ChartNames, RefuseWhatWouldLeaveTheFolderOrBreakTheList) {
  // The folder and the last extension are dropped, so the inner point of matte.v2 stays.
  EXPECT_EQ(DefaultChartName("/host/Profiles/gloss.icc", "Maroon", 7), "gloss_Maroon_(7)");
  EXPECT_EQ(DefaultChartName("matte.v2.icc", "Cyan", 180), "matte.v2_Cyan_(180)");
  EXPECT_EQ(ChartNameFault("gloss_Maroon_(7)"), std::nullopt);
  // The longest name accepted; one character more is refused below.
  EXPECT_EQ(ChartNameFault(std::string(251, 'x')), std::nullopt);

  // Each text is only a part of the expected message. The name with a zero byte passes its length,
  // since a plain literal would end at that byte.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"../evil", "folder separator"},
      {"a/b", "folder separator"},
      {"a\\b", "folder separator"},
      {"..", "starts with a point"},
      {".hidden", "starts with a point"},
      {std::string("a\0b", 3), "control character"},
      {"a\rChartName=b", "control character"},
      {"x:y", "character :"},
      {"name.", "ends in a point"},
      {"name ", "ends in a point or a blank"},
      {std::string(252, 'x'), "longer"},
      {"", "empty"},
  };
  for (const auto& [name, fault] : refused) {
    EXPECT_THAT(ChartNameFault(name), Optional(testing::HasSubstr(fault))) << name;
  }
}

// A comma would part a number in two: three fields, each with a point, and no sign on a nought.
TEST(ChartList, LinesTakeAPointRoundHalvesToEvenAndSignNoNought) {
  // Row 1 becomes the letter B and column 2 the number 3. -0.125 is an exact tie and goes to the
  // even -0.12.
  EXPECT_EQ(ChartListLine(1, 2, {2.5, -0.125, 12}), "B3=2.50,-0.12,12.00");
  EXPECT_EQ(ChartListLine(19, 15, {97.5, 0.375, -100.004}), "T16=97.50,0.38,-100.00");
  EXPECT_EQ(ChartListLine(0, 0, {0.004, -0.004, -0.0049}), "A1=0.00,0.00,0.00");
  // -0.015 is no tie: the nearest double is slightly smaller in size, so it rounds to -0.01.
  EXPECT_EQ(ChartListLine(0, 1, {-0.0, -0.0051, -0.015}), "A2=0.00,-0.01,-0.01");
  EXPECT_EQ(ChartListText({"[Colors]", "A1=1"}), "[Colors]\r\nA1=1\r\n");
}

TEST_F(ColorChart, TheListHoldsEveryCellRowByRow) {
  std::vector<std::string> list;
  const double hue = 200 * std::numbers::pi / 180;
  RenderColorChart(Engine, 810, 1035, "Test", hue, &list, true);
  // Three heading lines and 20 * 16 cells. The assertion stops the test before the list is
  // indexed.
  ASSERT_EQ(list.size(), 323u);
  EXPECT_THAT(std::vector(list.begin(), list.begin() + 3),
              ElementsAre("[ColorChart Info]", "ChartName=Test", "[Colors]"));
  const QRegularExpression line(R"(^([A-T])(\d+)=-?\d+\.\d\d,-?\d+\.\d\d,-?\d+\.\d\d$)");
  for (int cell = 0; cell < 320; ++cell) {
    // Sixteen columns a row: cell 17 has to read B2.
    const QRegularExpressionMatch parts = line.match(QString::fromStdString(list[3 + cell]));
    ASSERT_TRUE(parts.hasMatch()) << list[3 + cell];
    EXPECT_EQ(parts.captured(1).at(0).toLatin1(), 'A' + cell / 16);
    EXPECT_EQ(parts.captured(2).toInt(), cell % 16 + 1);
  }
  // The darkest grey-most cell: J 2.5, and a chroma of a thirtieth of the cusp.
  const double cusp = MaxChromaAtHue(Engine.Transform.PrinterGamut, hue);
  // Column 0 sits half a step out: 0.5 * cusp / 15.
  const double chroma = cusp / 30;
  const TLab a1 = JabToLab(Engine.Spaces, {2.5, chroma * std::cos(hue), chroma * std::sin(hue)});
  EXPECT_EQ(list[3], ChartListLine(0, 0, a1));
  EXPECT_EQ(ChartCusp(Engine.Transform.PrinterGamut, hue), cusp);
}

// Every pixel outside the cells is paper or text; the text of a Lab-coded chart is L 0, a 0, b 0.
TEST_F(ColorChart, TextIsBlackInEitherCodingAndStandsWhereTheLayoutSays) {
  for (const bool labCoded : {false, true}) {
    const QImage chart = RenderColorChart(Engine, 810, 1035, "Test", 1.0, nullptr, labCoded).Bitmap;
    ASSERT_EQ(chart.size(), QSize(810, 1035));
    // In the Lab coding a and b are stored with 128 added, so neutral paper is 255, 128, 128.
    const TBytes paper = labCoded ? TBytes{255, 128, 128} : TBytes{255, 255, 255};
    const TBytes ink = labCoded ? TBytes{0, 128, 128} : TBytes{0, 0, 0};
    const TChartGeometry geometry(810);
    QRect cells = geometry.CellRect(0, 0) | geometry.CellRect(19, 15);
    QRect title, columnLabels, rowLabels;
    int others = 0;
    for (int y = 0; y < chart.height(); ++y) {
      for (int x = 0; x < chart.width(); ++x) {
        const QPoint at(x, y);
        // The containment test comes first, which keeps both remainders free of negative operands.
        const bool inCell = cells.contains(at) && (x - 47) % 47 < 41 && (y - 94) % 47 < 41;
        const TBytes bytes = BytesAt(chart, x, y);
        if (inCell || bytes == paper) continue;
        if (bytes != ink) {
          ++others;
          continue;
        }
        // Ink is sorted by height alone. Stray ink in a gap between cells would therefore stretch
        // the row labels' box to the right and fail the check against 47.
        QRect& part = y < 58 ? title : y < 94 ? columnLabels : rowLabels;
        // Uniting with a null rectangle yields the other one, so each box starts at its first ink
        // pixel. A part without ink stays null and fails its lower bounds.
        part |= QRect(at, QSize(1, 1));
      }
    }
    EXPECT_EQ(others, 0) << labCoded;
    // The title's line starts at (47, 23) and is 27 pixels high; the column numbers' at
    // y = 94 - 27 * 8 div 6 = 58, the row letters' at x = 47 - the width of "AB".
    EXPECT_GE(title.left(), 47);
    EXPECT_LE(title.left(), 50);
    EXPECT_GE(title.top(), 23);
    EXPECT_LE(title.bottom(), 23 + 27);
    EXPECT_GE(columnLabels.top(), 58);
    EXPECT_LE(columnLabels.bottom(), 58 + 27);
    EXPECT_GE(columnLabels.left(), 47);
    // Ink has to reach the last column's cell, which starts at 752.
    EXPECT_GE(columnLabels.right(), 752);
    EXPECT_GE(rowLabels.top(), 94);
    EXPECT_LE(rowLabels.bottom(), 987 + 27);
    EXPECT_LT(rowLabels.right(), 47);
    EXPECT_GE(rowLabels.left(), 47 - 35);
  }
}

TEST_F(ColorChart, CellsHoldTheirScreenColourOrTheirLabCoding) {
  const double hue = 30 * std::numbers::pi / 180;
  const double cusp = MaxChromaAtHue(Engine.Transform.PrinterGamut, hue);
  const QImage shown = RenderColorChart(Engine, 303, 383, "Box", hue, nullptr, false).Bitmap;
  const QImage coded = RenderColorChart(Engine, 810, 1035, "Print", hue, nullptr, true).Bitmap;
  for (const auto& [row, column] : {std::pair{0, 0}, {9, 7}, {14, 15}, {19, 15}}) {
    // Row 9, column 7 gives J 47.5 and exactly half the cusp.
    const double chroma = (column + 0.5) * cusp / 15;
    const TJab color = {(row + 0.5) * 5, chroma * std::cos(hue), chroma * std::sin(hue)};
    const TRgb rgb = JabToRgb(Engine.Spaces, color);
    // The box's cell (r, i) lies at (17 + 17 i, 34 + 17 r), 14 pixels a side.
    EXPECT_EQ(BytesAt(shown, 17 + 17 * column, 34 + 17 * row), (TBytes{rgb.B, rgb.G, rgb.R}));
    // Offset 13 is the cell's last pixel each way; offset 14, checked next, is already the white
    // gap.
    EXPECT_EQ(BytesAt(shown, 17 + 17 * column + 13, 34 + 17 * row + 13),
              (TBytes{rgb.B, rgb.G, rgb.R}));
    EXPECT_EQ(BytesAt(shown, 17 + 17 * column + 14, 34 + 17 * row + 5), (TBytes{255, 255, 255}));

    const TLab lab = JabToLab(Engine.Spaces, color);
    // Rounds, holds the value within a signed byte and shifts it to 0..255, so a = -3.2 is stored
    // as 125.
    const auto opponent = [](double value) {
      return static_cast<int>(std::clamp(std::nearbyint(value), -128.0, 127.0)) + 128;
    };
    // Lightness 0..100 is stretched over 0..255: 50 gives 127.5, which goes to the even 128.
    const double lightness = std::clamp(std::nearbyint(lab.L * 255 / 100), 0.0, 255.0);
    const TBytes expected = {static_cast<int>(lightness), opponent(lab.A), opponent(lab.B)};
    EXPECT_EQ(BytesAt(coded, 47 + 47 * column + 20, 94 + 47 * row + 40), expected) << row;
  }
}

// 90 degrees on 319 pixels: x = Round(79.75) = 80; the circle has radius 7 about (80, 10).
TEST(HueStrip, TheMarkerInvertsALineAndACircleAndASecondOneErasesIt) {
  const TColorSpaces spaces;
  const QImage strip = DrawHueStrip(spaces, {319, 20});
  ASSERT_EQ(strip.size(), QSize(319, 20));
  QImage marked = strip;
  InvertHueMarker(marked, 90);
  const auto inverted = [&](int x, int y) {
    // The exclusive or flips red, green and blue and leaves alpha as it is.
    return marked.pixel(x, y) == (strip.pixel(x, y) ^ 0xFFFFFF);
  };
  EXPECT_TRUE(inverted(80, 0));
  EXPECT_TRUE(inverted(80, 10));
  EXPECT_TRUE(inverted(80, 19));
  EXPECT_TRUE(inverted(73, 10));
  EXPECT_TRUE(inverted(87, 10));
  // A pixel inverted twice has its old colour again, so the two crossings at y = 10 - 7 and 10 + 7
  // look untouched.
  EXPECT_EQ(marked.pixel(80, 3), strip.pixel(80, 3));  // line and circle cross
  EXPECT_EQ(marked.pixel(80, 17), strip.pixel(80, 17));
  EXPECT_EQ(marked.pixel(76, 10), strip.pixel(76, 10));
  EXPECT_EQ(marked.pixel(72, 10), strip.pixel(72, 10));
  EXPECT_EQ(marked.pixel(81, 0), strip.pixel(81, 0));
  InvertHueMarker(marked, 90);
  EXPECT_EQ(marked, strip);
}

}  // namespace
}  // namespace pomvex
