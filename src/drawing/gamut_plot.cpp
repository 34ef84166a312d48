/*
 * Draws two gamut outlines in the a, b plane and then colours their insides. The outlines are
 * first filled with two flat mark colours, and a second pass finds those exact values and puts the
 * colour of each position in their place. Both passes must use the same scale and centre, or the
 * colours would not fit the outlines. Whatever is drawn in another colour, such as grid lines and
 * borders, survives the second pass.
 */
#include "drawing/gamut_plot.h"

#include <QPolygon>

#include "base/rounding.h"
#include "drawing/canvas.h"

namespace pomvex {
namespace {

constexpr double kUnitsAcross = 350;

// The outlines are filled with these, which ColorFills then replaces pixel by pixel.
constexpr QRgb kMonitorMark = qRgb(255, 0, 0);
constexpr QRgb kPrinterMark = qRgb(0, 0, 255);

TJab MostChromatic(const TGamutBoundary& boundary, int hueIndex) {
  TJab best;
  for (const TGamutSegment& segment : boundary[hueIndex]) {
    // The floor of 1 skips nearly grey points; a hue with nothing above it yields the default
    // TJab.
    if (segment.Point().Chroma() > std::max(best.Chroma(), 1.0)) best = segment.Point();
  }
  return best;
}

QPolygon Outline(const TGamutBoundary& boundary, QSize size) {
  // A damaged profile can put a point anywhere, and QPainter draws only within 16 bits.
  const auto pixels = [](int side, double units) {
    // At a width of 700, an A of 50 gives 700 * 50 / 350 = 100 pixels right of the centre.
    return Round(Limit(side * units / kUnitsAcross, -20000, 20000));
  };
  QPolygon outline;
  for (int h = 0; h < kSegments; ++h) {
    const TJab point = MostChromatic(boundary, h);
    outline.append({size.width() / 2 + pixels(size.width(), point.A),
                    size.height() / 2 - pixels(size.height(), point.B)});
  }
  return outline;
}

void DrawPolygon(QPainter& painter, const QPolygon& outline, QColor pen, const QBrush& brush) {
  painter.setPen(pen);
  painter.setBrush(brush);
  painter.drawPolygon(outline);
}

TRgb Paler(TRgb color) {
  // Two parts colour to one part white: 0 becomes 85 and 255 stays 255.
  return {(2 * color.R + 255) / 3, (2 * color.G + 255) / 3, (2 * color.B + 255) / 3};
}

void ColorFills(QImage& plot, const TColorSpaces& spaces) {
  const QPoint centre(plot.width() / 2, plot.height() / 2);
  for (int y = 0; y < plot.height(); ++y) {
    for (int x = 0; x < plot.width(); ++x) {
      const double a = (x - centre.x()) * kUnitsAcross / plot.width();
      const double b = (centre.y() - y) * kUnitsAcross / plot.height();
      const QRgb mark = plot.pixel(x, y);
      if (mark == kMonitorMark) SetColorAt(plot, x, y, Paler(LabToRgb(spaces, {60, a, b})));
      if (mark == kPrinterMark) SetColorAt(plot, x, y, LabToRgb(spaces, {65, a, b}));
    }
  }
}

void DrawMarkedGamuts(QImage& plot, const TGamuts& gamuts) {
  QPainter painter(&plot);
  for (int tenths = 0; tenths <= 10; ++tenths) DrawGridLines(painter, tenths, {160, 160, 160});
  const QPolygon monitor = Outline(gamuts.MonitorGamut, plot.size());
  DrawPolygon(painter, monitor, Qt::black, QColor(kMonitorMark));
  DrawPolygon(painter, Outline(gamuts.PrinterGamut, plot.size()), {0, 0, 128},
              QColor(kPrinterMark));
  // The printer's fill has covered part of the monitor's border, so the border is drawn again
  // without a brush.
  DrawPolygon(painter, monitor, Qt::black, Qt::NoBrush);
  DrawGridLines(painter, 5, Qt::black);
}

}  // namespace

QImage RenderGamutPlot(const TColorSpaces& spaces, const TGamuts& gamuts, QSize size) {
  QImage plot = NewCanvas(size, Qt::white);
  DrawMarkedGamuts(plot, gamuts);
  ColorFills(plot, spaces);
  return plot;
}

QImage GetGamutPlotBitmap(const TColorEngine& engine, QSize size) {
  if (!engine.ProfileLoaded || size.isEmpty()) return {};
  return RenderGamutPlot(engine.Spaces, engine.Transform, size);
}

}  // namespace pomvex
