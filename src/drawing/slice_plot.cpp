/*
 * Plots one hue at two pixels per unit of chroma and lightness, the scale SlicePoint sets and the
 * probe code inverts. DrawSlicePlot lays the picture down in layers, each painted over the one
 * before, and reads the mapping and both gamut outlines from the engine's transform. The marking
 * functions then draw over that picture, while DrawRgbSlice works on the finished image's pixels
 * and can spare its lines. The painter's pen and brush are changed and not restored, so each
 * function sets what it needs. BoundaryBars draws nothing and returns columns with their colours.
 */
#include "drawing/slice_plot.h"

#include <algorithm>
#include <cstdint>

#include "base/rounding.h"
#include "color/boundary_queries.h"

namespace pomvex {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kGridGrey(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kPrinterBlue(0, 0, 255);
const QColor kSourceGreen(0, 128, 0);
constexpr QRgb kWhitePixel = 0xFFFFFFFF;

// An ellipse given by its corners as the plots state them: the right and bottom ones lie outside.
void DrawEllipseCorners(QPainter& painter, int left, int top, int right, int bottom) {
  // Without smoothing, a one-pixel pen covers one column and row more than the size given, hence
  // the -1. A circle with 4 before and 5 after covers x - 4 to x + 4, nine pixels centred on x;
  // with 3 and 3 it covers six.
  painter.drawEllipse(left, top, right - left - 1, bottom - top - 1);
}

// From `before` pixels left of and above the centre to `after` pixels right of and below it.
void DrawCircleAt(QPainter& painter, QPoint at, int before, int after) {
  DrawEllipseCorners(painter, at.x() - before, at.y() - before, at.x() + after, at.y() + after);
}

// The mapping's parameters at one hue, in the plot's units; ShiftedHue is in radians.
struct TSliceParams {
  double ShiftedHue;
  double Centre;  // the focal lightness
  double Knee;    // the chroma of the cusp clip's knee
  double Low, High;
};

// A target of 0 puts the centre at lightness 50. A spread of 0.4 then gives a band from 30 to 70
// and, from the same parameter, a knee at chroma 70. The band is held within 1 to 99, the centre
// is not.
TSliceParams SliceParams(const TGamutMapping& gma, double hue) {
  const double shift = HueParam(gma, kHueShift, hue);
  const double spread = HueParam(gma, kTargetSpread, hue);
  const double centre = 50 + 50 * HueParam(gma, kTarget, hue);
  return {hue + Radians(50) * shift, centre, 50 + 50 * spread, std::max(1.0, centre - 50 * spread),
          std::min(99.0, centre + 50 * spread)};
}

void DrawFocalBand(QPainter& painter, const TSliceParams& slice) {
  const int width = kSlicePlotSize.width();
  // High gives the upper edge because y falls as lightness rises: a band from 30 to 70 fills from
  // y = 60 to 140.
  const int top = SlicePoint(0, slice.High).y();
  const int bottom = SlicePoint(0, slice.Low).y();
  painter.fillRect(0, top, width, bottom - top, QColor(255, 255, 0));
  painter.setPen(kNavy);
  painter.drawLine(0, top, width, top);
  painter.drawLine(0, bottom, width, bottom);
}

// From black and from white through the knee, on to twice the distance.
void DrawKneeLines(QPainter& painter, const TSliceParams& slice, double blackJ) {
  const int height = kSlicePlotSize.height();
  DrawCircleAt(painter, SlicePoint(slice.Knee, slice.Centre), 4, 5);
  // Doubling the distance from (0, blackJ) to the knee gives chroma 2 Knee, so x = 4 Knee. With
  // black at 10 and the centre at 50 the line ends at lightness 90, y = 20.
  painter.drawLine(
      SlicePoint(0, blackJ),
      {Round(4 * slice.Knee), height - Round(2 * (2 * (slice.Centre - blackJ) + blackJ))});
  // Here x is rounded before it is doubled, so it can differ by a pixel from the end of the black
  // line: a knee of 50.2 gives 200 here and 201 there.
  painter.drawLine(SlicePoint(0, 100), {2 * Round(2 * slice.Knee),
                                        height - Round(2 * (2 * (slice.Centre - 100) + 100))});
}

// Lightness comes first in TLightnessChroma but second in SlicePoint's arguments.
TLightnessChroma RowPoint(const TGamutBoundary& boundary, int row, double hue) {
  const TJab point = BoundaryPointAtHue(boundary, row, hue);
  return {point.J, point.Chroma()};
}

// The outline of a gamut at one hue, from its black up the rows to white. Answers the cusp.
TLightnessChroma DrawGamutSlice(QPainter& painter, const TGamutBoundary& boundary, double blackJ,
                                double hue) {
  // Stays at mid-lightness on the grey axis if no row has any chroma. Of rows with equal chroma
  // the first wins.
  TLightnessChroma cusp = {50, 0};
  QPolygon outline = {SlicePoint(0, blackJ)};
  for (int row = 0; row < kSegments; ++row) {
    const TLightnessChroma point = RowPoint(boundary, row, hue);
    if (point.C > cusp.C) cusp = point;
    outline << SlicePoint(point.C, point.J);
  }
  outline << SlicePoint(0, 100);
  // A polyline is not filled, so the white brush set for the circles does not hide the grid inside
  // the outline.
  painter.drawPolyline(outline);
  return cusp;
}

TLightnessChroma Adjusted(const TGamutTransform& transform, double lightness, double chroma,
                          double hue) {
  return AdjustLightnessChroma(transform, {lightness, chroma}, hue);
}

}  // namespace

// Chroma 30 at lightness 75 lands on (60, 50). Lightness 0 gives y = 200, one row below the
// picture.
QPoint SlicePoint(double chroma, double lightness) {
  return {Round(2 * chroma), kSlicePlotSize.height() - Round(2 * lightness)};
}

void DrawSlicePlot(QPainter& painter, const TColorEngine& engine, double hue) {
  const TGamutTransform& transform = engine.Transform;
  const TSliceParams slice = SliceParams(transform.CurrentGma, hue);
  const bool cuspClip = transform.CurrentGma.Method == kCuspClipMethod;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.fillRect(QRect({0, 0}, kSlicePlotSize), Qt::white);
  // The band is an opaque fill, so it has to come before the grid.
  if (!cuspClip) DrawFocalBand(painter, slice);
  DrawAdjustmentGrid(painter, engine, hue);

  // Circles are filled white from here on.
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  const int focalY = SlicePoint(0, slice.Centre).y();
  painter.drawLine(0, focalY, kSlicePlotSize.width(), focalY);
  DrawEllipseCorners(painter, -4, focalY - 4, 5, focalY + 5);
  if (cuspClip) DrawKneeLines(painter, slice, transform.PrinterBlackJ);

  painter.setPen(kPrinterBlue);
  // The printer's gamut is cut at the shifted hue and the source's at the unshifted one, so the
  // two outlines share the plot but not the hue when there is a shift.
  DrawGamutSlice(painter, transform.PrinterGamut, transform.PrinterBlackJ, slice.ShiftedHue);
  painter.setPen(kSourceGreen);
  const TLightnessChroma cusp =
      DrawGamutSlice(painter, transform.AdjustedSourceGamut, transform.AdjustedSourceBlackJ, hue);

  const QPoint cuspPoint = SlicePoint(cusp.C, cusp.J);
  // Two lines meet at the source cusp: the dotted one from the focal lightness for that cusp, the
  // solid one level from the cusp's own lightness.
  const double focal = FocalLightness(transform.CurrentGma, hue, cusp.J);
  painter.setPen(QPen(kPrinterBlue, 1, Qt::DotLine));
  painter.drawLine(SlicePoint(0, focal), cuspPoint);
  painter.setPen(kNavy);
  painter.drawLine(SlicePoint(0, cusp.J), cuspPoint);
}

void DrawAdjustmentGrid(QPainter& painter, const TColorEngine& engine, double hue) {
  const TGamutTransform& transform = engine.Transform;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(kGridGrey);
  // One line through the adjusted nodes: along chroma at a fixed lightness, or along lightness.
  const auto drawLine = [&](bool alongChroma, int fixed) {
    QPolygon line;
    // Lines along chroma have 21 nodes and lines along lightness 11, joined by straight pieces.
    for (int step = 0; step <= (alongChroma ? 200 : 100); step += 10) {
      const TLightnessChroma point = alongChroma ? Adjusted(transform, fixed, step, hue)
                                                 : Adjusted(transform, step, fixed, hue);
      line << SlicePoint(point.C, point.J);
    }
    painter.drawPolyline(line);
  };
  for (int lightness = 0; lightness <= 100; lightness += 10) drawLine(true, lightness);
  for (int chroma = 0; chroma <= 200; chroma += 10) drawLine(false, chroma);
}

TRgb MarkPickedColor(QPainter& painter, const TColorEngine& engine, TRgb color) {
  const TJab jab = RgbToJab(engine.Spaces, color);
  const double hue = JabToPolar(jab).Hue;
  const TLightnessChroma adjusted = Adjusted(engine.Transform, jab.J, jab.Chroma(), hue);
  const QPoint at = SlicePoint(adjusted.C, adjusted.J);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::black);
  DrawCircleAt(painter, at, 4, 5);

