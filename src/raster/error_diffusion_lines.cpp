// Error diffusion over many lines at once.
//
// Each line is cut into segments, and the segments of all lines of the row are run side by side in
// the lanes of the vectors. Only the first segment of a line knows its true carry (none); every
// other one starts as if it had none either. A segment's carry is the error of the pixel before it,
// and the pixels that follow depend on nothing else, so once a segment is run again from the error
// that its predecessor really left, the second run may stop where it meets the first: from that
// pixel on both give the same errors, codes and all. The few pixels that are run twice cost far
// less than running the whole line one pixel after another.
//
// Lanes hold 16-bit values. The sums stay far inside that range as long as the level table prints
// values of 0..255, the noise and the error row's sixteenths are moderate. The table and the noise
// are checked before a line is taken, the sixteenths as they come into the lanes, before anything
// is written; the plain routine does whatever falls outside.
//
// The error row is read before anything is written, then rewritten from the errors alone: the slot
// that a pixel fills takes 1, 5 and 3 times the errors of the pixel two before it, the one before
// it and its own.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "raster/error_diffusion_lines.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "raster/line_kernels.h"

#ifndef POMVEX_ERROR_DIFFUSION_SHARED
#define POMVEX_ERROR_DIFFUSION_SHARED

namespace pomvex::diffusion {

constexpr int kMaxPieces = 16;
constexpr int kNoInk = 255;
// The ink and sixteenths come into the lanes this many steps at a time.
constexpr size_t kChunk = 64;
// Beyond these the 16-bit sums could overflow.
constexpr int kMaxNoise = 1024;
constexpr int32_t kMaxCarriedError = 16384;

// A level table that is constant between a few thresholds.
struct TSteps {
  int Thresholds = 0;            // how many
  int16_t Starts[kMaxPieces]{};  // Starts[k]: the first value of piece k + 1
  uint8_t Values[kMaxPieces]{};
  uint8_t Codes[kMaxPieces]{};
  // When Scale is not 0, the piece of every value v is ((v + Offset) x Scale) shr 16: one
  // multiplication finds it, where the thresholds take a comparison each.
  uint16_t Offset = 0, Scale = 0;
};

// The form of the first run that finds the piece by the scale.
constexpr int kScaled = -2;

// Where the pixels of a segment come from and where their codes go: pixel j of the segment at [j],
// or at [-j] when reversed. The last segment of a line, and the lanes that no line fills, are
// staged in the order of work instead, since they may be shorter than the others.
struct TLaneSource {
  const uint8_t* Ink = nullptr;
  const int32_t* Errors = nullptr;  // the slot that each pixel reads
  uint8_t* Codes = nullptr;
  int32_t* Slots = nullptr;  // the slot that each pixel fills
  bool Reversed = false;
};

// A stretch of a call's working memory.
template <typename T>
struct TPlane {
  T* Values = nullptr;
  T& operator[](size_t i) const { return Values[i]; }
  T* data() const { return Values; }
};

// The lanes side by side: for each step, one value for every lane. All of it lives for one call
// only, so that a job's memory does not depend on how its rows went.
struct TLanes {
  size_t Count = 0;  // lanes, a multiple of 16 and of the vector's lanes
  size_t Steps = 0;  // the length of the longest segment, a multiple of 32
  size_t NoiseSteps = 0;
  TPlane<uint8_t> Ink, Codes;              // Ink for the first chunk of steps and one other
  TPlane<int16_t> Carried, Noise, Errors;  // likewise Carried; Noise repeats after 256 steps
  std::vector<TLaneSource> Sources;
  // Where each lane's noise starts, in a table that runs on for 256 steps from any start.
  std::vector<const int16_t*> NoiseFrom;
  // The least and the most of the error rows' sixteenths that came into the lanes, as far as 16
  // bits tell: narrowing saturates, so any value out of range stays out of it.
  int32_t LowestCarried = 0, HighestCarried = 0;

  // Lane after lane, each in the order of work.
  TPlane<uint8_t> StagedInk, StagedCodes;
  TPlane<int32_t> StagedErrors, StagedSlots;

  // All of the planes in one block, which lives for one call only. The allocator keeps a block that
  // large at hand once it has been given back, so that the next call takes it again as it is.
  std::unique_ptr<std::byte[]> Memory;

  size_t At(size_t step, size_t lane) const { return step * Count + lane; }
  // Where Ink and Carried hold a step of the chunk that starts at `begin`. The first chunk keeps
  // a place of its own, since the runs again mostly need no more than it.
  size_t In(size_t step, size_t begin, size_t lane) const {
    return (begin == 0 ? 0 : kChunk * Count) + (step - begin) * Count + lane;
  }
};

}  // namespace pomvex::diffusion

#endif

HWY_BEFORE_NAMESPACE();
namespace pomvex::diffusion::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

size_t LaneCount() {
#if HWY_TARGET == HWY_SCALAR
  return 0;
#else
  return hn::Lanes(hn::ScalableTag<int16_t>());
#endif
}

#if HWY_TARGET != HWY_SCALAR

using D = hn::ScalableTag<int16_t>;
using V = hn::Vec<D>;
using DU8 = hn::Repartition<uint8_t, D>;

// Values 0..255 are carried kBias above themselves, where saturation clamps them at 255 for free.
constexpr int16_t kBias = 32767 - 255;

struct TTables {
  hn::Vec<DU8> Values, Codes;
  V Lasts[kMaxPieces];  // the last value before each threshold, kBias above it
  int Thresholds;
  V Offset, Scale;
};

TTables LoadTables(const TSteps& steps) {
  const D d;
  const DU8 du8;
  TTables tables;
  tables.Values = hn::LoadDup128(du8, steps.Values);
  tables.Codes = hn::LoadDup128(du8, steps.Codes);
  tables.Thresholds = steps.Thresholds;
  tables.Offset = hn::Set(d, static_cast<int16_t>(steps.Offset));
  tables.Scale = hn::Set(d, static_cast<int16_t>(steps.Scale));
  for (int k = 0; k < steps.Thresholds; ++k) {
    tables.Lasts[k] = hn::Set(d, static_cast<int16_t>(steps.Starts[k] - 1 + kBias));
  }
  return tables;
}

// v / 16, rounding towards 0.
HWY_INLINE V DivideBy16(V v) {
#if HWY_TARGET == HWY_AVX2
  // |v| / 16, with the sign of v.
  return V{_mm256_sign_epi16(hn::ShiftRight<4>(hn::Abs(v)).raw, v.raw)};
#elif HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_SSSE3
  return V{_mm_sign_epi16(hn::ShiftRight<4>(hn::Abs(v)).raw, v.raw)};
#else
  const D d;
  return hn::ShiftRight<4>(hn::Add(v, hn::And(hn::ShiftRight<15>(v), hn::Set(d, 15))));
#endif
}

