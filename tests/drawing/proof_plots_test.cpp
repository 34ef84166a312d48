/*
 * Checks the proofing pictures: patch grids, the anchor strip, the hue shift sweep with its
 * marker, and the slice through both gamuts at one hue. Most tests draw on a green canvas, so a
 * spot left unpainted shows up, and compare pixels with colours mapped through the same engine.
 * Those mapped colours depend on the current hue settings, so the order in which a test draws,
 * checks and changes them matters. The slice tests replace the profile's gamuts with spheres,
 * which makes every outline easy to place.
 */
#include <gmock/gmock.h>

#include <QGuiApplication>

#include "base/angles.h"
#include "base/rounding.h"
#include "drawing/canvas.h"
#include "drawing/proof_plots.h"
#include "support/sample_job.h"
#include "support/sandbox.h"

namespace pomvex {
namespace {

// Packs a colour into the opaque form that QImage::pixel returns.
QRgb RgbOf(TRgb color) { return qRgb(color.R, color.G, color.B); }

class ProofPlots : public testing::Test {
 protected:
  ProofPlots() { LoadProfile(Engine, test::WriteSampleProfile(Sandbox), true); }

  template <class TDraw>
  QImage Draw(QSize size, TDraw draw) {
    QImage image = NewCanvas(size, Qt::green);
    QPainter painter(&image);
    draw(painter, size);
    return image;
  }
  // Follows the engine's current settings, so its result changes when a test edits Hues.
  TRgb Mapped(TRgb color) const {
    return MappedDisplayColor(Engine, RgbToJab(Engine.Spaces, color));
  }

