// Pictures whose bytes carry meaning, as QImage with the bytes blue, green, red (and a fourth).
//
// Qt converts large pictures on a pool of threads, which a guest in another program's process must
// not start, and would take an ink code for transparency. So pixels are read where they lie.
#pragma once

#include <QImage>
#include <cstdint>

namespace pomvex {

struct TRgb {
  int R = 0, G = 0, B = 0;  // 0..255

  friend bool operator==(const TRgb&, const TRgb&) = default;
};

// A black 24-bit picture. Throws when there is no room for it, or when it would take more than
// 2 GiB.
QImage NewBitmap(int width, int height);

// The picture itself if PixelAt can read it, else a copy that it can.
QImage WithBgrBytes(const QImage& image);

inline const uint8_t* PixelAt(const QImage& image, int x, int y) {
  return image.constScanLine(y) + qsizetype{x} * (image.depth() / 8);
}

inline TRgb ColorAt(const QImage& image, int x, int y) {
  const uint8_t* pixel = PixelAt(image, x, y);
  return {pixel[2], pixel[1], pixel[0]};
}

inline void SetColorAt(QImage& image, int x, int y, TRgb color) {
  uint8_t* pixel = image.scanLine(y) + qsizetype{x} * (image.depth() / 8);
  pixel[0] = static_cast<uint8_t>(color.B);
  pixel[1] = static_cast<uint8_t>(color.G);
  pixel[2] = static_cast<uint8_t>(color.R);
}

// A new 24-bit picture whose pixel (x, y) is colorOf(x, y).
template <class TColorOf>
QImage MakeBitmap(int width, int height, TColorOf colorOf) {
  QImage image = NewBitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) SetColorAt(image, x, y, colorOf(x, y));
  }
  return image;
}

}  // namespace pomvex