// One pixel: the error that it leaves, and its code. kThresholds is the table's count of thresholds
// when known in advance, or else -1.
template <int kThresholds = -1>
HWY_INLINE V Step(const TTables& tables, V carry, V ink, V carried, V noise, V& code) {
  const D d;
  const DU8 du8;
  const V zero = hn::Zero(d);
  const V full = hn::Set(d, kNoInk);
  // 7 * carry + sixteenths + 8, divided by 16 rounding towards 0.
  const V sum = hn::Add(hn::ShiftLeft<3>(carry), hn::Sub(carried, carry));
  const V quotient = DivideBy16(sum);
  // The ink corrected and clamped to 0..255, then the noise added and clamped again, all kBias
  // above: adding saturates at 255, and only the floor needs a Max. The sums stay far from the
  // floor of the 16 bits, so the value itself is what an unsigned subtraction leaves.
  const V bias = hn::Set(d, kBias);
  const V corrected = hn::Max(hn::SaturatedAdd(hn::Add(ink, bias), quotient), bias);
  const V biased = hn::SaturatedAdd(corrected, noise);
  const hn::RebindToUnsigned<D> du;
  const V value = hn::BitCast(d, hn::SaturatedSub(hn::BitCast(du, biased), hn::BitCast(du, bias)));

  // The piece of the table; a lane's upper byte set to 0x80 looks up nothing, so it stays 0.
  const V nothing = hn::Set(d, static_cast<int16_t>(-0x8000));
  hn::Vec<DU8> index;
  if constexpr (kThresholds == kScaled) {
    const V piece = hn::BitCast(d, hn::MulHigh(hn::BitCast(du, hn::Add(value, tables.Offset)),
                                               hn::BitCast(du, tables.Scale)));
    index = hn::BitCast(du8, hn::Or(piece, nothing));
  } else {
    V pieceA = nothing;
    V pieceB = zero;
    const int thresholds = kThresholds >= 0 ? kThresholds : tables.Thresholds;
    int k = 0;
    for (; k + 1 < thresholds; k += 2) {
      pieceA = hn::Sub(pieceA, hn::VecFromMask(d, hn::Gt(biased, tables.Lasts[k])));
      pieceB = hn::Sub(pieceB, hn::VecFromMask(d, hn::Gt(biased, tables.Lasts[k + 1])));
    }
    if (k < thresholds) {
      pieceA = hn::Sub(pieceA, hn::VecFromMask(d, hn::Gt(biased, tables.Lasts[k])));
    }
    index = hn::BitCast(du8, hn::Add(pieceA, pieceB));
  }

  const V printed = hn::BitCast(d, hn::TableLookupBytesOr0(tables.Values, index));
  const V tableCode = hn::BitCast(d, hn::TableLookupBytesOr0(tables.Codes, index));
  code = hn::IfThenZeroElse(hn::Eq(ink, full), tableCode);
  return hn::Sub(value, printed);
}

using DU8Half = hn::Rebind<uint8_t, D>;

V LoadInk(const uint8_t* p) { return hn::PromoteTo(D(), hn::LoadU(DU8Half(), p)); }
void StoreCodes(V codes, uint8_t* p) { hn::StoreU(hn::DemoteTo(DU8Half(), codes), DU8Half(), p); }

// The first run of a group of G vectors over the steps of one chunk, from the carries given, which
// take the errors of the chunk's last pixels.
template <size_t G, int kThresholds>
void RunGroup(const TTables& shared, TLanes& lanes, size_t first, size_t begin, size_t end,
              int16_t* carries) {
  const D d;
  const size_t n = hn::Lanes(d);
  const size_t stride = lanes.Count;
  // Copies that the stores cannot touch, so that they stay in registers.
  const TTables tables = shared;
  const uint8_t* HWY_RESTRICT ink = lanes.Ink.data() + lanes.In(begin, begin, first);
  const int16_t* HWY_RESTRICT carried = lanes.Carried.data() + lanes.In(begin, begin, first);
  const int16_t* HWY_RESTRICT noise = lanes.Noise.data() + first;
  int16_t* HWY_RESTRICT errors = lanes.Errors.data() + begin * stride + first;
  uint8_t* HWY_RESTRICT codes = lanes.Codes.data() + begin * stride + first;
  V carry[G];
  for (size_t g = 0; g < G; ++g) carry[g] = hn::LoadU(d, carries + first + g * n);
  for (size_t step = begin; step < end; ++step) {
    const int16_t* stepNoise = noise + (step & 255) * stride;
#pragma GCC unroll 4
    for (size_t g = 0; g < G; ++g) {
      V code;
      carry[g] =
          Step<kThresholds>(tables, carry[g], LoadInk(ink + g * n), hn::LoadU(d, carried + g * n),
                            hn::LoadU(d, stepNoise + g * n), code);
      hn::StoreU(carry[g], d, errors + g * n);
      StoreCodes(code, codes + g * n);
    }
    ink += stride;
    carried += stride;
    errors += stride;
    codes += stride;
  }
  for (size_t g = 0; g < G; ++g) hn::StoreU(carry[g], d, carries + first + g * n);
}

// The first run that takes the ink and the sixteenths straight from their transposes, where vectors
// are 256 bits wide.
template <size_t G, int kThresholds>
void FusedGroup(const TTables& shared, TLanes& lanes, size_t first, size_t begin, size_t end,
                int16_t* carries);

template <size_t G, int kThresholds, bool kFused>
HWY_INLINE void Group(const TTables& tables, TLanes& lanes, size_t first, size_t begin, size_t end,
                      int16_t* carries) {
  if constexpr (kFused) {
    FusedGroup<G, kThresholds>(tables, lanes, first, begin, end, carries);
  } else {
    RunGroup<G, kThresholds>(tables, lanes, first, begin, end, carries);
  }
}

template <int kThresholds, bool kFused>
void RunGroups(const TTables& tables, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  const size_t n = hn::Lanes(D());
  const size_t vectors = lanes.Count / n;
  // Groups of up to four vectors, as even as they come, keep enough pixels in flight.
  const size_t groups = (vectors + 3) / 4;
  size_t v = 0;
  for (size_t g = 0; g < groups; ++g) {
    const size_t size = (vectors - v) / (groups - g);
    switch (size) {
      case 4:
        Group<4, kThresholds, kFused>(tables, lanes, v * n, begin, end, carries);
        break;
      case 3:
        Group<3, kThresholds, kFused>(tables, lanes, v * n, begin, end, carries);
        break;
      case 2:
        Group<2, kThresholds, kFused>(tables, lanes, v * n, begin, end, carries);
        break;
      default:
        Group<1, kThresholds, kFused>(tables, lanes, v * n, begin, end, carries);
        break;
    }
    v += size;
  }
}

