// The lanes' runs of error diffusion, in a form for every instruction set.
//
// Lanes hold 16-bit values. The sums stay far inside that range as long as the level table prints
// values of 0..255, the noise and the error row's sixteenths are moderate. The table and the noise
// are checked before a line is taken, the sixteenths as they come into the lanes, before anything
// is written; the plain routine does whatever falls outside.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "raster/error_diffusion_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "raster/error_diffusion_blocks.h"
#include "raster/error_diffusion_lanes.h"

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
  const uint8_t* HWY_RESTRICT ink = lanes.Ink.Values + lanes.In(begin, begin, first);
  const int16_t* HWY_RESTRICT carried = lanes.Carried.Values + lanes.In(begin, begin, first);
  const int16_t* HWY_RESTRICT noise = lanes.Noise.Values + first;
  int16_t* HWY_RESTRICT errors = lanes.Errors.Values + begin * stride + first;
  uint8_t* HWY_RESTRICT codes = lanes.Codes.Values + begin * stride + first;
  V carry[G], fresh[G];
  for (size_t g = 0; g < G; ++g) {
    carry[g] = hn::LoadU(d, carries + first + g * n);
    fresh[g] = hn::LoadU(d, lanes.FreshStart.data() + first + g * n);
  }
  for (size_t step = begin; step < end; ++step) {
    const int16_t* stepNoise = noise + (step & 255) * stride;
    const V here = hn::Set(d, static_cast<int16_t>(step));
#pragma GCC unroll 4
    for (size_t g = 0; g < G; ++g) {
      V code;
      carry[g] = hn::IfThenZeroElse(hn::Eq(fresh[g], here), carry[g]);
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

// The forms of the first run: with the ink and the sixteenths in the planes, with both straight
// from their transposes, or with the ink from its transpose and the sixteenths from the errors that
// the lines kept.
constexpr int kFromPlanes = 0;
constexpr int kFused = 1;
constexpr int kFromKept = 2;

// The first run that takes the ink and the sixteenths straight from their transposes, where vectors
// are 256 bits wide.
template <size_t G, int kThresholds>
void FusedGroup(const TTables& shared, TLanes& lanes, size_t first, size_t begin, size_t end,
                int16_t* carries);

// Likewise with the sixteenths from the kept errors; kFresh when some lane of the group starts
// afresh within the steps.
template <size_t G, int kThresholds, bool kFresh>
void KeptGroup(const TTables& shared, TLanes& lanes, size_t first, size_t begin, size_t end,
               int16_t* carries);

template <size_t G, int kThresholds, int kForm>
HWY_INLINE void Group(const TTables& tables, TLanes& lanes, size_t first, size_t begin, size_t end,
                      int16_t* carries) {
  if constexpr (kForm == kFused) {
    FusedGroup<G, kThresholds>(tables, lanes, first, begin, end, carries);
  } else if constexpr (kForm == kFromKept) {
    const bool anyFresh =
        std::any_of(lanes.FreshLanes.begin(), lanes.FreshLanes.end(), [&](size_t lane) {
          const auto step = size_t(lanes.FreshStart[lane]);
          return lane >= first && lane < first + G * hn::Lanes(D()) && step >= begin && step < end;
        });
    if (anyFresh) {
      KeptGroup<G, kThresholds, true>(tables, lanes, first, begin, end, carries);
    } else {
      KeptGroup<G, kThresholds, false>(tables, lanes, first, begin, end, carries);
    }
  } else {
    RunGroup<G, kThresholds>(tables, lanes, first, begin, end, carries);
  }
}

template <int kThresholds, int kForm>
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
        Group<4, kThresholds, kForm>(tables, lanes, v * n, begin, end, carries);
        break;
      case 3:
        Group<3, kThresholds, kForm>(tables, lanes, v * n, begin, end, carries);
        break;
      case 2:
        Group<2, kThresholds, kForm>(tables, lanes, v * n, begin, end, carries);
        break;
      default:
        Group<1, kThresholds, kForm>(tables, lanes, v * n, begin, end, carries);
        break;
    }
    v += size;
  }
}