  test::TSandbox Sandbox;
  TColorEngine Engine{Sandbox.Path()};
  // Points into Engine, so it has to be declared after it; writing through it changes what the
  // engine maps with.
  TGmaHue* Hues = Engine.Transform.CurrentGma.Hues;
};

// c · W div n by r · H div n: 113 / 4 = 28.25, 113 / 15 = 7.53.
TEST(PatchGridCells, SplitTheBoxByWholeDivisions) {
  // The column edges fall at 0, 28, 56, 84 and 113, so the last column and row take the spare
  // pixel and are 29 wide.
  const std::vector<QRect> four = PatchGridCells({113, 113}, 4);
  ASSERT_EQ(four.size(), 16U);
  EXPECT_EQ(four[0], QRect(0, 0, 28, 28));
  EXPECT_EQ(four[5], QRect(28, 28, 28, 28));
  EXPECT_EQ(four[7], QRect(84, 28, 29, 28));
  EXPECT_EQ(four[15], QRect(84, 84, 29, 29));
  const std::vector<QRect> fifteen = PatchGridCells({113, 90}, 15);
  EXPECT_EQ(fifteen[1], QRect(7, 0, 8, 6));  // 7 .. 226 div 15 = 15
  EXPECT_EQ(fifteen[224], QRect(105, 84, 8, 6));
  for (const int n : {2, 3, 7, 15}) {
    // Cells share their edges, so their areas have to add up to the whole box whatever the
    // remainder.
    int area = 0;
    for (const QRect& cell : PatchGridCells({113, 90}, n)) area += cell.width() * cell.height();
    EXPECT_EQ(area, 113 * 90) << n;
  }
  // A count of 0 gives no cells and never reaches the division.
  EXPECT_TRUE(PatchGridCells({113, 113}, 0).empty());
}

TEST(PatchGrid, FillsEachCellWithItsColour) {
  // Four colours make a grid of 2 x 2, filled row by row, with the split at 113 div 2 = 56.
  const std::vector<TRgb> colors = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};
  QImage grid = NewCanvas({113, 113}, Qt::green);
  QPainter painter(&grid);
  DrawPatchGrid(painter, grid.size(), colors);
  EXPECT_EQ(grid.pixel(55, 55), qRgb(10, 0, 0));
  EXPECT_EQ(grid.pixel(56, 0), qRgb(20, 0, 0));
  EXPECT_EQ(grid.pixel(0, 56), qRgb(30, 0, 0));
  EXPECT_EQ(grid.pixel(112, 112), qRgb(40, 0, 0));
}

// Elevation (k + 0.5) pi / n^2 - pi/2 on the monitor gamut's edge: the cells run from dark to
// light, and the middle one of 15 x 15 (k = 112, elevation 0) is the most colourful.
TEST_F(ProofPlots, TheGridsWalkTheMonitorGamutsEdgeFromDarkToLight) {
  // The grid takes its hue in whole degrees.
  const int red = Round(Degrees(JabToPolar(RgbToJab(Engine.Spaces, {255, 0, 0})).Hue));
  const TPatchGridColors grid = PatchGridColors(Engine, red, 15);
  ASSERT_EQ(grid.Originals.size(), 225U);
  ASSERT_EQ(grid.Reproductions.size(), 225U);
  const auto sum = [](TRgb c) { return c.R + c.G + c.B; };
  // The gap between the largest and smallest channel serves as a measure of colourfulness; it is 0
  // for a grey.
  const auto spread = [](TRgb c) { return std::max({c.R, c.G, c.B}) - std::min({c.R, c.G, c.B}); };
  EXPECT_LT(sum(grid.Originals[0]), 60);
  EXPECT_GT(sum(grid.Originals[224]), 3 * 230);
  // Twenty cells are 16 degrees of elevation, since 225 cells share 180.
  for (int k = 20; k < 225; k += 20) {
    EXPECT_LT(sum(grid.Originals[k - 20]), sum(grid.Originals[k])) << k;
  }
  const TRgb middle = grid.Originals[112];
  EXPECT_GT(middle.R, 200);
  EXPECT_GT(spread(middle), 150);
  EXPECT_GT(spread(middle), spread(grid.Originals[20]));
  EXPECT_NE(grid.Reproductions[112], middle);
  EXPECT_TRUE(PatchGridColors(Engine, red, 0).Originals.empty());
}

TEST(AnchorAtX, TwelveCellsOfTheWidth) {
  // The cell is x * 12 div width: 8 gives 96 div 100 = 0 and 9 gives 108 div 100 = 1. Positions
  // outside the strip are held to the first or last anchor.
  const std::array<std::array<int, 2>, 7> cases = {
      {{0, 0}, {8, 0}, {9, 1}, {50, 6}, {99, 11}, {-5, 0}, {100, 11}}};
  for (const auto& [x, anchor] : cases) EXPECT_EQ(AnchorAtX(x, 100), anchor) << x;
  // A width of 0 yields anchor 0.
  EXPECT_EQ(AnchorAtX(5, 0), 0);
}

// 302 wide: cell 1 spans 25 .. 49, cell 2 50 .. 74.
TEST_F(ProofPlots, TheAnchorStripFramesTheSelectedCellTwice) {
  const QImage own = Draw({302, 20}, [&](QPainter& painter, QSize size) {
    DrawAnchorStrip(painter, size, Engine, 1, false);
  });
  EXPECT_EQ(own.pixel(24, 10), qRgb(255, 0, 128));  // Maroon
  // Opposite corners of the outer frame, then of the inner one a pixel further in; the cell's own
  // colour starts at (27, 2).
  for (const QPoint frame : {QPoint(25, 0), QPoint(49, 19), QPoint(26, 1), QPoint(48, 18)}) {
    EXPECT_EQ(own.pixel(frame), qRgb(0, 0, 0)) << frame.x() << "," << frame.y();
  }
  EXPECT_EQ(own.pixel(27, 2), qRgb(255, 0, 0));
  EXPECT_EQ(own.pixel(50, 0), qRgb(255, 128, 0));
  EXPECT_EQ(own.pixel(301, 19), qRgb(255, 0, 255));

  const QImage mapped = Draw({302, 20}, [&](QPainter& painter, QSize size) {
    DrawAnchorStrip(painter, size, Engine, 1, true);
  });
  // In the mapped strip the corner of the selected cell already shows its colour: no frame is
  // drawn there.
  EXPECT_EQ(mapped.pixel(25, 0), RgbOf(Mapped({255, 0, 0})));
  EXPECT_EQ(mapped.pixel(301, 19), RgbOf(Mapped({255, 0, 255})));
  // Shows that the mapping really alters this colour, so the two strips can be told apart.
  EXPECT_NE(mapped.pixel(301, 19), own.pixel(301, 19));
}

// Column x of 101 shows hue shift 2x / 101 - 1; the middle column 50 is black.
TEST_F(ProofPlots, TheSweepShowsEveryHueShiftAndLeavesTheAnchorsOwn) {
  // A value the sweep has to put back after trying its own shifts.
  Hues[1].Params[kHueShift] = 0.3;
  const QImage sweep = Draw({101, 12}, [&](QPainter& painter, QSize size) {
    DrawHueShiftSweep(painter, size, Engine, 1);
  });
  // Has to come before the helper below is called, because that overwrites the same parameter.
  EXPECT_EQ(Hues[1].Params[kHueShift], 0.3);
  const auto at = [&](double shift) {
    Hues[1].Params[kHueShift] = shift;
    return RgbOf(Mapped({255, 0, 0}));
  };
  EXPECT_EQ(sweep.pixel(0, 0), at(-1));
  // The last column shows 200 / 101 - 1, about 0.98; a shift of 1 is not reached.
  EXPECT_EQ(sweep.pixel(100, 11), at(2.0 * 100 / 101 - 1));
  EXPECT_EQ(sweep.pixel(76, 5), at(2.0 * 76 / 101 - 1));
  EXPECT_EQ(sweep.pixel(50, 5), qRgb(0, 0, 0));
  EXPECT_NE(sweep.pixel(0, 0), sweep.pixel(100, 0));

  // With no anchor selected nothing is painted and the canvas stays green.
  const QImage none = Draw({101, 12}, [&](QPainter& painter, QSize size) {
    DrawHueShiftSweep(painter, size, Engine, -1);
  });
  EXPECT_EQ(none.pixel(50, 5), qRgb(0, 255, 0));
}

// x = (position + 100) · width of the sweep div 200; the line ends 3 pixels above the bottom, the
// dot covers x - 2 .. x + 2 by height - 6 .. height - 2.
class HueShiftMarker : public testing::Test {
 protected:
  // The text needs the fonts of a GUI application, though nothing is shown.
  HueShiftMarker() {
    // Qt allows one application object at a time, so an existing one is used as it is.
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application = std::make_unique<QGuiApplication>(Count, Words);
  }