template <bool kFused>
void RunChunkAs(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  const TTables tables = LoadTables(steps);
  if (steps.Scale != 0) return RunGroups<kScaled, kFused>(tables, lanes, begin, end, carries);
  // The tables of up to 9 levels have their own forms.
  switch (steps.Thresholds) {
    case 0:
      return RunGroups<0, kFused>(tables, lanes, begin, end, carries);
    case 1:
      return RunGroups<1, kFused>(tables, lanes, begin, end, carries);
    case 2:
      return RunGroups<2, kFused>(tables, lanes, begin, end, carries);
    case 3:
      return RunGroups<3, kFused>(tables, lanes, begin, end, carries);
    case 4:
      return RunGroups<4, kFused>(tables, lanes, begin, end, carries);
    case 5:
      return RunGroups<5, kFused>(tables, lanes, begin, end, carries);
    case 6:
      return RunGroups<6, kFused>(tables, lanes, begin, end, carries);
    case 7:
      return RunGroups<7, kFused>(tables, lanes, begin, end, carries);
    case 8:
      return RunGroups<8, kFused>(tables, lanes, begin, end, carries);
    case 9:
      return RunGroups<9, kFused>(tables, lanes, begin, end, carries);
    default:
      return RunGroups<-1, kFused>(tables, lanes, begin, end, carries);
  }
}

void RunChunk(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  RunChunkAs<false>(steps, lanes, begin, end, carries);
}

// Runs again, over the steps of one chunk, the lanes that `active` marks (-1), from `carries`,
// until each meets its first run; both arrays then tell where the lanes stand. True if some lane
// has still not met its first run.
bool RerunChunk(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries,
                int16_t* active) {
  const TTables tables = LoadTables(steps);
  const D d;
  const size_t n = hn::Lanes(d);
  bool left = false;
  for (size_t first = 0; first < lanes.Count; first += n) {
    auto running = hn::Ne(hn::LoadU(d, active + first), hn::Zero(d));
    if (hn::AllFalse(d, running)) continue;
    V carry = hn::LoadU(d, carries + first);
    for (size_t step = begin; step < end && !hn::AllFalse(d, running); ++step) {
      const size_t at = lanes.At(step, first);
      const size_t in = lanes.In(step, begin, first);
      V code;
      const V error = Step(tables, carry, LoadInk(&lanes.Ink[in]), hn::LoadU(d, &lanes.Carried[in]),
                           hn::LoadU(d, &lanes.Noise[lanes.At(step & 255, first)]), code);
      const V before = hn::LoadU(d, &lanes.Errors[at]);
      hn::StoreU(hn::IfThenElse(running, error, before), d, &lanes.Errors[at]);
      StoreCodes(hn::IfThenElse(running, code, LoadInk(&lanes.Codes[at])), &lanes.Codes[at]);
      running = hn::AndNot(hn::Eq(error, before), running);
      carry = error;
    }
    hn::StoreU(carry, d, carries + first);
    hn::StoreU(hn::VecFromMask(d, running), d, active + first);
    left = left || !hn::AllFalse(d, running);
  }
  return left;
}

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

