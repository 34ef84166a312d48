/*
 * Draws the pictures that compare colours with their printed reproduction: a grid of patches,
 * strips of the anchor colours, a sweep of one anchor's hue shift with its marker, and a slice
 * through both gamuts at one hue. Reproductions come from the mapping held in the engine, so its
 * current settings decide what is seen. The sweep changes that mapping while it runs and puts it
 * back; the other functions leave the engine alone. The slice is built in passes, outlines with
 * marked insides first, then colours by pixel, then dots and a line, and that order must stay.
 */
#include "drawing/proof_plots.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "base/rounding.h"
#include "color/boundary_queries.h"
#include "drawing/canvas.h"

namespace pomvex {
namespace {

constexpr int kAnchorCells = 12;

// The outlines' insides, which the colouring finds again pixel by pixel.
constexpr QRgb kMonitorInside = qRgb(253, 253, 253);
// Both marks differ from each other and from the white canvas, yet are so near white that a plot
// left uncoloured shows them as blank areas.
constexpr QRgb kPrinterInside = qRgb(252, 252, 252);
constexpr QColor kNavy = {0, 0, 128};
constexpr QColor kSilver = {192, 192, 192};

QColor ColorOf(TRgb color) { return {color.R, color.G, color.B}; }

TRgb AnchorColor(const TGmaHue& anchor) { return ColorToRgb(anchor.Color); }

// For outlines, closed and drawn once round.
QPen LinePen(QColor color, int width = 1) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// An ellipse given by its corners as the plots state them: the right and bottom ones lie outside.
void DrawDot(QPainter& painter, int left, int top, int right, int bottom, QColor fill) {
  painter.setPen(LinePen(Qt::black));
  painter.setBrush(fill);
  // The 1-pixel pen adds a column and a row to the size given, hence the - 1: left 0 and right 5
  // pass a width of 4 and cover 5 pixels.
  painter.drawEllipse(left, top, right - left - 1, bottom - top - 1);
}

void FillColumn(QPainter& painter, int x, int height, QColor color) {
  painter.fillRect(x, 0, 1, height, color);
}

// A 1-pixel line that leaves out its last point, whichever way it runs. (QPainter's own lines leave
// out the point that comes last from left to right or top to bottom.)
void DrawLineTo(QPainter& painter, QPoint from, QPoint to, QColor color) {
  // Bresenham's method with dy kept negative, so one error term serves all directions. From (0, 0)
  // to (3, 1) it paints (0, 0), (1, 0) and (2, 1). Equal ends paint nothing.
  const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
  const int sx = from.x() < to.x() ? 1 : -1, sy = from.y() < to.y() ? 1 : -1;
  int error = dx + dy;
  for (QPoint at = from; at != to;) {
    painter.fillRect(at.x(), at.y(), 1, 1, color);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      at.rx() += sx;
    }
    if (twice <= dx) {
      error += dx;
      at.ry() += sy;
    }
  }
}

// A damaged boundary can put a point anywhere, and QPainter draws only within 16 bits.
int Pixels(double value) { return Round(Limit(value, -20000, 20000)); }

double PositiveHue(double hue) { return hue < 0 ? hue + 2 * kPi : hue; }

// Lightness up, chroma out from the axis in the middle: rightwards for `side` 1, leftwards for -1.
struct TSliceAxes {
  int Half = 0, Height = 0;

