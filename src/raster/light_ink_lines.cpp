// SplitInk2 and SplitInk3, a vector of dots at a time.

#include <cstddef>

#include "raster/light_inks.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "raster/light_ink_lines.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace pomvex::light_ink_lines::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// `middle` is null for two inks. The share of the ink `rank` steps darker than the lightest is the
// code less rank x levels where that lies in 1..levels; a code below wraps round to a large byte.
// Answers how many dots it split: the rest do not fill a vector.
size_t Split(uint8_t* dark, uint8_t* middle, uint8_t* light, size_t size, int levels) {
  const hn::ScalableTag<uint8_t> d;
  const size_t lanes = hn::Lanes(d);
  const auto one = hn::Set(d, 1);
  const auto top = hn::Set(d, static_cast<uint8_t>(levels));
  const auto share = [&](auto code, int rank) {
    const auto drop = hn::Sub(code, hn::Set(d, static_cast<uint8_t>(rank * levels)));
    return hn::IfThenElseZero(hn::Lt(hn::Sub(drop, one), top), drop);
  };
  const int darkRank = middle ? 2 : 1;
  size_t x = 0;
  for (; x + lanes <= size; x += lanes) {
    const auto code = hn::LoadU(d, dark + x);
    hn::StoreU(share(code, 0), d, light + x);
    if (middle) hn::StoreU(share(code, 1), d, middle + x);
    hn::StoreU(share(code, darkRank), d, dark + x);
  }
  return x;
}

}  // namespace pomvex::light_ink_lines::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex {
namespace light_ink_lines {
HWY_EXPORT(Split);
}  // namespace light_ink_lines

void SplitInkLines(std::span<uint8_t> dark, std::span<uint8_t> middle, std::span<uint8_t> light,
                   int bitsPerDot) {
  const size_t split = HWY_DYNAMIC_DISPATCH(light_ink_lines::Split)(
      dark.data(), middle.empty() ? nullptr : middle.data(), light.data(), dark.size(),
      DotLevels(bitsPerDot));
  if (middle.empty()) {
    SplitInk2(dark.subspan(split), light.subspan(split), bitsPerDot);
  } else {
    SplitInk3(dark.subspan(split), middle.subspan(split), light.subspan(split), bitsPerDot);
  }
}

}  // namespace pomvex
#endif