  // The mapping is given the adjusted colour, not the picked one. Only the result's chroma and
  // lightness are plotted, so a change of hue does not show.
  const TJab mapped = MapGamut(engine.Transform, AtHue(adjusted, hue));
  const QPoint to = SlicePoint(mapped.Chroma(), mapped.J);
  painter.setPen(kRed);
  painter.drawLine(at, to);
  // Filled only now, so that the small circle covers the end of the red line.
  painter.setBrush(Qt::white);
  DrawCircleAt(painter, to, 3, 3);
  return JabToRgb(engine.Spaces, mapped);
}

void MarkProbe(QPainter& painter, const TColorEngine& engine, double hue, QPoint at, bool rings) {
  // Undoes SlicePoint: the point (60, 50) is chroma 30 at lightness 75. Unlike a picked colour, it
  // is mapped without AdjustLightnessChroma.
  const double chroma = at.x() / 2.0;
  const TJab mapped =
      MapGamut(engine.Transform, AtHue({(kSlicePlotSize.height() - at.y()) / 2.0, chroma}, hue));
  const QPoint to = {Round(2 * mapped.Chroma()), Round(kSlicePlotSize.height() - 2 * mapped.J)};
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(kRed);
  painter.drawLine(at, to);
  DrawCircleAt(painter, to, 3, 3);
  if (!rings) return;
  painter.setPen(Qt::black);
  for (int i = 0; i < 4; ++i) {
    // The half-axes are 20 by 10 pixels for the first ring and 110 by 55 for the last, or 10 C by
    // 5 J up to 55 C by 27.5 J.
    DrawEllipseCorners(painter, at.x() - 20 - 30 * i, at.y() - 10 - 15 * i, at.x() + 21 + 30 * i,
                       at.y() + 11 + 15 * i);
  }
}

