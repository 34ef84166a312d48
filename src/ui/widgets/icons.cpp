/*
 * Paints the printer and the message signs from shapes in fixed logical units. DrawnPixmap
 * supplies a transparent canvas and the scaling, and PrinterIcon and SignPixmap hand it the
 * drawing function to run. DrawPrinter and DrawSign can also paint straight onto a widget; they
 * leave their own pen and brush set in the painter.
 */
#include "ui/widgets/icons.h"

#include <QPainterPath>
#include <array>

namespace pomvex {
namespace {

constexpr int kSignSide = 40;

// Outlines with whatever pen is set, so DrawPrinter first turns the pen off. QColor ignores the
// alpha of a QRgb, so 0xFFFFFF comes out as opaque white.
void DrawBox(QPainter& painter, const QRectF& area, QRgb color, double radius = 0) {
  painter.setBrush(QColor(color));
  painter.drawRoundedRect(area, radius, radius);
}

QPen RoundPen(QColor color) { return {color, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin}; }

void DrawSignShape(QPainter& painter, TMessageKind kind) {
  const bool warning = kind == TMessageKind::Warning;
  const QColor color = warning ? kIconAmber : kind == TMessageKind::Error ? kIconRed : kIconBlue;
  painter.setPen(RoundPen(color));
  painter.setBrush(color);
  if (warning) return painter.drawPolygon(QPolygon({{20, 4}, {37, 35}, {3, 35}}));
  // The pen, 4 wide, adds 2 on each side, so the disc covers 1 to 39 of the 40 units.
  painter.drawEllipse(3, 3, 34, 34);
}

void DrawQuestionMark(QPainter& painter) {
  QPainterPath hook({14, 15});
  hook.cubicTo(15, 8, 26, 8, 26, 15);
  hook.cubicTo(26, 19, 20, 19, 20, 23);
  // Stroked only, as a filled path would close the hook into a blob. The pen is the one DrawSign
  // has set.
  painter.strokePath(hook, painter.pen());
  painter.drawPoint(20, 30);
}

}  // namespace

QPixmap DrawnPixmap(int side, double pixelRatio, const std::function<void(QPainter&)>& draw) {
  // At a ratio of 1.5 a side of 40 gets 60 pixels, while the drawing code still counts to 40.
  QPixmap pixmap(QSize(side, side) * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  // Painting has to end before the pixmap is handed out.
  painter.end();
  return pixmap;
}

void DrawPrinter(QPainter& painter, double position) {
  painter.setPen(Qt::NoPen);
  for (const int x : {7, 54}) {
    DrawBox(painter, QRectF(x, 26, 3, 25), kIconSlate);
    DrawBox(painter, QRectF(x - 4, 50, 11, 3), kIconSlate, 1.5);
  }
  DrawBox(painter, {1, 6, 62, 22}, kIconSlate, 4);
  DrawBox(painter, {6, 11, 52, 9}, 0xC9D2DE, 2);
  // The head's left edge runs from 8 to 44, so its right edge stops at 56, inside the slot that
  // ends at 58.
  DrawBox(painter, {8 + 36 * position, 12, 12, 7}, kIconBlue, 1.5);

  DrawBox(painter, {13, 23, 38, 25}, 0x9AA5B4);
  DrawBox(painter, {14, 23, 36, 24}, 0xFFFFFF);
  constexpr std::array<QRgb, 4> kInks = {0x00A9E6, 0xE6148C, 0xFFDD00, 0x222222};
  for (int band = 0; band < std::ssize(kInks); ++band) {
    DrawBox(painter, QRectF(16 + 8 * band, 23, 8, 21), kInks[band]);
  }
}

void DrawSign(QPainter& painter, TMessageKind kind) {
  if (kind == TMessageKind::Plain) return;
  DrawSignShape(painter, kind);
  painter.setPen(RoundPen(Qt::white));
  if (kind == TMessageKind::Information) {
    painter.drawPoint(20, 11);
    painter.drawLine(20, 18, 20, 29);
  } else if (kind == TMessageKind::Warning) {
    painter.drawLine(20, 14, 20, 23);
    painter.drawPoint(20, 30);
  } else if (kind == TMessageKind::Error) {
    painter.drawLine(13, 13, 27, 27);
    painter.drawLine(27, 13, 13, 27);
  } else {
    DrawQuestionMark(painter);
  }
}

QIcon PrinterIcon() {
  return DrawnPixmap(64, 1, [](QPainter& painter) { DrawPrinter(painter, 0.5); });
}

QPixmap SignPixmap(TMessageKind kind, double pixelRatio) {
  // A null pixmap, not a transparent one, so that no room is taken for a sign.
  if (kind == TMessageKind::Plain) return {};
  return DrawnPixmap(kSignSide, pixelRatio, [&](QPainter& painter) { DrawSign(painter, kind); });
}

}  // namespace pomvex