  QPoint At(int side, double chroma, double lightness) const {
    // A chroma of 200 reaches the side edge. On a plot of 400 by 300, chroma 50 and lightness 75
    // on side -1 give x = 200 - 50 = 150 and y = 300 - 225 = 75.
    return {Half + side * Pixels(Half * chroma / 200), Height - Pixels(Height * lightness / 100)};
  }
  QPoint At(const TJab& color) const { return At(1, color.Chroma(), color.J); }
};

QPolygon Outline(const TSliceAxes& axes, const TGamutBoundary& boundary, double hue, int side,
                 QPoint start) {
  QPolygon outline = {start};
  for (int row = 0; row < kSegments - 1; ++row) {
    const TJab point = BoundaryPointAtHue(boundary, row, hue);
    outline.append(axes.At(side, point.Chroma(), point.J));
  }
  outline.append({axes.Half, 0});
  // The start is repeated because the monitor's outline is also drawn as a polyline, which does
  // not close itself.
  outline.append(start);
  return outline;
}

void DrawSliceGrid(QPainter& painter, QSize size, int half) {
  for (int i = 0; i <= 10; ++i) {
    painter.fillRect(0, i * (size.height() - 1) / 10, size.width(), 1, kSilver);
    FillColumn(painter, i * half / 10, size.height(), kSilver);
    FillColumn(painter, half + i * half / 10, size.height(), kSilver);
  }
  FillColumn(painter, half, size.height(), Qt::black);
}

// The insides of the outlines take the colours of their lightness and chroma at the hue; the left
// half, of negative chroma, shows the opposite hue. The monitor's own part is shown lighter.
void ColorizeGamutPlot(QImage& plot, const TColorSpaces& spaces, int hueDegrees) {
  const int half = plot.width() / 2;
  // A plot one pixel wide has no half to divide by below.
  if (half == 0) return;
  const double hue = Radians(hueDegrees);
  const double cosHue = std::cos(hue), sinHue = std::sin(hue);
  const auto lighter = [](int v) { return (3 * v + 255) / 4; };
  for (int y = 0; y < plot.height(); ++y) {
    // This and the chroma below undo TSliceAxes::At, so a change of scale there has to be made
    // here too.
    const double lightness = 100 - 100.0 * y / plot.height();
    for (int x = 0; x < plot.width(); ++x) {
      const QRgb mark = plot.pixel(x, y);
      if (mark != kMonitorInside && mark != kPrinterInside) continue;
      const double chroma = (x - half) * 200.0 / half;
      const TRgb color = JabToRgb(spaces, {lightness, chroma * cosHue, chroma * sinHue});
      if (mark == kPrinterInside) {
        SetColorAt(plot, x, y, color);
      } else {
        SetColorAt(plot, x, y, {lighter(color.R), lighter(color.G), lighter(color.B)});
      }
    }
  }
}

}  // namespace

