#include "base/bitmap.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace pomvex {

QImage NewBitmap(int width, int height) {
  // Beyond 2 GiB a bitmap is refused as if there were no memory: a picture that large has no place
  // in the host's process, and some allocators abort instead of failing.
  constexpr int64_t kMostBytes = int64_t{1} << 31;
  if (width > 0 && height > 0 && (int64_t{width} * 3 + 3) / 4 * 4 * height > kMostBytes) {
    throw std::bad_alloc();
  }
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
