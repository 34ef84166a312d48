/*
 * Paints two test pictures by writing 32-bit scan lines directly, one of hue blends over a grey
 * ramp and one a plain vertical gradient, and lays the shaded disc of the first on last, through
 * QPainter, over the finished pixels.
 */
#include "drawing/dither_sample.h"

#include <QPainter>

namespace pomvex {

QImage DrawDitherSample() {
  const QSize size = kDitherSampleSize;
  QImage picture(size, QImage::Format_RGB32);
  const int rampTop = size.height() * 3 / 4;
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      if (y >= rampTop) {
        const int grey = 255 - x * 255 / (size.width() - 1);
        line[x] = qRgb(grey, grey, grey);
      } else {
        const int hue = x * 359 / (size.width() - 1);
        // With 155 rows the ramp starts at row 116, so lightness runs from 235 in row 0 to 235 -
        // 188 = 47 in row 115 and the hues stop short of plain white and black.
        const int lightness = 235 - y * 190 / rampTop;
        line[x] = QColor::fromHsl(hue, 200, lightness).rgb();
      }
    }
  }
  QPainter painter(&picture);
  QRadialGradient face(QPointF(58, 52), 34, QPointF(50, 42));
  face.setColorAt(0, QColor(250, 220, 196));
  face.setColorAt(1, QColor(196, 142, 112));
  painter.setPen(Qt::NoPen);
  painter.setBrush(face);
  painter.drawEllipse(QPointF(58, 56), 30, 30);
  return picture;
}

QImage DrawGreyGradient(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    const int grey = y * 255 / size.height();
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    std::fill(line, line + size.width(), qRgb(grey, grey, grey));
  }
  return picture;
}

}  // namespace pomvex
