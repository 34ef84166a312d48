/*
 * Creates the canvases that the plots are painted on, and draws their grid lines and frame.
 */
#include "drawing/canvas.h"

#include <new>

namespace pomvex {

QImage NewCanvas(QSize size, QColor background) {
  QImage canvas(size, QImage::Format_RGB32);
  // An empty size gives a null image as well, so it throws too.
  if (canvas.isNull()) throw std::bad_alloc();
  canvas.fill(background);
  return canvas;
}

void DrawGridLines(QPainter& painter, int tenths, QColor color) {
  const QRect area = painter.window();
  painter.fillRect(tenths * area.width() / 10, 0, 1, area.height(), color);
  painter.fillRect(0, tenths * area.height() / 10, area.width(), 1, color);
}

void DrawFrame(QPainter& painter) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline lands one pixel beyond the rectangle's right and bottom, hence the -1.
  painter.drawRect(painter.window().adjusted(0, 0, -1, -1));
}

}  // namespace pomvex