template <int kForm>
void RunChunk(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  const TTables tables = LoadTables(steps);
  if (steps.Scale != 0) return RunGroups<kScaled, kForm>(tables, lanes, begin, end, carries);
  // The tables of up to 9 levels have their own forms.
  switch (steps.Thresholds) {
    case 0:
      return RunGroups<0, kForm>(tables, lanes, begin, end, carries);
    case 1:
      return RunGroups<1, kForm>(tables, lanes, begin, end, carries);
    case 2:
      return RunGroups<2, kForm>(tables, lanes, begin, end, carries);
    case 3:
      return RunGroups<3, kForm>(tables, lanes, begin, end, carries);
    case 4:
      return RunGroups<4, kForm>(tables, lanes, begin, end, carries);
    case 5:
      return RunGroups<5, kForm>(tables, lanes, begin, end, carries);
    case 6:
      return RunGroups<6, kForm>(tables, lanes, begin, end, carries);
    case 7:
      return RunGroups<7, kForm>(tables, lanes, begin, end, carries);
    case 8:
      return RunGroups<8, kForm>(tables, lanes, begin, end, carries);
    case 9:
      return RunGroups<9, kForm>(tables, lanes, begin, end, carries);
    default:
      return RunGroups<-1, kForm>(tables, lanes, begin, end, carries);
  }
}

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

#if HWY_TARGET <= HWY_AVX2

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

// The codes of a group's vectors of 16 lanes, two at a time.
template <size_t G>
HWY_INLINE void StoreGroupCodes(const V (&code)[G], uint8_t* codes) {
  size_t g = 0;
  for (; g + 1 < G; g += 2) StoreCodePair(code[g], code[g + 1], codes + g * 16);
  if (g < G) StoreCodes(code[g], codes + g * 16);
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
  const TLaneSource* sources = lanes.Sources.data() + first;
  // A block of 32 steps of the group's lanes, as they come out of the transposes. The runs again
  // find the first chunk in the planes, so that one goes there straight away; any other one they
  // bring in themselves, and it only passes through a block of its own here.
  HWY_ALIGN uint8_t ownInk[32 * kWidth];
  HWY_ALIGN int16_t ownCarried[32 * kWidth];
  const bool inPlanes = begin == 0;
  const size_t width = inPlanes ? stride : kWidth;
  // The planes' pointers are read once: the stores of codes may alias anything.
  uint8_t* const planeInk = lanes.Ink.Values + first;
  int16_t* const planeCarried = lanes.Carried.Values + first;
  const int16_t* const noiseAt = lanes.Noise.Values + first;
  int16_t* const errorsAt = lanes.Errors.Values + first;
  uint8_t* const codesAt = lanes.Codes.Values + first;
  hn::Vec<D8x32> bytes[16];
  hn::Vec<D16x16> shorts[8];
  auto lowest = hn::Zero(d16);
  auto highest = hn::Zero(d16);
  V carry[G], fresh[G];
  for (size_t g = 0; g < G; ++g) {
    carry[g] = hn::LoadU(d, carries + first + g * n);
    fresh[g] = hn::LoadU(d, lanes.FreshStart.data() + first + g * n);
  }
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
          EightSegmentsSixteenths(own + part, step, lowest, highest, shorts);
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
      const V here = hn::Set(d, static_cast<int16_t>(step));
      V code[G];
#pragma GCC unroll 4
      for (size_t g = 0; g < G; ++g) {
        carry[g] = hn::IfThenZeroElse(hn::Eq(fresh[g], here), carry[g]);
        carry[g] = Step<kThresholds>(tables, carry[g], LoadInk(ink + s * width + g * n),
                                     hn::Load(d, carried + s * width + g * n),
                                     hn::LoadU(d, noise + g * n), code[g]);
        hn::StoreU(carry[g], d, errors + g * n);
      }
      StoreGroupCodes(code, codes);
    }
  }
  for (size_t g = 0; g < G; ++g) hn::StoreU(carry[g], d, carries + first + g * n);
  lanes.LowestCarried =
      std::min<int32_t>(lanes.LowestCarried, hn::GetLane(hn::MinOfLanes(d16, lowest)));
  lanes.HighestCarried =
      std::max<int32_t>(lanes.HighestCarried, hn::GetLane(hn::MaxOfLanes(d16, highest)));
}

