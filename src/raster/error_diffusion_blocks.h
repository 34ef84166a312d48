// The transposes that the lane kernels and the lane staging share, in a form for every instruction
// set: included once for each by the files that hold per-target code.
#if defined(POMVEX_RASTER_ERROR_DIFFUSION_BLOCKS_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef POMVEX_RASTER_ERROR_DIFFUSION_BLOCKS_H_
#undef POMVEX_RASTER_ERROR_DIFFUSION_BLOCKS_H_
#else
#define POMVEX_RASTER_ERROR_DIFFUSION_BLOCKS_H_
#endif

#include <hwy/highway.h>

#include "raster/error_diffusion_lanes.h"

HWY_BEFORE_NAMESPACE();
namespace pomvex::diffusion::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR

HWY_ALIGN constexpr uint8_t kReversed[16] = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// Transposes a square block of 16 bytes or 8 shorts in place: each round interleaves row i with row
// i + half.
template <class D128, size_t kSize = 16 / sizeof(hn::TFromD<D128>)>
HWY_INLINE void TransposeBlock(D128 d, hn::Vec<D128> (&rows)[kSize]) {
  constexpr size_t kHalf = kSize / 2;
  hn::Vec<D128> next[kSize];
  for (size_t round = 1; round < kSize; round *= 2) {
    for (size_t i = 0; i < kHalf; ++i) {
      next[2 * i] = hn::InterleaveLower(d, rows[i], rows[i + kHalf]);
      next[2 * i + 1] = hn::InterleaveUpper(d, rows[i], rows[i + kHalf]);
    }
    for (size_t r = 0; r < kSize; ++r) rows[r] = next[r];
  }
}

#if HWY_TARGET <= HWY_AVX2

// With 256-bit vectors, each transposes two blocks side by side: in each round the two halves
// interleave on their own, and they are stored apart in the end.
using D8x32 = hn::Full256<uint8_t>;
using D16x16 = hn::Full256<int16_t>;
using D32x8 = hn::Full256<int32_t>;

// 32 steps of a segment's ink from `step` on, in the order of its steps.
HWY_INLINE hn::Vec<D8x32> SegmentInk(const TLaneSource& source, size_t step,
                                     hn::Vec<D8x32> reversed) {
  const D8x32 d8;
  if (!source.Reversed) return hn::LoadU(d8, source.Ink + step);
  return hn::SwapAdjacentBlocks(
      hn::TableLookupBytes(hn::LoadU(d8, source.Ink - step - 31), reversed));
}

// 16 steps of a segment's sixteenths from `step` on, narrowed to 16 bits (saturating, so that a
// value out of range stays out of range): steps 0-3 and 8-11 in the lower half, 4-7 and 12-15 in
// the upper one.
HWY_INLINE hn::Vec<D16x16> SegmentSixteenths(const TLaneSource& source, size_t step) {
  const D32x8 d32;
  if (source.Reversed) {
    return hn::ReorderDemote2To(D16x16(),
                                hn::Reverse(d32, hn::LoadU(d32, source.Errors - step - 7)),
                                hn::Reverse(d32, hn::LoadU(d32, source.Errors - step - 15)));
  }
  return hn::ReorderDemote2To(D16x16(), hn::LoadU(d32, source.Errors + step),
                              hn::LoadU(d32, source.Errors + step + 8));
}

// The sixteenths of eight segments from `step` on, each raised by eight and transposed in 128-bit
// blocks; `lowest` and `highest` take in the values before the rise.
HWY_INLINE void EightSegmentsSixteenths(const TLaneSource* sources, size_t step,
                                        hn::Vec<D16x16>& lowest, hn::Vec<D16x16>& highest,
                                        hn::Vec<D16x16> (&shorts)[8]) {
  const D16x16 d16;
  const auto eight = hn::Set(d16, int16_t{8});
  for (size_t k = 0; k < 8; ++k) {
    const auto narrowed = SegmentSixteenths(sources[k], step);
    lowest = hn::Min(lowest, narrowed);
    highest = hn::Max(highest, narrowed);
    shorts[k] = hn::Add(narrowed, eight);
  }
  TransposeBlock(d16, shorts);
}

#endif

// Each target's own form of the staging.
void ToLanes(TLanes& lanes, size_t begin, size_t end);

#endif

}  // namespace pomvex::diffusion::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
