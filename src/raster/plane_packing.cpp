#include "raster/plane_packing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "raster/dot_packing.h"

#ifndef POMVEX_PLANE_PACKING_ONCE
#define POMVEX_PLANE_PACKING_ONCE
namespace pomvex {
namespace {

constexpr size_t kMinDots = 9;
constexpr size_t kMaxRun = 128;

uint64_t Load64(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof(word));
  return word;
}

// The dots that PackDots keeps, from `dots` on down.
size_t KeptDots(std::span<const uint8_t> line, size_t dots) {
  while (dots >= 8 && dots - 8 >= kMinDots && Load64(&line[dots - 8]) == 0) dots -= 8;
  while (dots > kMinDots && line[dots - 1] == 0) --dots;
  return dots;
}

}  // namespace
}  // namespace pomvex
#endif

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "raster/plane_packing.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace pomvex::plane_packing::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Packs whole vectors of codes, in place, up to the first vector with a code that does not fit in
// the bits of a dot, and answers how many bytes it made; the caller packs the rest. Each packed
// byte depends on its own dots alone, so those it made are the plain routine's. One bit a dot: each
// byte's dots, in reverse, are the bits of a mask. Two bits: a multiplier puts the four codes of a
// 32-bit lane at their places in its top byte, with no two products overlapping.
#if HWY_TARGET != HWY_SCALAR
// Stores vectors of `step` codes from `load` while `fit` takes them, four at a time as long as
// there are four: the four are read, and checked together, before their bytes are written over.
template <class TLoad, class TFit, class TStore>
HWY_INLINE void StoreWhileFitting(size_t dots, size_t step, const TLoad& load, const TFit& fit,
                                  const TStore& store) {
  size_t x = 0;
  for (; x + 4 * step <= dots; x += 4 * step) {
    const auto codes0 = load(x), codes1 = load(x + step);
    const auto codes2 = load(x + 2 * step), codes3 = load(x + 3 * step);
    if (!fit(hn::Or(hn::Or(codes0, codes1), hn::Or(codes2, codes3)))) return;
    store(codes0), store(codes1), store(codes2), store(codes3);
  }
  for (; x + step <= dots; x += step) {
    const auto codes = load(x);
    if (!fit(codes)) return;
    store(codes);
  }
}
#endif

size_t PackVectors(uint8_t* line, size_t dots, int bitsPerDot) {
#if HWY_TARGET == HWY_SCALAR
  (void)line, (void)dots, (void)bitsPerDot;
  return 0;
#else
  size_t k = 0;
  if (bitsPerDot == 1) {
    const hn::ScalableTag<uint8_t> d;
    const size_t lanes = hn::Lanes(d);
    alignas(16) static constexpr uint8_t kReversed[16] = {7,  6,  5,  4,  3,  2,  1, 0,
                                                          15, 14, 13, 12, 11, 10, 9, 8};
    const auto reverse = hn::LoadDup128(d, kReversed);
    const hn::RebindToSigned<decltype(d)> di;
    const auto spare = hn::Set(d, uint8_t{0xFE});
    const auto fit = [&](auto codes) {
      return hn::AllTrue(d, hn::Eq(hn::And(codes, spare), hn::Zero(d)));
    };
    // Codes that fit are 0 and 1: a dot is a code above 0.
    const auto store = [&](auto codes) {
      const auto reversed = hn::BitCast(di, hn::TableLookupBytes(codes, reverse));
      hn::StoreMaskBits(di, hn::Gt(reversed, hn::Zero(di)), line + k);
      k += lanes / 8;
    };
    StoreWhileFitting(
        dots, lanes, [&](size_t x) { return hn::LoadU(d, line + x); }, fit, store);
  } else {
    const hn::ScalableTag<uint32_t> d;
    const hn::RebindToSigned<decltype(d)> di;
    const hn::Rebind<uint8_t, decltype(d)> d8;
    const size_t lanes = hn::Lanes(d);
    const auto spare = hn::Set(d, 0xFCFCFCFCu);
    const auto fit = [&](auto codes) {
      return hn::AllTrue(d, hn::Eq(hn::And(codes, spare), hn::Zero(d)));
    };
    const auto store = [&](auto codes) {
      const auto packed = hn::ShiftRight<24>(hn::Mul(codes, hn::Set(d, 0x40100401u)));
      hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, packed)), d8, line + k);
      k += lanes;
    };
    const auto load = [&](size_t x) {
      return hn::LoadU(d, reinterpret_cast<const uint32_t*>(line + x));
    };
    StoreWhileFitting(dots, 4 * lanes, load, fit, store);  // four codes a lane
  }
  return k;
#endif
}

