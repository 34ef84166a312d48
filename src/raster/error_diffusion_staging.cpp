// The lines' segments into the lanes and back, in a form for every instruction set.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#undef HWY_TARGET_INCLUDE
// Highway's foreach_target.h includes the file at this path again for each instruction set it
// builds for, so the path must be that of this very file. Each pass puts the same functions into a
// namespace of their own.
#define HWY_TARGET_INCLUDE "raster/error_diffusion_staging.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "raster/error_diffusion_blocks.h"
#include "raster/error_diffusion_lanes.h"

HWY_BEFORE_NAMESPACE();
namespace pomvex::diffusion::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR

// dst[c * dstStride + r] = src[r][c] for rows r < rows and columns c < columns, both multiples
// of 8.
void Transpose(const int16_t* const* src, size_t rows, size_t columns, int16_t* dst,
               size_t dstStride) {
#if HWY_TARGET <= HWY_AVX2
  // Two blocks side by side in each vector, when the columns come in sixteens.
  if (columns % 16 == 0) {
    // After the transposition, the lower half of pair[k] holds column c + k of eight rows and the
    // upper half column c + 8 + k, hence the two stores eight destination rows apart.
    const D16x16 d16;
    const hn::Full128<int16_t> d16Half;
    hn::Vec<D16x16> pair[8];
    for (size_t r = 0; r < rows; r += 8) {
      for (size_t c = 0; c < columns; c += 16) {
        for (size_t k = 0; k < 8; ++k) pair[k] = hn::LoadU(d16, src[r + k] + c);
        TransposeBlock(d16, pair);
        for (size_t k = 0; k < 8; ++k) {
          hn::StoreU(hn::LowerHalf(d16Half, pair[k]), d16Half, dst + (c + k) * dstStride + r);
          hn::StoreU(hn::UpperHalf(d16Half, pair[k]), d16Half, dst + (c + 8 + k) * dstStride + r);
        }
      }
    }
    return;
  }
#endif
  // Whole blocks of 8 by 8 are read and written and there is no loop for a remainder, so other
  // sizes would run over the ends. Stage's noise keeps to this: lane counts come in sixteens and
  // steps in thirty-twos.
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

// Takes blocks of 32 steps by 16 lanes, which is why Plan rounds the segment length to 32 and the
// lanes to at least 16. Ink has room for only two chunks of steps, so rows are found through In
// with the chunk's begin, whereas Codes has a row for every step and goes through At.
HWY_INLINE void TransposeInk(TLanes& lanes, size_t begin, size_t end) {
  const D8x32 d8;
  const hn::Full128<uint8_t> d8Half;
  const auto reversed = hn::LoadDup128(d8, kReversed);
  const TLaneSource* sources = lanes.Sources.data();
  hn::Vec<D8x32> bytes[16];
  for (size_t step = begin; step < end; step += 32) {
    for (size_t lane = 0; lane < lanes.Count; lane += 16) {
      for (size_t k = 0; k < 16; ++k) {
        bytes[k] = SegmentInk(sources[lane + k], step, reversed);
      }
      TransposeBlock(d8, bytes);
      // Each transposed vector holds two steps of the same 16 lanes: bytes[3] has step + 3 in its
      // lower half and step + 19 in its upper one.
      for (size_t k = 0; k < 16; ++k) {
        hn::StoreU(hn::LowerHalf(d8Half, bytes[k]), d8Half,
                   &lanes.Ink[lanes.In(step + k, begin, lane)]);
        hn::StoreU(hn::UpperHalf(d8Half, bytes[k]), d8Half,
                   &lanes.Ink[lanes.In(step + 16 + k, begin, lane)]);
      }
    }
  }
}

HWY_INLINE void TransposeSixteenths(TLanes& lanes, size_t begin, size_t end) {
  const D16x16 d16;
  const hn::Full128<int16_t> d16Half;
  const TLaneSource* sources = lanes.Sources.data();
  hn::Vec<D16x16> shorts[8];
  // Starting from zero does no harm, as the range that the extremes are held against lies around
  // zero.
  auto lowest = hn::Zero(d16);
  auto highest = hn::Zero(d16);
  for (size_t step = begin; step < end; step += 16) {
    for (size_t lane = 0; lane < lanes.Count; lane += 8) {
      EightSegmentsSixteenths(sources + lane, step, lowest, highest, shorts);
      for (size_t k = 0; k < 8; ++k) {
        // The vectors come back with their halves four steps apart, so k from 0 to 3 gives steps 0
        // to 3 and 4 to 7, and k from 4 to 7 gives steps 8 to 11 and 12 to 15. For k = 5 the lower
        // half is step 9 and the upper one step 13.
        const size_t lower = step + k + (k & 4);
        hn::StoreU(hn::LowerHalf(d16Half, shorts[k]), d16Half,
                   &lanes.Carried[lanes.In(lower, begin, lane)]);
        hn::StoreU(hn::UpperHalf(d16Half, shorts[k]), d16Half,
                   &lanes.Carried[lanes.In(lower + 4, begin, lane)]);
      }
    }
  }
  // The extremes are merged with those of earlier chunks, since Diffuse holds them against
  // kMaxCarriedError once for the whole row.
  lanes.LowestCarried =
      std::min<int32_t>(lanes.LowestCarried, hn::GetLane(hn::MinOfLanes(d16, lowest)));
  lanes.HighestCarried =
      std::max<int32_t>(lanes.HighestCarried, hn::GetLane(hn::MaxOfLanes(d16, highest)));
}

// Writes whole segments straight into their lines, 32 codes at a time. A line's last segment goes
// to a staged row of full length instead, so its blank steps never reach the line; PutCodesBack
// then copies the pixels alone.
HWY_INLINE void TransposeCodes(TLanes& lanes) {
  const D8x32 d8;
  const hn::Full128<uint8_t> d8Half;
  const auto reversed = hn::LoadDup128(d8, kReversed);
  const TLaneSource* sources = lanes.Sources.data();
  const auto pair = [&](auto d, auto dHalf, const auto* low, const auto* high) {
    // Combine takes the upper half first.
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
        // The pointers of a reversed source stand at step 0, the segment's last pixel, and steps
        // go down from there. Steps 32 to 63 thus fill Codes - 63 to Codes - 32. The table lookup
        // only turns the bytes round within each 16, so the two blocks must be swapped as well.
        if (source.Reversed) {
          hn::StoreU(hn::SwapAdjacentBlocks(hn::TableLookupBytes(bytes[k], reversed)), d8,
                     source.Codes - step - 31);
        } else {
          hn::StoreU(bytes[k], d8, source.Codes + step);
        }
      }
    }
  }
}