// Cells come row by row, the order in which DrawPatchGrid takes its colours. Each size is the
// difference of two rounded edges, so neighbours meet without gaps: a width of 10 in 3 columns has
// edges 0, 3, 6 and 10, hence widths 3, 3 and 4.
std::vector<QRect> PatchGridCells(QSize size, int n) {
  std::vector<QRect> cells;
  if (n < 1) return cells;
  const int64_t width = size.width(), height = size.height();
  for (int64_t r = 0; r < n; ++r) {
    for (int64_t c = 0; c < n; ++c) {
      const QPoint topLeft(static_cast<int>(c * width / n), static_cast<int>(r * height / n));
      const QPoint end(static_cast<int>((c + 1) * width / n),
                       static_cast<int>((r + 1) * height / n));
      cells.emplace_back(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
    }
  }
  return cells;
}

TPatchGridColors PatchGridColors(const TColorEngine& engine, int hueDegrees, int n) {
  TPatchGridColors colors;
  if (n < 1) return colors;
  const double hue = Radians(hueDegrees);
  const int count = n * n;
  colors.Originals.reserve(count);
  colors.Reproductions.reserve(count);
  for (int k = 0; k < count; ++k) {
    // Elevations are the middles of equal steps from -90 to 90 degrees: for n = 2 they are -67.5,
    // -22.5, 22.5 and 67.5, so the poles themselves are left out.
    const double elevation = (k + 0.5) * kPi / count - kPi / 2;
    const double radius = BoundaryDistanceFromCentre(
        engine.Transform.MonitorGamut, {hue, elevation, 300}, 0, engine.Transform.PrinterBlackJ);
    const TJab color = PolarToJab({hue, elevation, radius});
    colors.Originals.push_back(JabToMonitorRgb(engine.Spaces, color));
    // Both lists grow together, so patch k of one grid is the reproduction of patch k of the
    // other.
    colors.Reproductions.push_back(MappedDisplayColor(engine, color));
  }
  return colors;
}

void DrawPatchGrid(QPainter& painter, QSize size, const std::vector<TRgb>& colors) {
  const int n = Round(std::sqrt(static_cast<double>(colors.size())));
  // Draws nothing unless the count is a square: 10 colours give n = 3, and 9 is not 10.
  if (n < 1 || static_cast<size_t>(n) * n != colors.size()) return;
  const std::vector<QRect> cells = PatchGridCells(size, n);
  for (size_t k = 0; k < cells.size(); ++k) painter.fillRect(cells[k], ColorOf(colors[k]));
}

int AnchorAtX(int x, int width) {
  if (width < 1) return 0;
  // At a width of 120, x = 25 gives anchor 2. Positions outside the strip take the nearest end: x
  // = 120 would give 12 and is held to 11.
  return std::clamp(static_cast<int>(int64_t{x} * kAnchorCells / width), 0, kAnchorCells - 1);
}

void DrawAnchorStrip(QPainter& painter, QSize size, const TColorEngine& engine, int selected,
                     bool mapped) {
  const TGamutMapping& gma = engine.Transform.CurrentGma;
  const int width = size.width(), height = size.height();
  for (int i = 0; i < kAnchorCells; ++i) {
    const int left = i * width / kAnchorCells;
    const QRect cell(left, 0, (i + 1) * width / kAnchorCells - left, height);
    const TRgb own = AnchorColor(gma.Hues[i]);
    painter.fillRect(
        cell, ColorOf(mapped ? MappedDisplayColor(engine, RgbToJab(engine.Spaces, own)) : own));
    if (!mapped && i == selected) {
      painter.setPen(Qt::black);
      painter.setBrush(Qt::NoBrush);
      // A 1-pixel pen reaches one pixel past the rectangle on the right and bottom, so it is
      // shrunk to stay inside the cell. The second rectangle makes the border two pixels thick.
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
      painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }
  }
}

// MappedDisplayColor reads the shift from the engine, so each trial value has to be written there.
// Until the function returns, anything else that uses this engine sees the trial value.
void DrawHueShiftSweep(QPainter& painter, QSize size, TColorEngine& engine, int anchor) {
  if (anchor < 0 || anchor >= kAnchorCells) return;
  TGmaHue& hue = engine.Transform.CurrentGma.Hues[anchor];
  const TJab color = RgbToJab(engine.Spaces, AnchorColor(hue));
  const double ownShift = hue.Params[kHueShift];
  const int width = size.width();
  struct TRestore {
    double& Param;
    double Value;
    // Runs however the function is left, an exception included, so the anchor keeps its own shift.
    ~TRestore() { Param = Value; }
  } restore{hue.Params[kHueShift], ownShift};
  for (int x = 0; x <= width; ++x) {
    // Column 0 shows a shift of -1 and column `width` a shift of 1; the black line in the middle
    // stands at about 0.
    hue.Params[kHueShift] = width > 0 ? 2.0 * x / width - 1 : -1;
    FillColumn(painter, x, size.height(), ColorOf(MappedDisplayColor(engine, color)));
  }
  FillColumn(painter, width / 2, size.height(), Qt::black);
}

void DrawHueShiftMarker(QPainter& painter, QSize size, int sweepWidth, int position,
                        QColor background) {
  painter.fillRect(QRect({}, size), background);
  // Positions run from -100 to 100 over the sweep's width: with 200 pixels, 50 lies at 150 and is
  // labelled 25 Deg., since a full shift is 50 degrees.
  const int x = (position + 100) * sweepWidth / 200;
  painter.fillRect(x, 0, 1, size.height() - 3, Qt::black);
  DrawDot(painter, x - 2, size.height() - 6, x + 3, size.height() - 1, Qt::black);
  painter.setPen(Qt::black);
  painter.drawText(QRect(x + 6, 4, std::max(size.width(), 1) * 2, std::max(size.height(), 1)),
                   Qt::AlignLeft | Qt::AlignTop, QString::number(position / 2) + " Deg.");
}

// The outlines are cut at the hue of `colors.Current`; `selectedHueDegrees` serves the colouring
// alone. The two agree when it comes from SlicePlotHueDegrees for the same colour.
QImage RenderHueSlicePlot(const TColorEngine& engine, QSize size, TSlicePlotColors colors,
                          int selectedHueDegrees, bool colorize) {
  if (size.isEmpty()) return {};
  const TGamutTransform& transform = engine.Transform;
  const TJab current = RgbToJab(engine.Spaces, colors.Current);
  const double hue = PositiveHue(JabToPolar(current).Hue);
  double opposite = hue + kPi;
  // Keeps the hue within one turn: 270 degrees becomes 450 and then 90.
  if (opposite > 2 * kPi) opposite -= 2 * kPi;
  const auto printerHue = [&](double h) {
    // The printer's outline is cut at the shifted hue: a parameter of 0.2 at 30 degrees takes the
    // slice at 40.
    return h + Radians(50) * HueParam(transform.CurrentGma, kHueShift, h);
  };

  const TSliceAxes axes = {size.width() / 2, size.height()};
  const QPoint source = axes.At(current);
  const QPoint mapped = axes.At(ApplyGma(transform, current));

  QImage plot = NewCanvas(size, Qt::white);
  {
    // The painter lives in its own block so that it has ended before ColorizeGamutPlot writes to
    // the image.
    QPainter painter(&plot);
    // Smoothed edges would blend the marks with their surroundings, and the colouring matches
    // exact values only.
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawSliceGrid(painter, size, axes.Half);

    const QPoint bottom(axes.Half, size.height());
    const QPoint printerBlack = axes.At(1, 0, transform.PrinterBlackJ);
    const std::array<QPolygon, 2> monitor = {
        Outline(axes, transform.MonitorGamut, hue, 1, bottom),
        Outline(axes, transform.MonitorGamut, opposite, -1, bottom)};
    const std::array<QPolygon, 2> printer = {
        Outline(axes, transform.PrinterGamut, printerHue(hue), 1, printerBlack),
        Outline(axes, transform.PrinterGamut, printerHue(opposite), -1, printerBlack)};
    painter.setPen(LinePen(Qt::black));
    painter.setBrush(QColor(kMonitorInside));
    for (const QPolygon& outline : monitor) painter.drawPolygon(outline);
    painter.setPen(LinePen(kNavy));
    painter.setBrush(QColor(kPrinterInside));
    for (const QPolygon& outline : printer) painter.drawPolygon(outline);
    painter.setPen(LinePen(Qt::black));
    // The printer's fill may hide parts of the monitor's outline, so its line is drawn once more
    // on top.
    for (const QPolygon& outline : monitor) painter.drawPolyline(outline);
  }
  if (colorize) ColorizeGamutPlot(plot, engine.Spaces, selectedHueDegrees);

  QPainter painter(&plot);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Dots come after the colouring, so their fills are not taken for marks. This one is 5 pixels
  // across and the reproduction's is 7, so where both fall on one point the later one hides it.
  DrawDot(painter, source.x() - 2, source.y() - 2, source.x() + 3, source.y() + 3,
          ColorOf(colors.Current));
  DrawDot(painter, mapped.x() - 3, mapped.y() - 3, mapped.x() + 4, mapped.y() + 4,
          ColorOf(colors.Reproduction));
  DrawLineTo(painter, source, mapped, Qt::black);
  return plot;
}

double SlicePlotHueDegrees(const TColorEngine& engine, TRgb current) {
  // Uses the same steps as RenderHueSlicePlot does for the hue of its outlines.
  return Degrees(PositiveHue(JabToPolar(RgbToJab(engine.Spaces, current)).Hue));
}

}  // namespace pomvex
