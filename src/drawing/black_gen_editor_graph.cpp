/*
 * Draws the dialog's graph in layers, each over the one before: the tinted ranges with their grid
 * and marks, the curve, then the ink curves. Shares from 0 to 1 are scaled by kSide, and rows
 * count downwards, so heights are subtracted from it. The grey ramp is separate and takes any size
 * that NewCanvas accepts.
 */
#include "drawing/black_gen_editor_graph.h"

#include <QPolygon>

#include "base/rounding.h"
#include "drawing/black_gen_graph.h"
#include "drawing/canvas.h"

namespace pomvex {
namespace {

constexpr int kSide = 255;

int At(double share) { return Round(kSide * share); }

void DrawRanges(QPainter& painter, const TBlackGeneration& settings, int height) {
  painter.fillRect(QRect(QPoint(0, 0), QPoint(At(settings.Begin), height - 1)),
                   QColor(230, 255, 255));
  // The tint reaches up from the bottom by Effect: an End of 0.8 and an Effect of 0.6 put its top
  // left corner at column 204, row 102.
  painter.fillRect(
      QRect(QPoint(At(settings.End), kSide - At(settings.Effect)), QPoint(kSide, kSide)),
      QColor(255, 255, 230));
  painter.setPen(QColor(192, 192, 192));
  for (int i = 1; i <= 9; ++i) {
    const int at = i * kSide / 10;
    painter.drawLine(at, 0, at, height);
    painter.drawLine(0, at, kSide, at);
  }
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  for (const double lightness : {settings.Begin, settings.End}) {
    painter.drawLine(At(lightness), 0, At(lightness), height);
  }
}

void DrawCurve(QPainter& painter, const TBlackGeneration& settings) {
  // The extra first point ties the curve to the top left corner, so a curve that starts below its
  // full height shows a vertical stroke there.
  QPolygon points = {QPoint(0, 0)};
  for (int i = 0; i <= kSide; ++i) {
    points.append({i, kSide - At(BlackGenCurve(settings, i / double(kSide)))});
  }
  painter.setPen(QColor(128, 128, 128));
  painter.drawPolyline(points);
}

}  // namespace

QImage DrawBlackGenEditorGraph(const TBlackGeneration& settings, const TLoadedCurves& curves) {
  QImage graph = NewCanvas(kBlackGenEditorGraphSize, Qt::white);
  QPainter painter(&graph);
  DrawRanges(painter, settings, graph.height());
  DrawCurve(painter, settings);
  // Side by side with the black values 255 to 0, so one column and one row for each.
  DrawInkCurves(painter, settings, curves, QSize(kSide, kSide), {150, 150, 0});
  return graph;
}

QImage DrawGreyRamp(QSize size) {
  QImage ramp = NewCanvas(size, Qt::white);
  QPainter painter(&ramp);
  for (int x = 0; x <= size.width(); ++x) {
    // A width of 0 never gets here, since NewCanvas throws for an empty size.
    const int grey = x * 255 / size.width();
    painter.setPen(QColor(grey, grey, grey));
    painter.drawLine(x, 0, x, size.height());
  }
  return ramp;
}

}  // namespace pomvex