// dst[c * dstStride + r] = src[r][c] for rows r < rows and columns c < columns, both multiples
// of 8.
void Transpose(const int16_t* const* src, size_t rows, size_t columns, int16_t* dst,
               size_t dstStride) {
  const hn::Full128<int16_t> d;
  hn::Vec<decltype(d)> block[8];
  for (size_t r = 0; r < rows; r += 8) {
    for (size_t c = 0; c < columns; c += 8) {
      for (size_t k = 0; k < 8; ++k) block[k] = hn::LoadU(d, src[r + k] + c);
      TransposeBlock(d, block);
      for (size_t k = 0; k < 8; ++k) hn::StoreU(block[k], d, dst + (c + k) * dstStride + r);
    }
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

// The ink and the sixteenths of the lines' segments into the lanes, for the steps of one chunk.
void ToLanes(TLanes& lanes, size_t begin, size_t end) {
  const D8x32 d8;
  const D16x16 d16;
  const hn::Full128<uint8_t> d8Half;
  const hn::Full128<int16_t> d16Half;
  const auto reversed = hn::LoadDup128(d8, kReversed);
  const auto eight = hn::Set(d16, int16_t{8});
  const TLaneSource* sources = lanes.Sources.data();
  hn::Vec<D8x32> bytes[16];
  hn::Vec<D16x16> shorts[8];
  auto lowest = hn::Zero(d16);
  auto highest = hn::Zero(d16);
  for (size_t step = begin; step < end; step += 32) {
    for (size_t lane = 0; lane < lanes.Count; lane += 16) {
      for (size_t k = 0; k < 16; ++k) {
        bytes[k] = SegmentInk(sources[lane + k], step, reversed);
      }
      TransposeBlock(d8, bytes);
      for (size_t k = 0; k < 16; ++k) {
        hn::StoreU(hn::LowerHalf(d8Half, bytes[k]), d8Half,
                   &lanes.Ink[lanes.In(step + k, begin, lane)]);
        hn::StoreU(hn::UpperHalf(d8Half, bytes[k]), d8Half,
                   &lanes.Ink[lanes.In(step + 16 + k, begin, lane)]);
      }
    }
  }
  for (size_t step = begin; step < end; step += 16) {
    for (size_t lane = 0; lane < lanes.Count; lane += 8) {
      for (size_t k = 0; k < 8; ++k) {
        const auto narrowed = SegmentSixteenths(sources[lane + k], step);
        lowest = hn::Min(lowest, narrowed);
        highest = hn::Max(highest, narrowed);
        shorts[k] = hn::Add(narrowed, eight);
      }
      TransposeBlock(d16, shorts);
      for (size_t k = 0; k < 8; ++k) {
        const size_t lower = step + k + (k & 4);
        hn::StoreU(hn::LowerHalf(d16Half, shorts[k]), d16Half,
                   &lanes.Carried[lanes.In(lower, begin, lane)]);
        hn::StoreU(hn::UpperHalf(d16Half, shorts[k]), d16Half,
                   &lanes.Carried[lanes.In(lower + 4, begin, lane)]);
      }
    }
  }
  lanes.LowestCarried =
      std::min<int32_t>(lanes.LowestCarried, hn::GetLane(hn::MinOfLanes(d16, lowest)));
  lanes.HighestCarried =
      std::max<int32_t>(lanes.HighestCarried, hn::GetLane(hn::MaxOfLanes(d16, highest)));
}

// The codes out of the lanes into the lines, and the errors lane after lane.
void FromLanes(TLanes& lanes) {
  const D8x32 d8;
  const D16x16 d16;
  const D32x8 d32;
  const hn::Full128<uint8_t> d8Half;
  const hn::Full128<int16_t> d16Half;
  const auto reversed = hn::LoadDup128(d8, kReversed);
  const TLaneSource* sources = lanes.Sources.data();
  const auto pair = [&](auto d, auto dHalf, const auto* low, const auto* high) {
    return hn::Combine(d, hn::LoadU(dHalf, high), hn::LoadU(dHalf, low));
  };
  hn::Vec<D8x32> bytes[16];
  for (size_t step = 0; step < lanes.Steps; step += 32) {
    for (size_t lane = 0; lane < lanes.Count; lane += 16) {
      for (size_t k = 0; k < 16; ++k) {
        bytes[k] = pair(d8, d8Half, &lanes.Codes[lanes.At(step + k, lane)],
                        &lanes.Codes[lanes.At(step + 16 + k, lane)]);
      }
      TransposeBlock(d8, bytes);
      for (size_t k = 0; k < 16; ++k) {
        const TLaneSource& source = sources[lane + k];
        if (source.Reversed) {
          hn::StoreU(hn::SwapAdjacentBlocks(hn::TableLookupBytes(bytes[k], reversed)), d8,
                     source.Codes - step - 31);
        } else {
          hn::StoreU(bytes[k], d8, source.Codes + step);
        }
      }
    }
  }

  // The slots, as far as the errors of the segment itself tell: 1, 5 and 3 times the errors of the
  // pixels two before, one before and the pixel itself. That is 4 times its own error plus the one
  // before, less its own, plus what the same sum came to for the pixel before.
  // Sixteen lanes at a time go down the steps, so that each step's errors are loaded once; the
  // slots of eight steps then transpose in each half, the lanes of the lower half apart from those
  // of the upper one.
  const auto put = [&](const TLaneSource& source, size_t step,
                       hn::Vec<hn::Full128<int16_t>> slots) {
    const auto wide = hn::PromoteTo(d32, slots);
    if (source.Reversed) {
      hn::StoreU(hn::Reverse(d32, wide), d32, source.Slots - step - 7);
    } else {
      hn::StoreU(wide, d32, source.Slots + step);
    }
  };
  hn::Vec<D16x16> slots[8];
  for (size_t lane = 0; lane < lanes.Count; lane += 16) {
    const int16_t* errors = &lanes.Errors[lane];
    auto before = hn::Zero(d16);
    auto spread = hn::Zero(d16);  // 4 times the error before plus the one before that
    for (size_t step = 0; step < lanes.Steps; step += 8) {
      for (size_t k = 0; k < 8; ++k) {
        const auto own = hn::LoadU(d16, errors + (step + k) * lanes.Count);
        const auto next = hn::Add(hn::ShiftLeft<2>(own), before);
        slots[k] = hn::Add(hn::Sub(next, own), spread);
        spread = next;
        before = own;
      }
      TransposeBlock(d16, slots);
      for (size_t k = 0; k < 8; ++k) {
        put(sources[lane + k], step, hn::LowerHalf(d16Half, slots[k]));
        put(sources[lane + 8 + k], step, hn::UpperHalf(d16Half, slots[k]));
      }
    }
  }
}

// The codes of two vectors of 16 lanes side by side, narrowed together into one store.
HWY_INLINE void StoreCodePair(V low, V high, uint8_t* p) {
#if HWY_TARGET == HWY_AVX2
  const __m256i both = _mm256_packus_epi16(low.raw, high.raw);
  hn::StoreU(hn::Vec<D8x32>{_mm256_permute4x64_epi64(both, 0xD8)}, D8x32(), p);
#else
  StoreCodes(low, p);
  StoreCodes(high, p + hn::Lanes(D()));
#endif
}

template <size_t G, int kThresholds>
void FusedGroup(const TTables& shared, TLanes& lanes, size_t first, size_t begin, size_t end,
                int16_t* carries) {
  const D d;
  const D8x32 d8;
  const D16x16 d16;
  const hn::Full128<uint8_t> d8Half;
  const hn::Full128<int16_t> d16Half;
  constexpr size_t n = 16;
  constexpr size_t kWidth = G * n;
  const size_t stride = lanes.Count;
  const TTables tables = shared;
  const auto reversed = hn::LoadDup128(d8, kReversed);
  const auto eight = hn::Set(d16, int16_t{8});
  const TLaneSource* sources = lanes.Sources.data() + first;
  // A block of 32 steps of the group's lanes, as they come out of the transposes. The runs again
  // find the first chunk in the planes, so that one goes there straight away; any other one they
  // bring in themselves, and it only passes through a block of its own here.
  HWY_ALIGN uint8_t ownInk[32 * kWidth];
  HWY_ALIGN int16_t ownCarried[32 * kWidth];
  const bool inPlanes = begin == 0;
  const size_t width = inPlanes ? stride : kWidth;
  // The planes' pointers are read once: the stores of codes may alias anything.
  uint8_t* const planeInk = lanes.Ink.data() + first;
  int16_t* const planeCarried = lanes.Carried.data() + first;
  const int16_t* const noiseAt = lanes.Noise.data() + first;
  int16_t* const errorsAt = lanes.Errors.data() + first;
  uint8_t* const codesAt = lanes.Codes.data() + first;
  hn::Vec<D8x32> bytes[16];
  hn::Vec<D16x16> shorts[8];
  auto lowest = hn::Zero(d16);
  auto highest = hn::Zero(d16);
  V carry[G];
  for (size_t g = 0; g < G; ++g) carry[g] = hn::LoadU(d, carries + first + g * n);
  for (size_t block = begin; block < end; block += 32) {
    uint8_t* const ink = inPlanes ? planeInk + block * stride : ownInk;
    int16_t* const carried = inPlanes ? planeCarried + block * stride : ownCarried;
    for (size_t g = 0; g < G; ++g) {
      const TLaneSource* own = sources + g * n;
      for (size_t k = 0; k < 16; ++k) {
        bytes[k] = SegmentInk(own[k], block, reversed);
      }
      TransposeBlock(d8, bytes);
      for (size_t k = 0; k < 16; ++k) {
        hn::Store(hn::LowerHalf(d8Half, bytes[k]), d8Half, ink + k * width + g * n);
        hn::Store(hn::UpperHalf(d8Half, bytes[k]), d8Half, ink + (16 + k) * width + g * n);
      }
      for (size_t half = 0; half < 32; half += 16) {
        for (size_t part = 0; part < n; part += 8) {
          const size_t step = block + half;
          for (size_t k = 0; k < 8; ++k) {
            const auto narrowed = SegmentSixteenths(own[part + k], step);
            lowest = hn::Min(lowest, narrowed);
            highest = hn::Max(highest, narrowed);
            shorts[k] = hn::Add(narrowed, eight);
          }
          TransposeBlock(d16, shorts);
          for (size_t k = 0; k < 8; ++k) {
            const size_t lower = half + k + (k & 4);
            int16_t* at = carried + lower * width + g * n + part;
            hn::Store(hn::LowerHalf(d16Half, shorts[k]), d16Half, at);
            hn::Store(hn::UpperHalf(d16Half, shorts[k]), d16Half, at + 4 * width);
          }
        }
      }
    }

    for (size_t s = 0; s < 32; ++s) {
      const size_t step = block + s;
      const int16_t* HWY_RESTRICT noise = noiseAt + (step & 255) * stride;
      int16_t* HWY_RESTRICT errors = errorsAt + step * stride;
      uint8_t* HWY_RESTRICT codes = codesAt + step * stride;
      V code[G];
#pragma GCC unroll 4
      for (size_t g = 0; g < G; ++g) {
        carry[g] = Step<kThresholds>(tables, carry[g], LoadInk(ink + s * width + g * n),
                                     hn::Load(d, carried + s * width + g * n),
                                     hn::LoadU(d, noise + g * n), code[g]);
        hn::StoreU(carry[g], d, errors + g * n);
      }
      size_t g = 0;
      for (; g + 1 < G; g += 2) StoreCodePair(code[g], code[g + 1], codes + g * n);
      if (g < G) StoreCodes(code[g], codes + g * n);
    }
  }
  for (size_t g = 0; g < G; ++g) hn::StoreU(carry[g], d, carries + first + g * n);
  lanes.LowestCarried =
      std::min<int32_t>(lanes.LowestCarried, hn::GetLane(hn::MinOfLanes(d16, lowest)));
  lanes.HighestCarried =
      std::max<int32_t>(lanes.HighestCarried, hn::GetLane(hn::MaxOfLanes(d16, highest)));
}

// The first run over the steps of one chunk, with the ink and sixteenths brought in on the way
// where vectors hold 16 lanes; wider ones take them through the planes.
void FirstRun(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
#if HWY_TARGET == HWY_AVX2
  RunChunkAs<true>(steps, lanes, begin, end, carries);
#else
  ToLanes(lanes, begin, end);
  RunChunk(steps, lanes, begin, end, carries);
#endif
}

#else

// The ink and the sixteenths of the lines' segments into the lanes, for the steps of one chunk.
void ToLanes(TLanes& lanes, size_t begin, size_t end) {
  const hn::Full128<uint8_t> d8;
  const hn::Full128<int16_t> d16;
  const hn::Full128<int32_t> d32;
  const hn::Rebind<int16_t, decltype(d32)> d16Half;
  const auto reversed = hn::Load(d8, kReversed);
  const auto eight = hn::Set(d32, 8);
  const TLaneSource* sources = lanes.Sources.data();
  hn::Vec<decltype(d8)> bytes[16];
  hn::Vec<decltype(d16)> shorts[8];
  // Of the sixteenths with the 8 that rounds them.
  auto lowest = hn::Set(d16, int16_t{8});
  auto highest = lowest;
  for (size_t step = begin; step < end; step += 16) {
    for (size_t lane = 0; lane < lanes.Count; lane += 16) {
      for (size_t k = 0; k < 16; ++k) {
        const TLaneSource& source = sources[lane + k];
        bytes[k] = source.Reversed
                       ? hn::TableLookupBytes(hn::LoadU(d8, source.Ink - step - 15), reversed)
                       : hn::LoadU(d8, source.Ink + step);
      }
      TransposeBlock(d8, bytes);
      for (size_t k = 0; k < 16; ++k) {
        hn::StoreU(bytes[k], d8, &lanes.Ink[lanes.In(step + k, begin, lane)]);
      }
    }
  }
  for (size_t step = begin; step < end; step += 8) {
    for (size_t lane = 0; lane < lanes.Count; lane += 8) {
      for (size_t k = 0; k < 8; ++k) {
        const TLaneSource& source = sources[lane + k];
        hn::Vec<decltype(d32)> low, high;
        if (source.Reversed) {
          low = hn::Reverse(d32, hn::LoadU(d32, source.Errors - step - 3));
          high = hn::Reverse(d32, hn::LoadU(d32, source.Errors - step - 7));
        } else {
          low = hn::LoadU(d32, source.Errors + step);
          high = hn::LoadU(d32, source.Errors + step + 4);
        }
        shorts[k] = hn::Combine(d16, hn::DemoteTo(d16Half, hn::Add(high, eight)),
                                hn::DemoteTo(d16Half, hn::Add(low, eight)));
        lowest = hn::Min(lowest, shorts[k]);
        highest = hn::Max(highest, shorts[k]);
      }
      TransposeBlock(d16, shorts);
      for (size_t k = 0; k < 8; ++k) {
        hn::StoreU(shorts[k], d16, &lanes.Carried[lanes.In(step + k, begin, lane)]);
      }
    }
  }
  lanes.LowestCarried =
      std::min<int32_t>(lanes.LowestCarried, hn::GetLane(hn::MinOfLanes(d16, lowest)) - 8);
  lanes.HighestCarried =
      std::max<int32_t>(lanes.HighestCarried, hn::GetLane(hn::MaxOfLanes(d16, highest)) - 8);
}

// The codes out of the lanes into the lines, and the errors lane after lane.
void FromLanes(TLanes& lanes) {
  const hn::Full128<uint8_t> d8;
  const auto reversed = hn::Load(d8, kReversed);
  const TLaneSource* sources = lanes.Sources.data();
  hn::Vec<decltype(d8)> bytes[16];
  for (size_t lane = 0; lane < lanes.Count; lane += 16) {
    for (size_t step = 0; step < lanes.Steps; step += 16) {
      for (size_t k = 0; k < 16; ++k)
        bytes[k] = hn::LoadU(d8, &lanes.Codes[lanes.At(step + k, lane)]);
      TransposeBlock(d8, bytes);
      for (size_t k = 0; k < 16; ++k) {
        const TLaneSource& source = sources[lane + k];
        if (source.Reversed) {
          hn::StoreU(hn::TableLookupBytes(bytes[k], reversed), d8, source.Codes - step - 15);
        } else {
          hn::StoreU(bytes[k], d8, source.Codes + step);
        }
      }
    }
  }

  // The slots, as far as the errors of the segment itself tell: 1, 5 and 3 times the errors of the
  // pixels two before, one before and the pixel itself.
  const hn::Full128<int16_t> d16;
  const hn::Full128<int32_t> d32;
  const hn::Half<decltype(d16)> d16Half;
  hn::Vec<decltype(d16)> errors[10], shorts[8];
  for (size_t lane = 0; lane < lanes.Count; lane += 8) {
    errors[8] = errors[9] = hn::Zero(d16);
    for (size_t step = 0; step < lanes.Steps; step += 8) {
      errors[0] = errors[8];
      errors[1] = errors[9];
      for (size_t k = 0; k < 8; ++k)
        errors[k + 2] = hn::LoadU(d16, &lanes.Errors[lanes.At(step + k, lane)]);
      for (size_t k = 0; k < 8; ++k) {
        const auto before = errors[k + 1];
        const auto own = errors[k + 2];
        shorts[k] = hn::Add(hn::Add(errors[k], hn::Add(hn::ShiftLeft<2>(before), before)),
                            hn::Add(hn::ShiftLeft<1>(own), own));
      }
      TransposeBlock(d16, shorts);
      for (size_t k = 0; k < 8; ++k) {
        const TLaneSource& source = sources[lane + k];
        const auto low = hn::PromoteTo(d32, hn::LowerHalf(d16Half, shorts[k]));
        const auto high = hn::PromoteTo(d32, hn::UpperHalf(d16Half, shorts[k]));
        if (source.Reversed) {
          hn::StoreU(hn::Reverse(d32, low), d32, source.Slots - step - 3);
          hn::StoreU(hn::Reverse(d32, high), d32, source.Slots - step - 7);
        } else {
          hn::StoreU(low, d32, source.Slots + step);
          hn::StoreU(high, d32, source.Slots + step + 4);
        }
      }
    }
  }
}

void FirstRun(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  ToLanes(lanes, begin, end);
  RunChunk(steps, lanes, begin, end, carries);
}
#endif

void NoiseToLanes(TLanes& lanes) {
  Transpose(lanes.NoiseFrom.data(), lanes.Count, lanes.NoiseSteps, lanes.Noise.data(), lanes.Count);
}

// Whether a line's error row holds sixteenths that the lanes can take.
bool ErrorsFit(const int32_t* errors, size_t count) {
  const hn::ScalableTag<int32_t> d;
  const size_t n = hn::Lanes(d);
  auto low = hn::Zero(d);
  auto high = hn::Zero(d);
  size_t i = 0;
  for (; i + n <= count; i += n) {
    const auto e = hn::LoadU(d, errors + i);
    low = hn::Min(low, e);
    high = hn::Max(high, e);
  }
  int32_t lowest = hn::GetLane(hn::MinOfLanes(d, low));
  int32_t highest = hn::GetLane(hn::MaxOfLanes(d, high));
  for (; i < count; ++i) {
    lowest = std::min(lowest, errors[i]);
    highest = std::max(highest, errors[i]);
  }
  return lowest >= -kMaxCarriedError && highest <= kMaxCarriedError;
}

// A stretch of a line in the order of work: its ink, and the slots of its error row that it reads.
void GatherLine(const uint8_t* source, const int32_t* errors, size_t width, bool leftward,
                uint8_t* ink, int32_t* read) {
  if (!leftward) {
    std::copy_n(source, width, ink);
    std::copy_n(errors, width, read);
    return;
  }
  const hn::Full128<uint8_t> d8;
  const hn::ScalableTag<int32_t> d32;
  const size_t n = hn::Lanes(d32);
  const auto order = hn::Load(d8, kReversed);
  size_t i = 0;
  for (; i + 16 <= width; i += 16) {
    hn::StoreU(hn::TableLookupBytes(hn::LoadU(d8, source + width - 16 - i), order), d8, ink + i);
  }
  for (; i < width; ++i) ink[i] = source[width - 1 - i];
  for (i = 0; i + n <= width; i += n) {
    hn::StoreU(hn::Reverse(d32, hn::LoadU(d32, errors + width + 2 - i - n)), d32, read + i);
  }
  for (; i < width; ++i) read[i] = errors[width + 1 - i];
}

// A stretch of codes in the order of work into its line.
void PutCodes(const uint8_t* codes, size_t width, bool leftward, uint8_t* line) {
  if (!leftward) {
    std::copy_n(codes, width, line);
    return;
  }
  const hn::Full128<uint8_t> d8;
  const auto order = hn::Load(d8, kReversed);
  size_t i = 0;
  for (; i + 16 <= width; i += 16) {
    hn::StoreU(hn::TableLookupBytes(hn::LoadU(d8, codes + i), order), d8, line + width - 16 - i);
  }
  for (; i < width; ++i) line[width - 1 - i] = codes[i];
}

// A stretch of slots in the order of work into its error row, which runs backwards when leftward.
void PutSlots(const int32_t* slots, size_t count, bool leftward, int32_t* row) {
  if (!leftward) {
    std::copy_n(slots, count, row);
    return;
  }
  const hn::ScalableTag<int32_t> d32;
  const size_t n = hn::Lanes(d32);
  size_t i = 0;
  for (; i + n <= count; i += n)
    hn::StoreU(hn::Reverse(d32, hn::LoadU(d32, slots + i)), d32, row - i - (n - 1));
  for (; i < count; ++i) row[-static_cast<ptrdiff_t>(i)] = slots[i];
}

#else
void FirstRun(const TSteps&, TLanes&, size_t, size_t, int16_t*) {}

void ToLanes(TLanes&, size_t, size_t) {}
void NoiseToLanes(TLanes&) {}
void FromLanes(TLanes&) {}
bool ErrorsFit(const int32_t*, size_t) { return false; }
void GatherLine(const uint8_t*, const int32_t*, size_t, bool, uint8_t*, int32_t*) {}
void PutCodes(const uint8_t*, size_t, bool, uint8_t*) {}
void PutSlots(const int32_t*, size_t, bool, int32_t*) {}
void RunChunk(const TSteps&, TLanes&, size_t, size_t, int16_t*) {}
bool RerunChunk(const TSteps&, TLanes&, size_t, size_t, int16_t*, int16_t*) { return false; }

#endif

}  // namespace pomvex::diffusion::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace pomvex {
namespace diffusion {

HWY_EXPORT(LaneCount);
HWY_EXPORT(RunChunk);
HWY_EXPORT(FirstRun);
HWY_EXPORT(RerunChunk);
HWY_EXPORT(ToLanes);
HWY_EXPORT(NoiseToLanes);
HWY_EXPORT(FromLanes);
HWY_EXPORT(ErrorsFit);
HWY_EXPORT(GatherLine);
HWY_EXPORT(PutCodes);
HWY_EXPORT(PutSlots);

// Looks for an offset and a scale that give every value its piece, for two thresholds or more. The
// levels of a table lie about evenly apart, so the offset is looked for around the distance between
// the first two thresholds less the first; for each, every threshold bounds the scale from both
// sides. The product grows with the value, so a scale within the bounds gives every value between
// two thresholds the piece that starts at the lower one.
void FindScale(TSteps& steps) {
  const int thresholds = steps.Thresholds;
  if (thresholds < 2) return;
  const int guess = steps.Starts[1] - 2 * steps.Starts[0];
  for (int tried = 0; tried < 8; ++tried) {
    const int offset = guess + (tried % 2 ? -(tried + 1) / 2 : tried / 2);
    if (offset < 0 || offset > 255) continue;
    // The piece at Starts[k] must reach k + 1 and the value before it stay below; the value 255
    // must stay below the piece after the last.
    int64_t lowest = 1;
    int64_t highest = 65535;
    for (int k = 0; k < thresholds; ++k) {
      const int64_t reach = int64_t{k + 1} << 16;
      const int64_t start = steps.Starts[k] + offset;
      lowest = std::max(lowest, (reach + start - 1) / start);
      if (start > 1) highest = std::min(highest, (reach - 1) / (start - 1));
    }
    highest = std::min(highest, ((int64_t{thresholds + 1} << 16) - 1) / (255 + offset));
    if (lowest > highest) continue;
    steps.Offset = static_cast<uint16_t>(offset);
    steps.Scale = static_cast<uint16_t>(lowest);
    return;
  }
}

// Whether a level table is a step function that the lanes can look up; if so, its steps.
bool FindSteps(const TLevels& levels, TSteps& steps) {
  steps = {};
  int piece = 0;
  for (int value = 0; value < 256; ++value) {
    const int32_t printed = levels.Values[value];
    if (printed < 0 || printed > 255) return false;
    const auto code = static_cast<uint8_t>(levels.Codes[value]);
    if (value > 0 && (printed != steps.Values[piece] || code != steps.Codes[piece])) {
      if (++piece == kMaxPieces) return false;
      steps.Starts[piece - 1] = static_cast<int16_t>(value);
    }
    steps.Values[piece] = static_cast<uint8_t>(printed);
    steps.Codes[piece] = code;
  }
  steps.Thresholds = piece;
  FindScale(steps);
  return true;
}

bool NoiseFits(const TNoiseTable& noise) {
  return std::all_of(noise.begin(), noise.end(),
                     [](int32_t n) { return std::abs(n) <= kMaxNoise; });
}

// Whether the lanes can take a line, as far as its sizes tell.
bool Fits(const TLineTask& task) {
  const size_t width = task.Line.size();
  return width > 0 && task.ErrorRow.size() >= width + 2 && task.Source.size() >= width;
}

struct TSegments {
  size_t FirstLane;
  size_t Count;
};

bool Leftward(const TLineTask& task) { return task.Direction <= 0; }

// The segment length and the lanes for the lines' widths: a few vectors' worth of lanes, whichever
// wastes the fewest.
void Plan(std::span<const TLineTask* const> lines, size_t lanesPerVector, TLanes& lanes) {
  const size_t unit = std::max<size_t>(lanesPerVector, 16);
  size_t total = 0;
  for (const TLineTask* line : lines) total += line->Line.size();
  size_t best = SIZE_MAX;
  for (const size_t vectors : {4, 5, 6, 7, 8}) {
    const size_t parts = vectors * lanesPerVector;
    const size_t length = std::max<size_t>(((total + parts - 1) / parts + 31) & ~size_t{31}, 32);
    size_t segments = 0;
    for (const TLineTask* line : lines) segments += (line->Line.size() + length - 1) / length;
    const size_t used = (segments + unit - 1) / unit * unit;
    if (used * length < best) {
      best = used * length;
      lanes.Steps = length;
      lanes.Count = used;
    }
  }
  lanes.NoiseSteps = std::min<size_t>(lanes.Steps, 256);
  const size_t cells = lanes.Steps * lanes.Count;
  lanes.Sources.resize(lanes.Count);
  lanes.NoiseFrom.resize(lanes.Count);
  // The last segment of every line, and the lanes left over.
  size_t segments = 0;
  for (const TLineTask* line : lines)
    segments += (line->Line.size() + lanes.Steps - 1) / lanes.Steps;
  const size_t staged = (lines.size() + lanes.Count - segments) * lanes.Steps;

  // The planes' sizes first, then where they lie.
  constexpr size_t kAlign = 64;
  const auto each = [&](const auto& take) {
    take(lanes.Ink, 2 * kChunk * lanes.Count);
    take(lanes.Codes, cells);
    take(lanes.Carried, 2 * kChunk * lanes.Count);
    take(lanes.Errors, cells);
    take(lanes.Noise, lanes.NoiseSteps * lanes.Count);
    take(lanes.StagedInk, staged);
    take(lanes.StagedCodes, staged);
    take(lanes.StagedSlots, staged);
    take(lanes.StagedErrors, staged);
  };
  const auto rounded = [](size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; };
  size_t bytes = 0;
  each([&](const auto& plane, size_t size) { bytes += rounded(size * sizeof(*plane.Values)); });
  lanes.Memory.reset(new std::byte[bytes + kAlign]);
  std::byte* base = lanes.Memory.get();
  base += (kAlign - reinterpret_cast<uintptr_t>(base) % kAlign) % kAlign;
  each([&](auto& plane, size_t size) {
    plane.Values = reinterpret_cast<std::remove_reference_t<decltype(plane.Values)>>(base);
    base += rounded(size * sizeof(*plane.Values));
  });
}

// Runs the lines in the lanes; false, with nothing written, when some line's error row holds
// sixteenths that the lanes cannot take.
bool Diffuse(std::span<const TLineTask* const> lines, const TSteps& steps, size_t lanesPerVector) {
  TLanes lanes;
  Plan(lines, lanesPerVector, lanes);
  const size_t length = lanes.Steps;

  // The noise twice over, so that 256 values from any start follow each other, and then none for
  // the lanes that no line fills.
  int16_t noise[768];
  const TNoiseTable& table = lines.front()->NoiseTable;
  for (int i = 0; i < 512; ++i) noise[i] = static_cast<int16_t>(table[i & 255]);
  std::fill_n(noise + 512, 256, int16_t{0});

  // Each line's segments in lanes side by side.
  std::vector<TSegments> segments(lines.size());
  size_t lane = 0;
  size_t staged = 0;
  struct TStaged {
    uint8_t* Ink;
    int32_t* Errors;
  };
  const auto stage = [&](size_t into) {
    const TStaged row{&lanes.StagedInk[staged * length], &lanes.StagedErrors[staged * length]};
    lanes.Sources[into] = {row.Ink, row.Errors, &lanes.StagedCodes[staged * length],
                           &lanes.StagedSlots[staged * length], false};
    ++staged;
    return row;
  };
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    const size_t width = task.Line.size();
    const bool leftward = Leftward(task);
    const uint8_t* source = task.Source.data();
    int32_t* errors = task.ErrorRow.data();
    uint8_t* line = task.Line.data();
    segments[l] = {lane, (width + length - 1) / length};
    for (size_t s = 0; s < segments[l].Count; ++s, ++lane) {
      const size_t start = (task.NoiseStart + 1 + s * length) & 255;
      lanes.NoiseFrom[lane] = noise + start;
      const size_t done = s * length;
      if (s + 1 < segments[l].Count) {
        lanes.Sources[lane] =
            leftward ? TLaneSource{source + width - 1 - done, errors + width + 1 - done,
                                   line + width - 1 - done, errors + width + 1 - done, true}
                     : TLaneSource{source + done, errors + done, line + done, errors + done, false};
        continue;
      }
      const size_t rest = width - done;
      const TStaged row = stage(lane);
      HWY_DYNAMIC_DISPATCH(GatherLine)
      (leftward ? source : source + done, leftward ? errors : errors + done, rest, leftward,
       row.Ink, row.Errors);
      std::fill(row.Ink + rest, row.Ink + length, kNoInk);
      std::fill(row.Errors + rest, row.Errors + length, 0);
    }
  }
  for (; lane < lanes.Count; ++lane) {
    const TStaged row = stage(lane);
    std::fill_n(row.Ink, length, kNoInk);
    std::fill_n(row.Errors, length, 0);
    lanes.NoiseFrom[lane] = noise + 512;
  }

  HWY_DYNAMIC_DISPATCH(NoiseToLanes)(lanes);
  std::vector<int16_t> carries(lanes.Count, 0);
  for (size_t begin = 0; begin < length; begin += kChunk) {
    const size_t end = std::min(begin + kChunk, length);
    HWY_DYNAMIC_DISPATCH(FirstRun)(steps, lanes, begin, end, carries.data());
  }
  if (lanes.LowestCarried < -kMaxCarriedError || lanes.HighestCarried > kMaxCarriedError)
    return false;

  // Run again from the true carries until no segment's last error changes any more. Each round puts
  // right at least one more segment of every line.
  std::vector<int16_t> assumed(lanes.Count, 0);
  std::vector<int16_t> active(lanes.Count, 0);
  std::vector<uint8_t> first(lanes.Count, 1);
  for (const TSegments& s : segments) {
    for (size_t k = 1; k < s.Count; ++k) first[s.FirstLane + k] = 0;
  }
  const size_t last = lanes.At(length - 1, 0);
  for (;;) {
    bool left = false;
    for (size_t k = 0; k < lanes.Count; ++k) {
      const int16_t carry = first[k] ? 0 : lanes.Errors[last + k - 1];
      active[k] = carry != assumed[k] ? -1 : 0;
      left = left || active[k] != 0;
      carries[k] = assumed[k] = carry;
    }
    if (!left) break;
    for (size_t begin = 0; begin < length && left; begin += kChunk) {
      const size_t end = std::min(begin + kChunk, length);
      if (begin > 0) HWY_DYNAMIC_DISPATCH(ToLanes)(lanes, begin, end);
      left =
          HWY_DYNAMIC_DISPATCH(RerunChunk)(steps, lanes, begin, end, carries.data(), active.data());
    }
  }

  // Back into the lines, and the error rows from the errors.
  HWY_DYNAMIC_DISPATCH(FromLanes)(lanes);
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    const size_t width = task.Line.size();
    const bool leftward = Leftward(task);
    const TSegments& own = segments[l];
    const size_t done = (own.Count - 1) * length;
    const TLaneSource& tail = lanes.Sources[own.FirstLane + own.Count - 1];
    uint8_t* line = task.Line.data();
    int32_t* row = task.ErrorRow.data();
    HWY_DYNAMIC_DISPATCH(PutCodes)
    (tail.Codes, width - done, leftward, leftward ? line : line + done);
    HWY_DYNAMIC_DISPATCH(PutSlots)
    (tail.Slots, width - done, leftward, leftward ? row + width + 1 - done : row + done);

    // Each segment's first two slots take their share of the errors before it, and the slot after
    // the last pixel what is left of the last two.
    const auto error = [&](size_t segment, size_t step) {
      return int32_t{lanes.Errors[lanes.At(step, own.FirstLane + segment)]};
    };
    const auto pixelError = [&](size_t i) { return error(i / length, i % length); };
    const auto slot = [&](size_t i) -> int32_t& { return leftward ? row[width + 1 - i] : row[i]; };
    for (size_t k = 1; k < own.Count; ++k) {
      const size_t start = k * length;
      const int32_t before = error(k - 1, length - 1);
      slot(start) += error(k - 1, length - 2) + 5 * before;
      if (start + 1 < width) slot(start + 1) += before;
    }
    slot(width) = (width > 1 ? pixelError(width - 2) : 0) + 5 * pixelError(width - 1);
  }
  return true;
}

}  // namespace diffusion

