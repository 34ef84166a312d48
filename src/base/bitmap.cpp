#include "base/bitmap.h"

#include <cstring>
#include <new>

namespace pomvex {

QImage NewBitmap(int width, int height) {
  QImage image(width, height, QImage::Format_BGR888);
  if (image.isNull()) throw std::bad_alloc();
  std::memset(image.bits(), 0, image.sizeInBytes());
  return image;
}

QImage WithBgrBytes(const QImage& image) {
  const QImage::Format format = image.format();
  if (image.isNull() || format == QImage::Format_BGR888 || format == QImage::Format_RGB32 ||
      format == QImage::Format_ARGB32) {
    return image;
  }
  return MakeBitmap(image.width(), image.height(), [&](int x, int y) {
    const QRgb color = image.pixel(x, y);
    return TRgb{qRed(color), qGreen(color), qBlue(color)};
  });
}

}  // namespace pomvex