#else

HWY_INLINE void TransposeInk(TLanes& lanes, size_t begin, size_t end) {
  const hn::Full128<uint8_t> d8;
  const auto reversed = hn::Load(d8, kReversed);
  const TLaneSource* sources = lanes.Sources.data();
  hn::Vec<decltype(d8)> bytes[16];
  for (size_t step = begin; step < end; step += 16) {
    for (size_t lane = 0; lane < lanes.Count; lane += 16) {
      for (size_t k = 0; k < 16; ++k) {
        const TLaneSource& source = sources[lane + k];
        // For a reversed source, steps 16 to 31 are loaded from Ink - 31 to Ink - 16 and turned
        // round, so that step 16 comes first.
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
}

HWY_INLINE void TransposeSixteenths(TLanes& lanes, size_t begin, size_t end) {
  const hn::Full128<int16_t> d16;
  const hn::Full128<int32_t> d32;
  const hn::Rebind<int16_t, decltype(d32)> d16Half;
  const auto eight = hn::Set(d32, 8);
  const TLaneSource* sources = lanes.Sources.data();
  hn::Vec<decltype(d16)> shorts[8];
  // Of the sixteenths with the 8 that rounds them.
  auto lowest = hn::Set(d16, int16_t{8});
  auto highest = lowest;
  for (size_t step = begin; step < end; step += 8) {
    for (size_t lane = 0; lane < lanes.Count; lane += 8) {
      for (size_t k = 0; k < 8; ++k) {
        const TLaneSource& source = sources[lane + k];
        hn::Vec<decltype(d32)> low, high;
        if (source.Reversed) {
          // Steps 0 to 3 of a reversed source lie at Errors - 3 to Errors, and steps 4 to 7 just
          // below them. Stage has already moved the pointer two slots on, because a leftward pixel
          // p reads slot p + 2.
          low = hn::Reverse(d32, hn::LoadU(d32, source.Errors - step - 3));
          high = hn::Reverse(d32, hn::LoadU(d32, source.Errors - step - 7));
        } else {
          low = hn::LoadU(d32, source.Errors + step);
          high = hn::LoadU(d32, source.Errors + step + 4);
        }
        // DemoteTo saturates. A sum of 70000 becomes 32767 and still shows up in the extremes;
        // plain truncation would make it 4464, which could pass for a value in range.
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
  // The 8 is taken off again so that the bounds are those of the bare sixteenths: a row of zeros
  // gives 8 - 8 = 0.
  lanes.LowestCarried =
      std::min<int32_t>(lanes.LowestCarried, hn::GetLane(hn::MinOfLanes(d16, lowest)) - 8);
  lanes.HighestCarried =
      std::max<int32_t>(lanes.HighestCarried, hn::GetLane(hn::MaxOfLanes(d16, highest)) - 8);
}

HWY_INLINE void TransposeCodes(TLanes& lanes) {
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
          // Step 0 of a reversed segment belongs at Codes itself, so the first 16 codes are turned
          // round and stored from Codes - 15.
          hn::StoreU(hn::TableLookupBytes(bytes[k], reversed), d8, source.Codes - step - 15);
        } else {
          hn::StoreU(bytes[k], d8, source.Codes + step);
        }
      }
    }
  }
}

#endif

void ToLanes(TLanes& lanes, size_t begin, size_t end) {
  TransposeInk(lanes, begin, end);
  TransposeSixteenths(lanes, begin, end);
}

// For rows that take their sixteenths from the kept errors: only the ink comes from the lines, and
// CarriedFromKept fills Carried.
void InkToLanes(TLanes& lanes, size_t begin, size_t end) { TransposeInk(lanes, begin, end); }

// Works out what the error row would have given, without going through it: 1, 5 and 3 times three
// neighbouring errors of the row before, plus the 8 that rounds. Errors of 4, -2 and 6 give 4 - 10
// + 18 + 8 = 20.
void CarriedFromKept(TLanes& lanes, size_t begin, size_t end) {
  const hn::ScalableTag<int16_t> d;
  const size_t n = hn::Lanes(d);
  const size_t count = lanes.Count;
  const auto eight = hn::Set(d, int16_t{8});
  for (size_t step = begin; step < end; ++step) {
    // The row before ran the other way, so the same pixel lies at step Steps - 1 - step. At step
    // 0, `next` and `after` are the rows Steps and Steps + 1, which Keep filled from the
    // neighbouring segments; that is why the kept block is two rows longer.
    const int16_t* HWY_RESTRICT own = lanes.KeptErrors + (lanes.Steps - 1 - step) * count;
    const int16_t* HWY_RESTRICT next = own + count;
    const int16_t* HWY_RESTRICT after = next + count;
    int16_t* HWY_RESTRICT carried = &lanes.Carried[lanes.In(step, begin, 0)];
    // Plan makes the lane count a multiple of the vector's lanes, so no lanes remain after the
    // last vector.
    for (size_t lane = 0; lane < count; lane += n) {
      const auto a = hn::LoadU(d, own + lane);
      const auto b = hn::LoadU(d, next + lane);
      const auto c = hn::LoadU(d, after + lane);
      const auto sum = hn::Add(hn::Add(a, hn::Add(hn::ShiftLeft<2>(b), b)),
                               hn::Add(hn::Add(hn::ShiftLeft<1>(c), c), eight));
      hn::StoreU(sum, d, carried + lane);
    }
  }
  // Must follow the sums, which have just written these places too. The slot at a line's near end
  // is not made up of the kept errors, so the value that TakeNearEnds read from the error row,
  // with its 8 already added, replaces the sum.
  for (const size_t lane : lanes.FreshLanes) {
    const int16_t fresh = lanes.FreshStart[lane];
    if (fresh >= 0 && size_t(fresh) >= begin && size_t(fresh) < end) {
      lanes.Carried[lanes.In(size_t(fresh), begin, lane)] = lanes.FreshCarried[lane];
    }
  }
}

void FromLanes(TLanes& lanes) { TransposeCodes(lanes); }

void NoiseToLanes(TLanes& lanes) {
  // Turns one run of noise per lane into one row per step. At most 256 steps are laid out, since
  // the noise repeats after that.
  Transpose(lanes.NoiseFrom.data(), lanes.Count, lanes.NoiseSteps, lanes.Noise.Values, lanes.Count);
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
  // The values that do not fill a vector are looked at singly, so nothing beyond `count` is read.
  for (; i < count; ++i) {
    lowest = std::min(lowest, errors[i]);
    highest = std::max(highest, errors[i]);
  }
  return lowest >= -kMaxCarriedError && highest <= kMaxCarriedError;
}

// A stretch of a line in the order of work: its ink, and the slots of its error row that it reads.
void GatherLine(const uint8_t* source, const int32_t* errors, size_t width, bool leftward,
                uint8_t* ink, int32_t* read) {
  // `read` is null when the row takes its sixteenths from the kept errors; then only the ink is
  // gathered.
  if (!leftward) {
    std::copy_n(source, width, ink);
    if (read) std::copy_n(errors, width, read);
    return;
  }
  const hn::Full128<uint8_t> d8;
  const hn::ScalableTag<int32_t> d32;
  const size_t n = hn::Lanes(d32);
  const auto order = hn::Load(d8, kReversed);
  size_t i = 0;
  for (; i + 16 <= width; i += 16) {
    // Blocks are taken from the far end. With a width of 20, source[4] to source[19] become
    // ink[15] down to ink[0], and the loop below takes source[3] to source[0].
    hn::StoreU(hn::TableLookupBytes(hn::LoadU(d8, source + width - 16 - i), order), d8, ink + i);
  }
  for (; i < width; ++i) ink[i] = source[width - 1 - i];
  if (!read) return;
  for (i = 0; i + n <= width; i += n) {
    // Pixel p reads slot p + 2, so with a width of 20 the first value is errors[21], as in the
    // loop for the rest.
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
    // The reverse of GatherLine's ink: the first 16 codes go to the last 16 pixels. Exactly
    // `width` bytes are written, which leaves the segment next to it in the line untouched.
    hn::StoreU(hn::TableLookupBytes(hn::LoadU(d8, codes + i), order), d8, line + width - 16 - i);
  }
  for (; i < width; ++i) line[width - 1 - i] = codes[i];
}

#else
// HWY_EXPORT needs every function in each target's namespace, so the scalar target has empty ones.
// ErrorDiffuseLines uses the lanes only from 8 per vector upwards and runs the lines through
// ErrorDiffuseRow otherwise.
void ToLanes(TLanes&, size_t, size_t) {}
void InkToLanes(TLanes&, size_t, size_t) {}
void CarriedFromKept(TLanes&, size_t, size_t) {}
void NoiseToLanes(TLanes&) {}
void FromLanes(TLanes&) {}
bool ErrorsFit(const int32_t*, size_t) { return false; }
void GatherLine(const uint8_t*, const int32_t*, size_t, bool, uint8_t*, int32_t*) {}
void PutCodes(const uint8_t*, size_t, bool, uint8_t*) {}
#endif

}  // namespace pomvex::diffusion::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace pomvex::diffusion {

// Each export makes a table of the function's forms for the targets built. It belongs in the
// HWY_ONCE part, as the passes before it only add the forms.
HWY_EXPORT(ToLanes);
HWY_EXPORT(InkToLanes);
HWY_EXPORT(CarriedFromKept);
HWY_EXPORT(NoiseToLanes);
HWY_EXPORT(FromLanes);
HWY_EXPORT(ErrorsFit);
HWY_EXPORT(GatherLine);
HWY_EXPORT(PutCodes);

namespace best {

// These plain functions choose the form for the running processor at each call, so that callers
// need none of Highway's macros.
void ToLanes(TLanes& lanes, size_t begin, size_t end) {
  HWY_DYNAMIC_DISPATCH(ToLanes)(lanes, begin, end);
}

void InkToLanes(TLanes& lanes, size_t begin, size_t end) {
  HWY_DYNAMIC_DISPATCH(InkToLanes)(lanes, begin, end);
}

void CarriedFromKept(TLanes& lanes, size_t begin, size_t end) {
  HWY_DYNAMIC_DISPATCH(CarriedFromKept)(lanes, begin, end);
}

void NoiseToLanes(TLanes& lanes) { HWY_DYNAMIC_DISPATCH(NoiseToLanes)(lanes); }

void FromLanes(TLanes& lanes) { HWY_DYNAMIC_DISPATCH(FromLanes)(lanes); }

bool ErrorsFit(const int32_t* errors, size_t count) {
  return HWY_DYNAMIC_DISPATCH(ErrorsFit)(errors, count);
}

void GatherLine(const uint8_t* source, const int32_t* errors, size_t width, bool leftward,
                uint8_t* ink, int32_t* read) {
  HWY_DYNAMIC_DISPATCH(GatherLine)(source, errors, width, leftward, ink, read);
}

void PutCodes(const uint8_t* codes, size_t width, bool leftward, uint8_t* line) {
  HWY_DYNAMIC_DISPATCH(PutCodes)(codes, width, leftward, line);
}

}  // namespace best
}  // namespace pomvex::diffusion

#endif  // HWY_ONCE