void ErrorDiffuseLines(std::span<const TLineTask> tasks) {
  using namespace diffusion;
  if (tasks.empty()) return;
  const size_t lanesPerVector = HWY_DYNAMIC_DISPATCH(LaneCount)();
  TSteps steps;
  const bool shared = lanesPerVector >= 8 && lanesPerVector <= 64 &&
                      FindSteps(tasks.front().ActiveLevels, steps) &&
                      NoiseFits(tasks.front().NoiseTable);
  std::vector<const TLineTask*> lines;
  for (const TLineTask& task : tasks) {
    if (shared && Fits(task)) {
      lines.push_back(&task);
    } else {
      ErrorDiffuseRow(task);
    }
  }
  // The lanes see the error rows as they take them in. Only when some row does not fit are they
  // searched for it, and then it goes the plain way.
  if (lines.empty() || Diffuse(lines, steps, lanesPerVector)) return;
  std::vector<const TLineTask*> fitting;
  for (const TLineTask* task : lines) {
    if (HWY_DYNAMIC_DISPATCH(ErrorsFit)(task->ErrorRow.data() + (Leftward(*task) ? 2 : 0),
                                        task->Line.size())) {
      fitting.push_back(task);
    } else {
      ErrorDiffuseRow(*task);
    }
  }
  if (!fitting.empty()) Diffuse(fitting, steps, lanesPerVector);
}

}  // namespace pomvex

#endif  // HWY_ONCE
