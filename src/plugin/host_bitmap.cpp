#include "plugin/host_bitmap.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "base/bitmap.h"

namespace pomvex {

QImage ViewOfHostBitmap(const TBitmap& bitmap) {
  const QImage::Format format = bitmap.bits_per_pixel == 24   ? QImage::Format_BGR888
                                : bitmap.bits_per_pixel == 32 ? QImage::Format_ARGB32
                                                              : QImage::Format_Invalid;
  const uint8_t* pixels = bitmap.pixels;
  // QImage checks the rest, but takes a stride of 0 or less as "work it out".
  QImage view(bitmap.stride > 0 ? pixels : nullptr, bitmap.width, bitmap.height, bitmap.stride,
              format);
  if (view.isNull()) throw std::invalid_argument("The host's bitmap is empty or not valid.");
  return view;
}

TBitmap* NewHostBitmap(const QImage& image) {
  if (image.isNull()) return nullptr;
  const int32_t stride = (3 * image.width() + 3) / 4 * 4;
  void* block = std::calloc(1, sizeof(TBitmap) + static_cast<size_t>(stride) * image.height());
  if (!block) throw std::bad_alloc();
  uint8_t* const pixels = static_cast<uint8_t*>(block) + sizeof(TBitmap);
  for (ptrdiff_t y = 0; y < image.height(); ++y) {
    for (ptrdiff_t x = 0; x < image.width(); ++x) {
      std::memcpy(pixels + y * stride + 3 * x, PixelAt(image, int(x), int(y)), 3);
    }
  }
  return new (block) TBitmap{image.width(), image.height(), 24, stride, pixels};
}

}  // namespace pomvex
