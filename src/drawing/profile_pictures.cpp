/*
 * Makes the fixed-size pictures of a profile, each on a canvas filled with the caller's background
 * and finished with a frame, which is drawn last so that nothing covers it.
 */
#include "drawing/profile_pictures.h"

#include <QPolygon>

#include "drawing/canvas.h"

namespace pomvex {
namespace {

constexpr int kMargin = 2;

void DrawToneCurve(QPainter& painter, const TCurve& curve, QColor color) {
  const QSize size = kProfilePictureSize;
  QPolygon points;
  for (int input = 0; input < 256; ++input) {
    // Of 150 pixels, 146 are used: input 0 with output 0 lands at (2, 148), and 255 with 255 at
    // (148, 2).
    points.append({(size.width() - 2 * kMargin) * curve[input] / 255 + kMargin,
                   size.height() - input * (size.height() - 2 * kMargin) / 255 - kMargin});
  }
  painter.setPen(color);
  painter.drawPolyline(points);
}

}  // namespace

QImage FramePreviewBitmap(QColor background, const QImage& picture) {
  QImage framed = NewCanvas(kProfilePictureSize, background);
  const QSize shared = picture.size().boundedTo(framed.size());
  for (int y = 0; y < shared.height(); ++y) {
    for (int x = 0; x < shared.width(); ++x) {
      // Sets the alpha byte to 255, so white compares equal even where the picture's own alpha is
      // lower. A null picture has no shared area and leaves just the background and frame.
      const QRgb color = picture.pixel(x, y) | qRgb(0, 0, 0);
      if (color != qRgb(255, 255, 255)) framed.setPixel(x, y, color);
    }
  }
  QPainter painter(&framed);
  DrawFrame(painter);
  painter.end();
  return framed;
}

QImage DrawToneCurves(QColor background, const TLoadedCurves& curves) {
  // Black, cyan, magenta, yellow, orange and green; black is drawn last, over the others.
  constexpr QRgb kPens[] = {0x000000, 0x00FFFF, 0x800080, 0xFFFF00, 0xFF0000, 0x008000};
  QImage plot = NewCanvas(kProfilePictureSize, background);
  QPainter painter(&plot);
  for (int tenths = 1; tenths <= 9; ++tenths) DrawGridLines(painter, tenths, {160, 160, 160});
  for (int ink = 5; ink >= 0; --ink) {
    // Without loaded curves all six inks take the identity curve, which the silver one then
    // covers.
    DrawToneCurve(painter, curves ? curves->InkCurves[ink] : IdentityCurve(), kPens[ink]);
  }
  DrawToneCurve(painter, IdentityCurve(), {192, 192, 192});
  DrawFrame(painter);
  painter.end();
  return plot;
}

}  // namespace pomvex
