/*
 * Paints the pictures of the editor's small buttons as shapes on a square of 16 units. The drawing
 * functions combine a folded sheet, an arrow and a tray, and DrawnIcon runs one of them once for
 * each scaling ratio to fill a QIcon. The shared shapes leave their pen and brush on the painter,
 * so whatever is drawn after them sets its own.
 */
#include "ui/editor/editor_icons.h"

#include <QPainterPath>
#include <cmath>

#include "ui/widgets/icons.h"

namespace pomvex {
namespace {

constexpr QRgb kPaper = 0xFFFFFF;
constexpr QRgb kTray = 0xC9D2DE;

QPen Outline() { return {QColor(kIconSlate), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin}; }

QPen Stroke(QRgb color) { return {QColor(color), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin}; }

// A sheet with its top right corner folded, the profile's text on it.
void DrawSheet(QPainter& painter, const QRectF& area) {
  const double fold = 3.5;
  painter.setPen(Outline());
  painter.setBrush(QColor(kPaper));
  painter.drawPolygon(QPolygonF({area.topLeft(),
                                 {area.right() - fold, area.top()},
                                 {area.right(), area.top() + fold},
                                 area.bottomRight(),
                                 area.bottomLeft()}));
  painter.drawPolyline(QPolygonF({{area.right() - fold, area.top()},
                                  {area.right() - fold, area.top() + fold},
                                  {area.right(), area.top() + fold}}));
  painter.setPen(QPen(QColor(kIconSlate).lighter(160), 1));
  // The text lines follow the sheet's height. A sheet from 1.5 to 14.5 gets three, at 6.5, 9 and
  // 11.5; one from 1.5 to 12 gets two, since 11.5 is past its limit of 10.5.
  for (int line = 0; area.top() + 5 + 2.5 * line < area.bottom() - 1.5; ++line) {
    const double y = area.top() + 5 + 2.5 * line;
    painter.drawLine(QPointF(area.left() + 2, y), QPointF(area.right() - 2, y));
  }
}

// An arrow from `from` to `to` with its head at `to`.
void DrawArrow(QPainter& painter, QPointF from, QPointF to, QRgb color) {
  painter.setPen(Stroke(color));
  painter.drawLine(from, to);
  // The unit vector along the arrow. `from` and `to` must differ, because their distance is the
  // divisor. From (9, 8) to (1.8, 8) it is (-1, 0), and the head's two ends lie at x = 5, 3.2
  // above and below the shaft.
  const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF across(-along.y(), along.x());
  const double head = 3.2;
  painter.drawPolyline(
      QPolygonF({to - head * along + head * across, to, to - head * along - head * across}));
}

// An open box that the record goes into or comes out of.
void DrawTray(QPainter& painter) {
  painter.setPen(Outline());
  painter.setBrush(QColor(kTray));
  painter.drawPolygon(QPolygonF({{1.5, 9.5},
                                 {4.5, 9.5},
                                 {5.5, 11.5},
                                 {10.5, 11.5},
                                 {11.5, 9.5},
                                 {14.5, 9.5},
                                 {14.5, 14.5},
                                 {1.5, 14.5}}));
}

void DrawReadProfile(QPainter& painter) {
  DrawSheet(painter, {6.5, 1.5, 8, 13});
  DrawArrow(painter, {9, 8}, {1.8, 8}, kIconBlue);
}

void DrawWriteProfile(QPainter& painter) {
  DrawSheet(painter, {6.5, 1.5, 8, 13});
  painter.setPen(Outline());
  painter.setBrush(QColor(kIconAmber));
  painter.drawPolygon(QPolygonF({{10.5, 2.5}, {13, 5}, {6, 12}, {3.5, 9.5}}));
  painter.setBrush(QColor(kPaper));
  // The pencil's tip shares the edge from (3.5, 9.5) to (6, 12) with the body, so the two polygons
  // must change together.
  painter.drawPolygon(QPolygonF({{3.5, 9.5}, {6, 12}, {2.3, 13.2}}));
}

void DrawCopyText(QPainter& painter) {
  DrawSheet(painter, {1.5, 1.5, 8.5, 10.5});
  // The second sheet goes over the first, and its opaque paper hides the overlap.
  DrawSheet(painter, {6, 4.5, 8.5, 10.5});
}

// Round arrows back to the start.
void DrawDefaults(QPainter& painter) {
  painter.setPen(Stroke(kIconBlue));
  // Without this, a brush left on the painter would fill the arc's inside.
  painter.setBrush(Qt::NoBrush);
  QPainterPath turn;
  // Moves to the arc's start first, as arcTo would otherwise join it to the origin by a line. Qt
  // counts degrees counter-clockwise from three o'clock: 110 + 290 = 400, so the arc ends at 40
  // degrees and leaves a gap of 70 at the top.
  turn.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 110);
  turn.arcTo(QRectF(2.5, 2.5, 11, 11), 110, 290);
  painter.drawPath(turn);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(kIconBlue));
  // The head hangs on the arc's computed end, so it follows when the angles change.
  const QPointF end = turn.currentPosition();
  painter.drawPolygon(
      QPolygonF({end + QPointF(-1, -4), end + QPointF(3.5, -0.5), end + QPointF(-1.5, 2)}));
  painter.setBrush(QColor(kIconRed));
  painter.drawEllipse(QPointF(8, 8), 1.6, 1.6);
}

void DrawStore(QPainter& painter) {
  DrawTray(painter);
  DrawArrow(painter, {8, 1.5}, {8, 9}, kIconAmber);
}

void DrawRecall(QPainter& painter) {
  DrawTray(painter);
  DrawArrow(painter, {8, 9.5}, {8, 1.8}, kIconBlue);
}

}  // namespace

QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
    icon.addPixmap(DrawnPixmap(16, ratio, draw));
  return icon;
}

QIcon ReadProfileIcon() { return DrawnIcon(DrawReadProfile); }
QIcon WriteProfileIcon() { return DrawnIcon(DrawWriteProfile); }
QIcon CopyTextIcon() { return DrawnIcon(DrawCopyText); }
QIcon DefaultsIcon() { return DrawnIcon(DrawDefaults); }
QIcon StoreIcon() { return DrawnIcon(DrawStore); }
QIcon RecallIcon() { return DrawnIcon(DrawRecall); }

}  // namespace pomvex