// PackDots: eight one-bit codes or four two-bit codes of the line into each byte, the first dot
// highest.
std::span<uint8_t> PackLineDots(std::span<uint8_t> line, size_t dots, int bitsPerDot) {
  const size_t bytes = PackedSize(dots, bitsPerDot);
  const size_t perByte = 8 / bitsPerDot;
  size_t k = PackVectors(line.data(), dots, bitsPerDot);
  for (; k < bytes; ++k) {
    int byte = 0;
    for (size_t x = k * perByte; x < (k + 1) * perByte; ++x) {
      byte = byte << bitsPerDot | (x < dots ? line[x] : 0);
    }
    line[k] = static_cast<uint8_t>(byte);
  }
  return line.first(bytes);
}

// For each byte of a plane, one bit in each of two masks: whether a repeat may start there (it
// and the next two bytes are equal, and the third of them lies before the last byte), and whether
// it differs from the byte before it (the first byte always does).
struct TRunMasks {
  std::vector<uint64_t> Starts;
  std::vector<uint64_t> Changes;
  std::vector<uint64_t> Bounds;  // where the runs start, as long as none is cut at kMaxRun

  void Make(std::span<const uint8_t> bytes) {
    const size_t size = bytes.size();
    const size_t words = size / 64 + 1;
    Starts.assign(words, 0);
    Changes.assign(words, 0);
    const size_t repeatsBefore = size >= 3 ? size - 3 : 0;
    // The first eight one by one, then whole vectors while every byte they compare lies within.
    size_t p = 0;
    for (; p < std::min<size_t>(size, 8); ++p) Mark(bytes, p, repeatsBefore);
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<uint8_t> d;
    const size_t lanes = hn::Lanes(d);
    auto* const starts = reinterpret_cast<uint8_t*>(Starts.data());
    auto* const changes = reinterpret_cast<uint8_t*>(Changes.data());
    for (; p + lanes <= repeatsBefore; p += lanes) {
      const auto here = hn::LoadU(d, &bytes[p]);
      const auto triple = hn::And(hn::Eq(here, hn::LoadU(d, &bytes[p + 1])),
                                  hn::Eq(here, hn::LoadU(d, &bytes[p + 2])));
      hn::StoreMaskBits(d, triple, starts + p / 8);
      hn::StoreMaskBits(d, hn::Ne(here, hn::LoadU(d, &bytes[p - 1])), changes + p / 8);
    }
#endif
    for (; p < size; ++p) Mark(bytes, p, repeatsBefore);
  }

  void Mark(std::span<const uint8_t> bytes, size_t p, size_t repeatsBefore) {
    const uint64_t bit = uint64_t{1} << (p % 64);
    if (p < repeatsBefore && bytes[p] == bytes[p + 1] && bytes[p] == bytes[p + 2]) {
      Starts[p / 64] |= bit;
    }
    if (p == 0 || bytes[p] != bytes[p - 1]) Changes[p / 64] |= bit;
  }

  // The first position from `from` on, and before `to`, whose bit is set in `mask`; `to` when
  // there is none.
  static size_t FirstSet(const uint64_t* mask, size_t from, size_t to) {
    size_t word = from / 64;
    uint64_t bits = mask[word] & (~uint64_t{0} << (from % 64));
    while (bits == 0) {
      if (++word * 64 >= to) return to;
      bits = mask[word];
    }
    return std::min(to, word * 64 + static_cast<size_t>(std::countr_zero(bits)));
  }
};

// Copies `length` bytes, in blocks of 16 when both sides have room for the last block; bytes past
// the literal may then be overwritten.
HWY_INLINE void CopyLiteral(const uint8_t* from, size_t fromRoom, uint8_t* to, size_t toRoom,
                            size_t length) {
  constexpr size_t kBlock = 16;
  const size_t blocks = (length + kBlock - 1) / kBlock * kBlock;
  if (blocks > fromRoom || blocks > toRoom) {
    std::memcpy(to, from, length);
    return;
  }
  for (size_t k = 0; k < blocks; k += kBlock) std::memcpy(to + k, from + k, kBlock);
}

// Where the runs start while none of them is longer than kMaxRun, and at the end of the plane. A
// repeat takes in the two bytes after its last start, and ends at the next change; a literal ends
// at the next start of a repeat, which is a change too. So the runs start at the changes that are
// starts of repeats and at the changes right after the bytes of a repeat.
void MakeBounds(TRunMasks& masks, size_t size) {
  const size_t words = masks.Starts.size();
  masks.Bounds.assign(words, 0);
  uint64_t startsBefore = 0;  // the word before
  uint64_t repeatsBefore = 0;
  for (size_t w = 0; w < words; ++w) {
    const uint64_t starts = masks.Starts[w];
    const uint64_t changes = masks.Changes[w];
    const uint64_t repeats =
        starts | starts << 1 | startsBefore >> 63 | starts << 2 | startsBefore >> 62;
    masks.Bounds[w] = changes & (starts | repeats << 1 | repeatsBefore >> 63);
    startsBefore = starts;
    repeatsBefore = repeats;
  }
  masks.Bounds[0] |= 1;
  masks.Bounds[size / 64] |= uint64_t{1} << (size % 64);
}

