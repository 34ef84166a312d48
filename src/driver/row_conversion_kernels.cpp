#include "driver/row_conversion_kernels.h"

#include <algorithm>
#include <cstring>

#include "color/ink_lut.h"
#include "driver/color_tables.h"

#ifndef POMVEX_ROW_CONVERSION_KERNELS_ONCE
#define POMVEX_ROW_CONVERSION_KERNELS_ONCE
namespace pomvex::row_conversion_kernels {

// The vector forms divide by shifting right by 2 and keep the carry in the lowest two bits.
static_assert(kLevelsPerNode == 4);

// Pixels [from, to) of NodeIndicesPlain, with each plane's carry coming in and going out.
inline void IndicesOf(const TNodePlanes& planes, int width, bool carry, uint8_t* indices, int from,
                      int to, int (&carries)[3]) {
  const uint8_t* const bytes[3] = {planes.First, planes.Second, planes.Third};
  for (int axis = 0; axis < 3; ++axis) {
    uint8_t* const out = indices + static_cast<size_t>(axis) * width;
    int left = carries[axis];
    for (int x = from; x < to; ++x) {
      const int sum = std::min(bytes[axis][x] + left, 255);
      left = carry ? sum % kLevelsPerNode : 0;
      out[x] = static_cast<uint8_t>(sum / kLevelsPerNode);
    }
    carries[axis] = left;
  }
}

// Pixels [from, to) of SpreadNodeInksPlain.
inline void SpreadRange(const uint8_t* byNode, int stride, const uint8_t* indices, int width,
                        uint8_t* const* lines, int count, int from, int to) {
  for (int x = from; x < to; ++x) {
    const int node = LutNodeNumber(indices[x], indices[width + x], indices[2 * width + x]);
    const uint8_t* const inks = byNode + static_cast<size_t>(node) * stride;
    for (int c = 0; c < count; ++c) lines[c][x] = inks[c];
  }
}

}  // namespace pomvex::row_conversion_kernels
#endif

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "driver/row_conversion_kernels.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace pomvex::row_conversion_kernels::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Sixteen pixels at a time. Below 253 a byte plus a carry never reaches the clamp, so a pixel's
// carry is the carry into the block plus the bytes before it in the block, mod 4: a prefix sum.
// A block with a byte of 253 or more goes one pixel after another.
void Indices(const TNodePlanes& planes, int width, bool carry, uint8_t* indices) {
  int carries[3] = {0, 0, 0};
  int x = 0;
#if HWY_TARGET != HWY_SCALAR
  const hn::FixedTag<uint8_t, 16> d;
  const uint8_t* const bytes[3] = {planes.First, planes.Second, planes.Third};
  const auto three = hn::Set(d, 3);
  const auto clampFree = hn::Set(d, 252);
  for (; x + 16 <= width; x += 16) {
    hn::Vec<decltype(d)> v[3];
    for (int axis = 0; axis < 3; ++axis) v[axis] = hn::LoadU(d, bytes[axis] + x);
    if (!carry) {
      for (int axis = 0; axis < 3; ++axis) {
        hn::StoreU(hn::ShiftRight<2>(v[axis]), d, indices + static_cast<size_t>(axis) * width + x);
      }
      continue;
    }
    const auto highest = hn::Max(v[0], hn::Max(v[1], v[2]));
    if (!hn::AllTrue(d, hn::Eq(hn::SaturatedSub(highest, clampFree), hn::Zero(d)))) {
      IndicesOf(planes, width, carry, indices, x, x + 16, carries);
      continue;
    }
    for (int axis = 0; axis < 3; ++axis) {
      auto sum = v[axis];  // of the bytes up to each pixel, mod 256
      sum = hn::Add(sum, hn::ShiftLeftLanes<1>(d, sum));
      sum = hn::Add(sum, hn::ShiftLeftLanes<2>(d, sum));
      sum = hn::Add(sum, hn::ShiftLeftLanes<4>(d, sum));
      sum = hn::Add(sum, hn::ShiftLeftLanes<8>(d, sum));
      const auto before = hn::Sub(sum, v[axis]);
      const auto left =
          hn::And(hn::Add(before, hn::Set(d, static_cast<uint8_t>(carries[axis]))), three);
      hn::StoreU(hn::ShiftRight<2>(hn::Add(v[axis], left)), d,
                 indices + static_cast<size_t>(axis) * width + x);
      carries[axis] = (carries[axis] + hn::ExtractLane(sum, 15)) & 3;
    }
  }
#endif
  IndicesOf(planes, width, carry, indices, x, width, carries);
}

// A vector of pixels at a time: their nodes' inks read one node after another into a block, then
// dealt out to the lines four bytes of a node at a time. Answers how many pixels it spread.
int Spread(const uint8_t* byNode, int stride, const uint8_t* indices, int width,
           uint8_t* const* lines, int count) {
  const hn::ScalableTag<uint8_t> d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  if (lanes < 4 || lanes > HWY_MAX_BYTES) return 0;
  alignas(HWY_MAX_BYTES) uint8_t low[4 * HWY_MAX_BYTES];
  alignas(HWY_MAX_BYTES) uint8_t high[4 * HWY_MAX_BYTES];
  const int halves = stride == 8 && count > 4 ? 2 : 1;
  int x = 0;
  for (; x + lanes <= width; x += lanes) {
    for (int k = 0; k < lanes; ++k) {
      const int node =
          LutNodeNumber(indices[x + k], indices[width + x + k], indices[2 * width + x + k]);
      const uint8_t* const inks = byNode + static_cast<size_t>(node) * stride;
      std::memcpy(low + 4 * k, inks, 4);
      if (halves == 2) std::memcpy(high + 4 * k, inks + 4, 4);
    }
    for (int half = 0; half < halves; ++half) {
      hn::Vec<decltype(d)> inks[4];
      hn::LoadInterleaved4(d, half == 0 ? low : high, inks[0], inks[1], inks[2], inks[3]);
      for (int c = 0; c < 4 && 4 * half + c < count; ++c) {
        hn::StoreU(inks[c], d, lines[4 * half + c] + x);
      }
    }
  }
  return x;
}

}  // namespace pomvex::row_conversion_kernels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex {
namespace row_conversion_kernels {
HWY_EXPORT(Indices);
HWY_EXPORT(Spread);
}  // namespace row_conversion_kernels

void NodeIndicesPlain(const TNodePlanes& planes, int width, bool carry, uint8_t* indices) {
  int carries[3] = {0, 0, 0};
  row_conversion_kernels::IndicesOf(planes, width, carry, indices, 0, width, carries);
}

void NodeIndices(const TNodePlanes& planes, int width, bool carry, uint8_t* indices) {
  HWY_DYNAMIC_DISPATCH(row_conversion_kernels::Indices)(planes, width, carry, indices);
}

void SpreadNodeInksPlain(const uint8_t* byNode, int stride, const uint8_t* indices, int width,
                         uint8_t* const* lines, int count) {
  row_conversion_kernels::SpreadRange(byNode, stride, indices, width, lines, count, 0, width);
}

void SpreadNodeInks(const uint8_t* byNode, int stride, const uint8_t* indices, int width,
                    uint8_t* const* lines, int count) {
  const int spread = HWY_DYNAMIC_DISPATCH(row_conversion_kernels::Spread)(byNode, stride, indices,
                                                                          width, lines, count);
  row_conversion_kernels::SpreadRange(byNode, stride, indices, width, lines, count, spread, width);
}

}  // namespace pomvex
#endif