template <size_t G, int kThresholds, bool kFresh>
void KeptGroup(const TTables& shared, TLanes& lanes, size_t first, size_t begin, size_t end,
               int16_t* carries) {
  const D d;
  const D8x32 d8;
  const hn::Full128<uint8_t> d8Half;
  constexpr size_t n = 16;
  constexpr size_t kWidth = G * n;
  const size_t stride = lanes.Count;
  const size_t length = lanes.Steps;
  const TTables tables = shared;
  const auto reversed = hn::LoadDup128(d8, kReversed);
  const auto eight = hn::Set(d, int16_t{8});
  const TLaneSource* sources = lanes.Sources.data() + first;
  // As in FusedGroup, the first chunk goes into the planes for the runs again, ink and sixteenths.
  HWY_ALIGN uint8_t ownInk[32 * kWidth];
  const bool inPlanes = begin == 0;
  const size_t width = inPlanes ? stride : kWidth;
  uint8_t* const planeInk = lanes.Ink.Values + first;
  int16_t* const planeCarried = lanes.Carried.Values + first;
  const int16_t* const noiseAt = lanes.Noise.Values + first;
  int16_t* const errorsAt = lanes.Errors.Values + first;
  uint8_t* const codesAt = lanes.Codes.Values + first;
  const int16_t* const kept = lanes.KeptErrors + first;
  hn::Vec<D8x32> bytes[16];
  // Step j takes 1, 5 and 3 times the kept errors a(j), a(j - 1) and a(j - 2) at steps L - 1 - j,
  // L - j and L + 1 - j: a(j) + 4 a(j - 1) plus what a(j - 1) + 3 a(j - 2) came to the step before.
  V carry[G], before[G], partial[G];
  for (size_t g = 0; g < G; ++g) {
    carry[g] = hn::LoadU(d, carries + first + g * n);
    before[g] = hn::LoadU(d, kept + (length - begin) * stride + g * n);
    const V twoBefore = hn::LoadU(d, kept + (length + 1 - begin) * stride + g * n);
    partial[g] = hn::Add(before[g], hn::Add(hn::ShiftLeft<1>(twoBefore), twoBefore));
  }
  for (size_t block = begin; block < end; block += 32) {
    uint8_t* const ink = inPlanes ? planeInk + block * stride : ownInk;
    for (size_t g = 0; g < G; ++g) {
      const TLaneSource* own = sources + g * n;
      for (size_t k = 0; k < 16; ++k) bytes[k] = SegmentInk(own[k], block, reversed);
      TransposeBlock(d8, bytes);
      for (size_t k = 0; k < 16; ++k) {
        hn::Store(hn::LowerHalf(d8Half, bytes[k]), d8Half, ink + k * width + g * n);
        hn::Store(hn::UpperHalf(d8Half, bytes[k]), d8Half, ink + (16 + k) * width + g * n);
      }
    }

    for (size_t s = 0; s < 32; ++s) {
      const size_t step = block + s;
      const int16_t* HWY_RESTRICT noise = noiseAt + (step & 255) * stride;
      int16_t* HWY_RESTRICT errors = errorsAt + step * stride;
      uint8_t* HWY_RESTRICT codes = codesAt + step * stride;
      const int16_t* HWY_RESTRICT keptRow = kept + (length - 1 - step) * stride;
      const V here = hn::Set(d, static_cast<int16_t>(step));
      V code[G];
#pragma GCC unroll 4
      for (size_t g = 0; g < G; ++g) {
        const V own = hn::LoadU(d, keptRow + g * n);
        const V spread = hn::Add(own, hn::ShiftLeft<2>(before[g]));
        V carried = hn::Add(hn::Add(spread, partial[g]), eight);
        partial[g] = hn::Sub(spread, before[g]);
        before[g] = own;
        if constexpr (kFresh) {
          const auto fresh = hn::Eq(hn::LoadU(d, lanes.FreshStart.data() + first + g * n), here);
          carried = hn::IfThenElse(fresh, hn::LoadU(d, lanes.FreshCarried.data() + first + g * n),
                                   carried);
          carry[g] = hn::IfThenZeroElse(fresh, carry[g]);
        }
        if (inPlanes) hn::StoreU(carried, d, planeCarried + step * stride + g * n);
        carry[g] = Step<kThresholds>(tables, carry[g], LoadInk(ink + s * width + g * n), carried,
                                     hn::LoadU(d, noise + g * n), code[g]);
        hn::StoreU(carry[g], d, errors + g * n);
      }
      StoreGroupCodes(code, codes);
    }
  }
  for (size_t g = 0; g < G; ++g) hn::StoreU(carry[g], d, carries + first + g * n);
}