TRgb PointedColor(const TColorEngine& engine, double hue, QPoint at, bool mapped) {
  TJab color = AtHue({100 - at.y() / 2.0, at.x() / 2.0}, hue);
  if (mapped) color = MapGamut(engine.Transform, color);
  return JabToRgb(engine.Spaces, color);
}

void DrawRgbSlice(QImage& plot, const TColorEngine& engine, double hue, bool mapped, bool cover) {
  // The loop below writes whole 32-bit pixels and compares them with opaque white, so other
  // formats are converted first.
  if (plot.format() != QImage::Format_RGB32 && plot.format() != QImage::Format_ARGB32) {
    plot.convertTo(QImage::Format_RGB32);
  }
  const double cosine = std::cos(hue), sine = std::sin(hue);
  for (int i = 0; i <= 100; ++i) {
    for (int j = 0; j <= 200; ++j) {
      const TJab jab = {100.0 - i, j * cosine, j * sine};
      const TDisplayColor shown = JabToRgb(engine.Spaces, jab);
      // The monitor's gamut is tested before the mapping, so a colour it cannot show is white in
      // the mapped slice too.
      const TRgb color = shown.OutOfGamut ? TRgb{255, 255, 255}
                         : mapped         ? MappedDisplayColor(engine, jab)
                                          : TRgb(shown);
      const QRgb pixel = qRgb(color.R, color.G, color.B);
      // The last row and column of cells start at 200 and 400, just outside a full-size plot; the
      // limits also allow a smaller one.
      for (int y = 2 * i; y < std::min(2 * i + 2, plot.height()); ++y) {
        auto* row = reinterpret_cast<QRgb*>(plot.scanLine(y));
        for (int x = 2 * j; x < std::min(2 * j + 2, plot.width()); ++x) {
          // Without `cover`, cells already tinted by an earlier call keep that tint, so a new
          // slice needs a fresh plot or `cover`.
          if (cover || row[x] == kWhitePixel) row[x] = pixel;
        }
      }
    }
  }
}

std::vector<TBoundaryBar> BoundaryBars(const TColorEngine& engine, double hue, int count,
                                       int width) {
  std::vector<TBoundaryBar> bars;
  if (count < 1) return bars;
  const int64_t n = count;
  // No bar has this number, so the first pixel makes a bar before back() is used.
  int64_t previous = -1;
  for (int x = 0; x < width; ++x) {
    // The bar b covers the pixels from b W div n up to (b + 1) W div n.
    const int64_t bar = ((x + 1) * n + width - 1) / width - 1;
    if (bar == previous) {
      bars.back().Right = x + 1;
      continue;
    }
    previous = bar;
    // The middle of the bar's share of the half circle: four bars lie at -67.5, -22.5, 22.5 and
    // 67.5 degrees, so neither pole is sampled.
    const double elevation =
        (static_cast<double>(bar) + 0.5) * kPi / static_cast<double>(n) - kPi / 2;
    const double radius = BoundaryDistanceFromCentre(
        engine.Transform.MonitorGamut, {hue, elevation, 300}, 0, engine.Transform.PrinterBlackJ);
    const TJab jab = PolarToJab({hue, elevation, radius});
    bars.push_back({x, x + 1, JabToRgb(engine.Spaces, jab), MappedDisplayColor(engine, jab)});
  }
  return bars;
}

}  // namespace pomvex
