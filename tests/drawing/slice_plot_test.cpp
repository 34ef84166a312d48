#include "drawing/slice_plot.h"

#include <gmock/gmock.h>

#include <chrono>
#include <iostream>

#include "base/rounding.h"
#include "drawing/canvas.h"
#include "support/sandbox.h"
#include "support/timing.h"

namespace pomvex {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kGrey = 0xFFC0C0C0;
constexpr QRgb kNavy = 0xFF000080, kYellow = 0xFFFFFF00;
constexpr QRgb kBlue = 0xFF0000FF, kGreen = 0xFF008000;

class SlicePlot : public testing::Test {
 protected:
  SlicePlot() { BuildAdjustedSourceGamut(Engine.Transform); }

  void SetAnchors(THueParam param, double value) {
    for (TGmaHue& anchor : Engine.Transform.CurrentGma.Hues) anchor.Params[param] = value;
  }

  QImage Plot(double hue) {
    QImage plot = NewCanvas(kSlicePlotSize, Qt::white);
    QPainter painter(&plot);
    DrawSlicePlot(painter, Engine, hue);
    return plot;
  }

  const test::TSandbox Sandbox;
  TColorEngine Engine{Sandbox.Path()};
};

// TARGET 0.16 and spread 0.26 put the focal lightness at 58 (y 84), the band from J 45 (y 110)
// to 71 (y 58) and the knee at C 63. With black at J 10 the knee lines run from (0, 180) to
// (252, -12) and from (0, 0) to (252, 168).
TEST_F(SlicePlot, ShowsTheFocalBandOrTheKneeLinesByMethod) {
  SetAnchors(kTarget, 0.16);
  SetAnchors(kTargetSpread, 0.26);
  Engine.Transform.PrinterBlackJ = 10;
  for (const int method : {0, 1}) {
    Engine.Transform.CurrentGma.Method = method;
    const QImage plot = Plot(Radians(40));
    const bool knee = method == 1;
    EXPECT_EQ(plot.pixel(399, 84), kBlack) << method;
    EXPECT_EQ(plot.pixel(3, 82), kBlack) << "circle at the J axis";
    EXPECT_EQ(plot.pixel(399, 90), knee ? kWhite : kYellow) << method;
    EXPECT_EQ(plot.pixel(399, 58), knee ? kWhite : kNavy) << method;
    EXPECT_EQ(plot.pixel(399, 110), knee ? kWhite : kNavy) << method;
    EXPECT_EQ(plot.pixel(399, 57), kWhite) << method;
    EXPECT_EQ(plot.pixel(399, 111), kWhite) << method;
    EXPECT_EQ(plot.pixel(243, 162), knee ? kBlack : kWhite) << "line from white, " << method;
    EXPECT_EQ(plot.pixel(231, 4), knee ? kBlack : kWhite) << "line from black, " << method;
    EXPECT_EQ(plot.pixel(126, 88), knee ? kBlack : kYellow) << "knee circle, " << method;
    // The circles are filled white over the focal line.
    EXPECT_EQ(plot.pixel(2, 84), kWhite) << "inside the circle at the J axis, " << method;
    EXPECT_EQ(plot.pixel(124, 84), knee ? kWhite : kBlack) << "inside the knee circle, " << method;
  }
}

// On a black plot: the picked colour's circle is left unfilled, and the small circle where the
// mapping takes it is filled white.
TEST_F(SlicePlot, ThePickedColoursCircleIsUnfilledAndTheMappedOnesFilledWhite) {
  QImage plot = NewCanvas(kSlicePlotSize, Qt::black);
  QPainter painter(&plot);
  MarkPickedColor(painter, Engine, {40, 160, 90});
  painter.end();
  int white = 0;
  for (int y = 0; y < plot.height(); ++y) {
    for (int x = 0; x < plot.width(); ++x) white += plot.pixel(x, y) == kWhite;
  }
  EXPECT_GT(white, 0);
  EXPECT_LE(white, 25);  // the 9-pixel circle filled would add some 40
}

// Without the adjustment the grid is every 20 pixels both ways; with it, the lines bend.
TEST_F(SlicePlot, TheAdjustmentGridIsASquareLatticeOnlyWithoutTheAdjustment) {
  const auto grid = [this] {
    QImage plot = NewCanvas(kSlicePlotSize, Qt::white);
    QPainter painter(&plot);
    DrawAdjustmentGrid(painter, Engine, Radians(100));
    return plot;
  };
  const auto isLattice = [](const QImage& plot) {
    for (int y = 0; y < plot.height(); ++y) {
      for (int x = 0; x < plot.width(); ++x) {
        if (plot.pixel(x, y) != (x % 20 == 0 || y % 20 == 0 ? kGrey : kWhite)) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(isLattice(grid()));
  Engine.Transform.GmaReadFlag = true;
  EXPECT_FALSE(isLattice(grid()));
}

// Every segment of row e lies at J 5 e, at the centre hue of its sector, with the chroma that
// `chroma` gives for the sector and the row.
template <typename TChroma>
void FillBoundary(TGamutBoundary& boundary, TChroma chroma) {
  for (int h = 0; h < kSegments; ++h) {
    const double hue = (h + 0.5) * kSectorWidth;
    for (int e = 0; e < kSegments; ++e) {
      const double c = e == 0 || e == kSegments - 1 ? 0 : chroma(h, e);
      boundary[h][e].SetPoint(AtHue({5.0 * e, c}, hue));
      boundary[h][e].Count = 1;
    }
  }
}

// The slice at the centre of sector 3, with HUE SHIFT turning it by two sectors. The printer's
// rows reach C 40 (x 80) in sector 5 and C 20 (x 40) elsewhere. The adjusted source's rows reach
// C 8 e up to row 14 (C 112 at J 70: x 224, y 60), row 15 as far (J 75, y 50), then fall by 18 a
// row. TARGET 0.2 and SPREAD 0.1 keep the focal lightness within J 55..65, so for the cusp it is
// 65: the dotted line runs from (0, 70) to (224, 60), the navy one from (0, 60) to (224, 60).
TEST_F(SlicePlot, DrawsThePrinterAtTheShiftedHueTheSourceAndItsCusp) {
  const double hue = 3.5 * kSectorWidth;
  SetAnchors(kHueShift, 2 * kSectorWidth / Radians(50));
  SetAnchors(kTarget, 0.2);
  SetAnchors(kTargetSpread, 0.1);
  TGamutTransform& transform = Engine.Transform;
  FillBoundary(transform.PrinterGamut, [](int h, int) { return h == 5 ? 40 : 20; });
  FillBoundary(transform.AdjustedSourceGamut, [](int, int e) {
    return e <= 14 ? 8.0 * e : e == 15 ? 112.0 : 112.0 - 18 * (e - 14);
  });
  transform.PrinterBlackJ = 10;
  transform.AdjustedSourceBlackJ = 0;
  const QImage plot = Plot(hue);

  EXPECT_EQ(plot.pixel(80, 100), kBlue);
  EXPECT_EQ(plot.pixel(80, 30), kBlue);
  EXPECT_EQ(plot.pixel(40, 100), kGrey) << "the printer at the unshifted hue";
  EXPECT_EQ(plot.pixel(56, 165), kGreen) << "between rows 3 and 4";
  EXPECT_EQ(plot.pixel(224, 55), kGreen) << "between rows 14 and 15";
  EXPECT_EQ(plot.pixel(188, 45), kGreen) << "between rows 15 and 16";
  EXPECT_EQ(plot.pixel(150, 60), kNavy) << "to the first of the two widest rows";
  EXPECT_EQ(plot.pixel(150, 50), kWhite);

  // Dotted: about every third pixel of the line from (0, 70) is blue, and the rest stay as they
  // were.
  int blue = 0, columns = 0;
  for (int x = 40; x <= 185; ++x) {
    if (x % 20 == 0 || x == 80) continue;
    const int y = Round(70 - 10.0 * x / 224);
    bool onLine = false, other = false;
    for (int dy = -1; dy <= 1; ++dy) {
      onLine |= plot.pixel(x, y + dy) == kBlue;
      other |= plot.pixel(x, y + dy) != kWhite && plot.pixel(x, y + dy) != kBlue;
    }
    EXPECT_FALSE(other) << x;
    blue += onLine;
    ++columns;
  }
  EXPECT_GT(blue, columns / 5);
  EXPECT_LT(blue, columns * 3 / 4);
}

TEST_F(SlicePlot, BoundaryBarsRunFromDarkToLightAndNeverOutnumberThePixels) {
  const double hue = Radians(200);
  EXPECT_TRUE(BoundaryBars(Engine, hue, 0, 353).empty());
  EXPECT_TRUE(BoundaryBars(Engine, hue, -7, 353).empty());

  // One bar points from J 50 straight out at the hue.
  const std::vector<TBoundaryBar> one = BoundaryBars(Engine, hue, 1, 353);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Left, 0);
  EXPECT_EQ(one[0].Right, 353);
  EXPECT_NEAR(RgbToJab(Engine.Spaces, one[0].Unmapped).J, 50, 1);

  // b W div n for W 353 and n 5.
  const std::vector<TBoundaryBar> five = BoundaryBars(Engine, hue, 5, 353);
  ASSERT_EQ(five.size(), 5u);
  const int lefts[] = {0, 70, 141, 211, 282};
  for (int b = 0; b < 5; ++b) {
    EXPECT_EQ(five[b].Left, lefts[b]);
    EXPECT_EQ(five[b].Right, b < 4 ? lefts[b + 1] : 353);
    if (b > 0) {
      EXPECT_GT(RgbToJab(Engine.Spaces, five[b].Unmapped).J,
                RgbToJab(Engine.Spaces, five[b - 1].Unmapped).J);
    }
  }

  for (const int count : {354, 100000, 2147483647}) {
    const std::vector<TBoundaryBar> many = BoundaryBars(Engine, hue, count, 353);
    ASSERT_EQ(many.size(), 353u) << count;
    EXPECT_EQ(many.back().Right, 353) << count;
  }
}

// J 50 at C 199 is far beyond the monitor, grey at C 0 is not.
TEST_F(SlicePlot, TheRgbSliceIsWhiteOutsideTheMonitorAndKeepsTheLinesUnlessItCovers) {
  const double hue = Radians(300);
  const TRgb grey = JabToRgb(Engine.Spaces, {50, 0, 0});
  QImage covered = NewCanvas(kSlicePlotSize, Qt::black);
  const auto started = test::TThreadClock::now();
  DrawRgbSlice(covered, Engine, hue, false, true);
  const auto took = test::TThreadClock::now() - started;
  EXPECT_EQ(covered.pixel(398, 100), kWhite);
  EXPECT_EQ(covered.pixel(399, 101), kWhite);
  EXPECT_EQ(ColorAt(covered, 1, 101), grey);
  if (test::kTimesCount) {
    EXPECT_LT(took, std::chrono::milliseconds(200));
  }
  std::cout << "RGB slice: " << std::chrono::duration_cast<std::chrono::microseconds>(took).count()
            << " us\n";

  QImage lined = NewCanvas(kSlicePlotSize, Qt::white);
  QPainter(&lined).fillRect(0, 100, 400, 1, Qt::black);
  DrawRgbSlice(lined, Engine, hue, false, false);
  EXPECT_EQ(lined.pixel(0, 100), kBlack);
  EXPECT_EQ(ColorAt(lined, 0, 101), grey);
  EXPECT_EQ(lined.pixel(398, 100), kBlack);
  EXPECT_EQ(lined.pixel(398, 101), kWhite);

  QImage mapped = NewCanvas(kSlicePlotSize, Qt::white);
  const auto mappedStart = test::TThreadClock::now();
  DrawRgbSlice(mapped, Engine, hue, true, true);
  const auto mappedTook = test::TThreadClock::now() - mappedStart;
  EXPECT_EQ(ColorAt(mapped, 60, 60),
            MappedDisplayColor(Engine, {70, 30 * std::cos(hue), 30 * std::sin(hue)}));
  if (test::kTimesCount) {
    EXPECT_LT(mappedTook, std::chrono::milliseconds(200));
  }
  std::cout << "mapped RGB slice: "
            << std::chrono::duration_cast<std::chrono::microseconds>(mappedTook).count() << " us\n";
}

}  // namespace
}  // namespace pomvex