bool RunFromKept(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
#if HWY_TARGET == HWY_AVX2
  RunChunk<kFromKept>(steps, lanes, begin, end, carries);
  return true;
#else
  (void)steps, (void)lanes, (void)begin, (void)end, (void)carries;
  return false;
#endif
}

// The first run over the steps of one chunk, with the ink and sixteenths brought in on the way
// where vectors hold 16 lanes; wider ones take them through the planes.
void FirstRun(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
#if HWY_TARGET == HWY_AVX2
  RunChunk<kFused>(steps, lanes, begin, end, carries);
#else
  ToLanes(lanes, begin, end);
  RunChunk<kFromPlanes>(steps, lanes, begin, end, carries);
#endif
}

#else

void FirstRun(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  ToLanes(lanes, begin, end);
  RunChunk<kFromPlanes>(steps, lanes, begin, end, carries);
}

bool RunFromKept(const TSteps&, TLanes&, size_t, size_t, int16_t*) { return false; }

#endif

void RunFromPlanes(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  RunChunk<kFromPlanes>(steps, lanes, begin, end, carries);
}

#else
void FirstRun(const TSteps&, TLanes&, size_t, size_t, int16_t*) {}
void RunFromPlanes(const TSteps&, TLanes&, size_t, size_t, int16_t*) {}
bool RunFromKept(const TSteps&, TLanes&, size_t, size_t, int16_t*) { return false; }
bool RerunChunk(const TSteps&, TLanes&, size_t, size_t, int16_t*, int16_t*) { return false; }
#endif

}  // namespace pomvex::diffusion::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace pomvex::diffusion {

HWY_EXPORT(LaneCount);
HWY_EXPORT(FirstRun);
HWY_EXPORT(RunFromPlanes);
HWY_EXPORT(RunFromKept);
HWY_EXPORT(RerunChunk);

namespace best {

size_t LaneCount() { return HWY_DYNAMIC_DISPATCH(LaneCount)(); }

void FirstRun(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  HWY_DYNAMIC_DISPATCH(FirstRun)(steps, lanes, begin, end, carries);
}

void RunFromPlanes(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  HWY_DYNAMIC_DISPATCH(RunFromPlanes)(steps, lanes, begin, end, carries);
}

bool RunFromKept(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries) {
  return HWY_DYNAMIC_DISPATCH(RunFromKept)(steps, lanes, begin, end, carries);
}

bool RerunChunk(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries,
                int16_t* active) {
  return HWY_DYNAMIC_DISPATCH(RerunChunk)(steps, lanes, begin, end, carries, active);
}

}  // namespace best
}  // namespace pomvex::diffusion

#endif  // HWY_ONCE