// One run from `at` as PackBitsEncode makes it; answers where the next one starts.
HWY_INLINE size_t ExactRun(const TRunMasks& masks, const uint8_t* in, size_t size, uint8_t* out,
                           size_t room, size_t at, size_t& written) {
  const size_t limit = at + std::min(size - at, kMaxRun);
  const bool repeat = masks.Starts[at / 64] >> (at % 64) & 1;
  const size_t end =
      TRunMasks::FirstSet(repeat ? masks.Changes.data() : masks.Starts.data(), at + 1, limit);
  const size_t length = end - at;
  const size_t copied = repeat ? 1 : length;
  out[written] = static_cast<uint8_t>(repeat ? 257 - length : length - 1);
  CopyLiteral(in + at, size - at, out + written + 1, room - written - 1, copied);
  written += 1 + copied;
  return end;
}

// PackBitsEncode: a repeat where three equal bytes start, up to the next byte that differs; a
// literal up to the next start of a repeat; neither longer than kMaxRun. The starts of the runs are
// found for the whole plane first, so that no run waits for the end of the one before, and both
// kinds of run take the same steps, so that which of them comes next need not be foreseen: a
// repeat copies its byte as a literal of one. A run that would be longer than kMaxRun is cut, and
// those after it are then found one by one until one of them starts where it would have started
// without the cut.
std::span<uint8_t> Compress(std::span<const uint8_t> source, std::span<uint8_t> destination) {
  static TRunMasks masks;  // kept, so that its words are allocated once
  masks.Make(source);
  const size_t size = source.size();
  if (size == 0) return destination.first(0);
  MakeBounds(masks, size);
  const uint64_t* const starts = masks.Starts.data();
  const uint64_t* const bounds = masks.Bounds.data();
  const uint8_t* const in = source.data();
  uint8_t* const out = destination.data();
  const size_t room = destination.size();
  size_t written = 0;
  size_t at = 0;  // where the current run starts
  size_t word = 0;
  uint64_t bits = bounds[0] & ~uint64_t{1};
  while (at < size) {
    while (bits == 0) bits = bounds[++word];
    const size_t end = word * 64 + static_cast<size_t>(std::countr_zero(bits));
    bits &= bits - 1;
    const size_t length = end - at;
    if (length > kMaxRun) {
      do {
        at = ExactRun(masks, in, size, out, room, at, written);
      } while (!(bounds[at / 64] >> (at % 64) & 1));
      word = at / 64;
      bits = bounds[word] & (~uint64_t{0} << (at % 64)) << 1;
      continue;
    }
    const bool repeat = starts[at / 64] >> (at % 64) & 1;
    const size_t copied = repeat ? 1 : length;
    out[written] = static_cast<uint8_t>(repeat ? 257 - length : length - 1);
    CopyLiteral(in + at, size - at, out + written + 1, room - written - 1, copied);
    written += 1 + copied;
    at = end;
  }
  return destination.first(written);
}

// The dots that PackDots keeps: blank vectors at the end are dropped first.
size_t KeptVectorDots(std::span<const uint8_t> line) {
  size_t dots = line.size();
#if HWY_TARGET != HWY_SCALAR
  const hn::ScalableTag<uint8_t> d;
  const size_t lanes = hn::Lanes(d);
  while (dots >= lanes + kMinDots &&
         hn::AllTrue(d, hn::Eq(hn::LoadU(d, &line[dots - lanes]), hn::Zero(d)))) {
    dots -= lanes;
  }
#endif
  return KeptDots(line, dots);
}

std::span<uint8_t> Pack(std::span<uint8_t> line, int bitsPerDot, std::span<uint8_t> destination) {
  return Compress(PackLineDots(line, KeptVectorDots(line), bitsPerDot), destination);
}

}  // namespace pomvex::plane_packing::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex {
namespace plane_packing {
HWY_EXPORT(Pack);
}  // namespace plane_packing

std::span<uint8_t> PackPlane(std::span<uint8_t> line, int bitsPerDot,
                             std::span<uint8_t> destination) {
  return HWY_DYNAMIC_DISPATCH(plane_packing::Pack)(line, bitsPerDot, destination);
}

}  // namespace pomvex
#endif