  static inline char Name[] = "test";
  static inline char* Words[] = {Name, nullptr};
  static inline int Count = 1;
  std::unique_ptr<QGuiApplication> Application;
};

TEST_F(HueShiftMarker, StandsUnderTheSweepAtBothEnds) {
  const QColor background(212, 208, 200);
  const QRgb back = background.rgb();
  const auto draw = [&](int position) {
    QImage marker = NewCanvas({240, 24}, Qt::green);
    QPainter painter(&marker);
    DrawHueShiftMarker(painter, marker.size(), 201, position, background);
    return marker;
  };
  // Pairs of position and x: -99 gives 201 div 200 = 1, and 0 gives 20100 div 200 = 100.
  const std::array<std::array<int, 2>, 4> cases = {{{-100, 0}, {100, 201}, {-99, 1}, {0, 100}}};
  for (const auto& [position, x] : cases) {
    const QImage marker = draw(position);
    EXPECT_EQ(marker.pixel(x, 0), qRgb(0, 0, 0)) << position;
    EXPECT_EQ(marker.pixel(x, 20), qRgb(0, 0, 0)) << position;  // line to 20, dot 18 .. 22
    EXPECT_EQ(marker.pixel(x, 23), back) << position;
    // The dot reaches two pixels to the side and no further, while higher up the line is a single
    // pixel wide.
    EXPECT_EQ(marker.pixel(x + 2, 20), qRgb(0, 0, 0)) << position;
    EXPECT_EQ(marker.pixel(x + 3, 20), back) << position;
    EXPECT_EQ(marker.pixel(x + 1, 2), back) << position;
    // Counts the pixels that differ from the background, so the text's presence is tested but not
    // its shape. The bound of 240 matters at x = 201, where 40 columns would run past the image.
    int text = 0;
    for (int y = 4; y < 24; ++y) {
      for (int tx = x + 6; tx < std::min(x + 40, 240); ++tx) text += marker.pixel(tx, y) != back;
      // Three columns between dot and text have to stay clear.
      for (int tx = x + 3; tx < x + 6; ++tx) EXPECT_EQ(marker.pixel(tx, y), back) << position;
    }
    EXPECT_GT(text, 10) << position;
  }
  EXPECT_EQ(draw(0).pixel(99, 0), back);
}

// Spheres about mid grey: the monitor's radius 40, the printer's 20 from its black at J 30. In a
// 400 x 100 plot half = 200 and the row at J 50 meets the monitor at x = 200 ± 40 and the printer
// at 200 ± 20.
class HueSlicePlot : public ProofPlots {
 protected:
  // The base fixture has already loaded the profile; these values replace its gamuts. The adjusted
  // source gamut is built last, when both boundaries and the black are in place.
  HueSlicePlot() {
    ResetBoundary(Engine.Transform.MonitorGamut, 40);
    ResetBoundary(Engine.Transform.PrinterGamut, 20);
    Engine.Transform.PrinterBlackJ = 30;
    BuildAdjustedSourceGamut(Engine.Transform);
  }
  QImage Render(TRgb current, bool colorize, int hueDegrees = 30) {
    // 1, 2, 3 stands for the reproduction's colour; it occurs nowhere else in the plot, so its dot
    // can be recognised.
    const TSlicePlotColors colors = {current, {1, 2, 3}};
    // At 400 x 100 one pixel is one unit of chroma across and one unit of J down, so (230, 45) is
    // chroma 30 at J 55.
    return RenderHueSlicePlot(Engine, {400, 100}, colors, hueDegrees, colorize);
  }
};

TEST_F(HueSlicePlot, FillsBothGamutsOnBothSidesOfTheAxis) {
  const QImage plot = Render({128, 128, 128}, false);
  // About 30 units from mid grey: outside the printer's 20, inside the monitor's 40. The points at
  // 210 and 190 are about 11 away and lie in both.
  EXPECT_EQ(plot.pixel(230, 45), qRgb(253, 253, 253));
  EXPECT_EQ(plot.pixel(170, 45), qRgb(253, 253, 253));
  EXPECT_EQ(plot.pixel(210, 45), qRgb(252, 252, 252));
  EXPECT_EQ(plot.pixel(190, 45), qRgb(252, 252, 252));
  EXPECT_EQ(plot.pixel(240, 50), qRgb(0, 0, 0));  // the monitor's outline
  EXPECT_EQ(plot.pixel(160, 50), qRgb(0, 0, 0));
  EXPECT_EQ(plot.pixel(220, 50), qRgb(0, 0, 128));  // the printer's
  EXPECT_EQ(plot.pixel(250, 45), qRgb(255, 255, 255));
  // Silver lines at y = i · 99 div 10 and x = i · 20; the axis black.
  EXPECT_EQ(plot.pixel(10, 9), qRgb(192, 192, 192));
  // On the vertical line x = 19 * 20, between the horizontal ones at 29 and 39.
  EXPECT_EQ(plot.pixel(380, 31), qRgb(192, 192, 192));
  EXPECT_EQ(plot.pixel(20, 35), qRgb(192, 192, 192));
  EXPECT_EQ(plot.pixel(380, 35), qRgb(192, 192, 192));
  EXPECT_EQ(plot.pixel(10, 35), qRgb(255, 255, 255));
  EXPECT_EQ(plot.pixel(200, 99), qRgb(0, 0, 0));
  EXPECT_EQ(plot.pixel(200, 3), qRgb(0, 0, 0));
  // An empty size gives a null image.
  EXPECT_TRUE(RenderHueSlicePlot(Engine, {0, 100}, {}, 0, true).isNull());
}

// J = 100 - 100 y / H, C = (x - half) · 200 / half at the selected hue; the left half is the
// opposite hue.
TEST_F(HueSlicePlot, ColoursTheInsidesAtTheSelectedHue) {
  const QImage plot = Render({128, 128, 128}, true, 30);
  const auto colour = [&](double j, double c) {
    return JabToRgb(Engine.Spaces, {j, c * std::cos(Radians(30)), c * std::sin(Radians(30))});
  };
  EXPECT_EQ(plot.pixel(210, 45), RgbOf(colour(55, 10)));
  // Left of the axis the chroma counts as negative, which turns the colour to the opposite hue.
  EXPECT_EQ(plot.pixel(185, 40), RgbOf(colour(60, -15)));
  const TRgb light = colour(55, 30);
  // Where only the monitor reaches, the colour is mixed as three parts to one part white.
  EXPECT_EQ(plot.pixel(230, 45),
            qRgb((3 * light.R + 255) / 4, (3 * light.G + 255) / 4, (3 * light.B + 255) / 4));
  EXPECT_EQ(plot.pixel(240, 50), qRgb(0, 0, 0));
  EXPECT_EQ(plot.pixel(10, 9), qRgb(192, 192, 192));
  EXPECT_EQ(plot.pixel(250, 45), qRgb(255, 255, 255));
}

// The picked colour's 5 x 5 dot at (x0, y0), the reproduction's 7 x 7 dot at (x1, y1), and the line
// between them, which leaves out its last point.
TEST_F(HueSlicePlot, MarksTheColourAndWhereTheMappingTakesIt) {
  const TRgb red = {255, 0, 0};
  const TJab source = RgbToJab(Engine.Spaces, red);
  const TJab mapped = ApplyGma(Engine.Transform, source);
  const auto place = [](const TJab& c) {
    return QPoint(200 + Round(200 * c.Chroma() / 200), 100 - Round(100 * c.J / 100));
  };
  const QPoint x0 = place(source);
  const QPoint x1 = place(mapped);
  // The dots reach 2 and 3 pixels from their centres, so this distance keeps them from covering
  // each other's test points.
  ASSERT_GT(x0.x() - x1.x(), 10);
  const QImage plot = Render(red, false);
  // The connecting line starts here and covers the dot's centre. It runs left, so the pixel to the
  // right still shows the fill.
  EXPECT_EQ(plot.pixel(x0), qRgb(0, 0, 0));
  EXPECT_EQ(plot.pixel(x0 + QPoint(1, 0)), qRgb(255, 0, 0));
  EXPECT_EQ(plot.pixel(x0 + QPoint(2, 0)), qRgb(0, 0, 0));
  EXPECT_EQ(plot.pixel(x0 + QPoint(3, 0)), qRgb(255, 255, 255));
  // The line stops one point short, so this centre keeps its colour.
  EXPECT_EQ(plot.pixel(x1), qRgb(1, 2, 3));
  EXPECT_EQ(plot.pixel(x1 - QPoint(2, 0)), qRgb(1, 2, 3));
  EXPECT_EQ(plot.pixel(x1 - QPoint(3, 0)), qRgb(0, 0, 0));
  EXPECT_EQ(plot.pixel(x1 - QPoint(0, 3)), qRgb(0, 0, 0));
}

TEST_F(ProofPlots, TheSliceHueRunsFromZeroTo360) {
  for (const TRgb color : {TRgb{255, 0, 0}, TRgb{0, 0, 255}, TRgb{0, 255, 255}}) {
    const double hue = JabToPolar(RgbToJab(Engine.Spaces, color)).Hue;
    // A negative hue is raised by a full turn before it is turned into degrees.
    EXPECT_DOUBLE_EQ(SlicePlotHueDegrees(Engine, color), Degrees(hue < 0 ? hue + 2 * kPi : hue));
  }
  // Blue has to land in the half that a signed angle would give as negative.
  EXPECT_GT(SlicePlotHueDegrees(Engine, {0, 0, 255}), 180);
}

}  // namespace
}  // namespace pomvex
