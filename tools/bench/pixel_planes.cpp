/*
 * Splits rows of red, green, blue bytes into separate planes. Highway compiles the vector loop for
 * several processor targets and picks one at run time; SplitPixels then leaves the pixels that do
 * not fill a vector to the plain loop.
 */
#include "pixel_planes.h"

#undef HWY_TARGET_INCLUDE
// Highway includes this file again for each target, so the name must match the file.
#define HWY_TARGET_INCLUDE "pixel_planes.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace pomvex::bench::pixel_planes::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Answers how many pixels it split: the rest do not fill a vector.
size_t Split(const uint8_t* pixels, size_t width, uint8_t* blue, uint8_t* green, uint8_t* red) {
  const hn::ScalableTag<uint8_t> d;
  const size_t lanes = hn::Lanes(d);
  size_t x = 0;
  // With 32 lanes and a width of 100 this handles 96 pixels and returns 96, never reading past the
  // row.
  for (; x + lanes <= width; x += lanes) {
    hn::Vec<decltype(d)> r, g, b;
    hn::LoadInterleaved3(d, pixels + 3 * x, r, g, b);
    hn::StoreU(b, d, blue + x);
    hn::StoreU(g, d, green + x);
    hn::StoreU(r, d, red + x);
  }
  return x;
}

}  // namespace pomvex::bench::pixel_planes::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex::bench {
namespace pixel_planes {
HWY_EXPORT(Split);
}  // namespace pixel_planes

void SplitPixelsPlain(const uint8_t* pixels, size_t width, uint8_t* blue, uint8_t* green,
                      uint8_t* red) {
  for (size_t x = 0; x < width; ++x, pixels += 3) {
    red[x] = pixels[0];
    green[x] = pixels[1];
    blue[x] = pixels[2];
  }
}

void SplitPixels(const uint8_t* pixels, size_t width, uint8_t* blue, uint8_t* green, uint8_t* red) {
  const size_t split = HWY_DYNAMIC_DISPATCH(pixel_planes::Split)(pixels, width, blue, green, red);
  SplitPixelsPlain(pixels + 3 * split, width - split, blue + split, green + split, red + split);
}

}  // namespace pomvex::bench
#endif
