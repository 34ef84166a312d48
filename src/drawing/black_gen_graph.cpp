/*
 * Plots the black-generation curve and the inks that result from it, at any size. InksForBlack
 * works out the inks for one black value, and DrawInkCurves samples it across the width.
 * DrawInkCurves draws on a painter that the caller has set up and takes the yellow from it, so it
 * can serve graphs with different backgrounds.
 */
#include "drawing/black_gen_graph.h"

#include <QPolygon>

#include "base/rounding.h"
#include "drawing/canvas.h"

namespace pomvex {
namespace {

void DrawCurve(QPainter& painter, const TBlackGeneration& settings, QSize size) {
  QPolygon points = {QPoint(0, 0)};
  for (int x = 0; x <= size.width(); ++x) {
    const double share = BlackGenCurve(settings, static_cast<double>(x) / size.width());
    points.append({x, size.height() - Round(size.height() * share)});
  }
  painter.setPen({128, 128, 128});
  painter.drawPolyline(points);
}

void DrawRangeMarks(QPainter& painter, const TBlackGeneration& settings, QSize size) {
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  for (const double lightness : {settings.Begin, settings.End}) {
    // A setting outside 0..1 puts its mark off the picture, but by no more than one width: 300
    // columns allow an x from -300 to 600.
    const int x = Round(size.width() * Limit(lightness, -1, 2));
    painter.drawLine(x, 0, x, size.height());
  }
}

}  // namespace

void DrawInkCurves(QPainter& painter, const TBlackGeneration& settings, const TLoadedCurves& curves,
                   QSize size, QColor yellow) {
  const auto draw = [&](int TInks::*ink, QColor color, int penWidth) {
    QPolygon points;
    for (int x = 0; x <= size.width(); ++x) {
      // At a width of 510, x = 0 gives black 255, x = 255 gives 128 and x = 510 gives 0.
      const TInks inks = InksForBlack(settings, curves, 255 - x * 255 / size.width());
      points.append({x, size.height() - inks.*ink * size.height() / 255});
    }
    painter.setPen(QPen(color, penWidth));
    painter.drawPolyline(points);
  };
  draw(&TInks::Y, yellow, 1);
  draw(&TInks::M, {255, 0, 200}, 1);
  draw(&TInks::C, {0, 128, 255}, 1);
  // Black comes last and twice as wide, so it stays visible where the curves meet.
  draw(&TInks::K, Qt::black, 2);
}

TInks InksForBlack(const TBlackGeneration& settings, const TLoadedCurves& curves, int black) {
  const int replaced = ReplacedBlack(settings, black);
  TInks inks = {.K = replaced};
  FoldBlackIntoCmy(curves, inks);
  // Added only after the folding, so that this part is not folded too. Of a black of 200 with 150
  // replaced, 50 is added to whatever K the folding left.
  inks.K += black - replaced;
  return inks;
}

QImage DrawBlackGenGraph(const TBlackGeneration& settings, const TLoadedCurves& curves,
                         QSize size) {
  QImage graph = NewCanvas(size, {192, 192, 192});
  QPainter painter(&graph);
  DrawFrame(painter);
  for (int tenths = 1; tenths <= 9; ++tenths) {
    DrawGridLines(painter, tenths, tenths == 5 ? QColor(164, 164, 164) : QColor(175, 175, 175));
  }
  DrawCurve(painter, settings, size);
  DrawRangeMarks(painter, settings, size);
  DrawInkCurves(painter, settings, curves, size, {170, 170, 0});
  painter.end();
  return graph;
}

}  // namespace pomvex
