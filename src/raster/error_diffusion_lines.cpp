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
// values of 0..255, the noise and the error row's sixteenths are moderate; all this is checked
// before a line is taken, and the plain routine does whatever falls outside.
//
// The error row is read before anything is written, then rewritten from the errors alone: the slot
// that a pixel fills takes 1, 5 and 3 times the errors of the pixel two before it, the one before
// it and its own.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
// Beyond these the 16-bit sums could overflow.
constexpr int kMaxNoise = 1024;
constexpr int32_t kMaxCarriedError = 16384;

// A level table that is constant between a few thresholds.
struct TSteps {
  int Thresholds = 0;            // how many
  int16_t Starts[kMaxPieces]{};  // Starts[k]: the first value of piece k + 1
  uint8_t Values[kMaxPieces]{};
  uint8_t Codes[kMaxPieces]{};
};

// The lanes side by side: for each step, one value for every lane. The lines in the order of work,
// a segment after the other, are the same values lane by lane.
struct TLanes {
  size_t Count = 0;  // lanes, a multiple of 16 and of the vector's lanes
  size_t Steps = 0;  // the length of the longest segment, a multiple of 16
  size_t NoiseSteps = 0;
  std::vector<uint8_t> Ink, Codes;
  std::vector<int16_t> Carried, Noise, Errors;  // Noise repeats after 256 steps

  std::vector<uint8_t> LineInk, LineCodes;
  std::vector<int16_t> LineCarried, LineNoise, LineErrors;

  size_t At(size_t step, size_t lane) const { return step * Count + lane; }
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

struct TTables {
  hn::Vec<DU8> Values, Codes;
  V Lasts[kMaxPieces];  // the last value before each threshold
  int Thresholds;
};

TTables LoadTables(const TSteps& steps) {
  const D d;
  const DU8 du8;
  TTables tables;
  tables.Values = hn::LoadDup128(du8, steps.Values);
  tables.Codes = hn::LoadDup128(du8, steps.Codes);
  tables.Thresholds = steps.Thresholds;
  for (int k = 0; k < steps.Thresholds; ++k) {
    tables.Lasts[k] = hn::Set(d, static_cast<int16_t>(steps.Starts[k] - 1));
  }
  return tables;
}

// One pixel: the error that it leaves, and its code.
HWY_INLINE V Step(const TTables& tables, V carry, V ink, V carried, V noise, V& code) {
  const D d;
  const DU8 du8;
  const V zero = hn::Zero(d);
  const V full = hn::Set(d, kNoInk);
  // 7 * carry + sixteenths + 8, divided by 16 rounding towards 0.
  const V sum = hn::Add(hn::Sub(hn::ShiftLeft<3>(carry), carry), carried);
  const V quotient =
      hn::ShiftRight<4>(hn::Add(sum, hn::And(hn::ShiftRight<15>(sum), hn::Set(d, 15))));
  const V corrected = hn::Min(hn::Max(hn::Add(ink, quotient), zero), full);
  const V value = hn::Min(hn::Max(hn::Add(corrected, noise), zero), full);

  // The piece of the table; a lane's upper byte set to 0x80 looks up nothing, so it stays 0.
  V pieceA = hn::Set(d, static_cast<int16_t>(-0x8000));
  V pieceB = zero;
  int k = 0;
  for (; k + 1 < tables.Thresholds; k += 2) {
    pieceA = hn::Sub(pieceA, hn::VecFromMask(d, hn::Gt(value, tables.Lasts[k])));
    pieceB = hn::Sub(pieceB, hn::VecFromMask(d, hn::Gt(value, tables.Lasts[k + 1])));
  }
  if (k < tables.Thresholds)
    pieceA = hn::Sub(pieceA, hn::VecFromMask(d, hn::Gt(value, tables.Lasts[k])));
  const auto index = hn::BitCast(du8, hn::Add(pieceA, pieceB));

  const V printed = hn::BitCast(d, hn::TableLookupBytesOr0(tables.Values, index));
  const V tableCode = hn::BitCast(d, hn::TableLookupBytesOr0(tables.Codes, index));
  code = hn::IfThenZeroElse(hn::Eq(ink, full), tableCode);
  return hn::Sub(value, printed);
}

using DU8Half = hn::Rebind<uint8_t, D>;

V LoadInk(const uint8_t* p) { return hn::PromoteTo(D(), hn::LoadU(DU8Half(), p)); }
void StoreCodes(V codes, uint8_t* p) { hn::StoreU(hn::DemoteTo(DU8Half(), codes), DU8Half(), p); }

// The first run of a group of G vectors, every lane from no carry.
template <size_t G>
void RunGroup(const TTables& tables, TLanes& lanes, size_t first) {
  const D d;
  const size_t n = hn::Lanes(d);
  V carry[G];
  for (size_t g = 0; g < G; ++g) carry[g] = hn::Zero(d);
  for (size_t step = 0; step < lanes.Steps; ++step) {
    const size_t at = lanes.At(step, first);
    const int16_t* noise = &lanes.Noise[lanes.At(step & 255, first)];
    for (size_t g = 0; g < G; ++g) {
      const size_t lane = at + g * n;
      V code;
      carry[g] = Step(tables, carry[g], LoadInk(&lanes.Ink[lane]),
                      hn::LoadU(d, &lanes.Carried[lane]), hn::LoadU(d, noise + g * n), code);
      hn::StoreU(carry[g], d, &lanes.Errors[lane]);
      StoreCodes(code, &lanes.Codes[lane]);
    }
  }
}

void RunLanes(const TSteps& steps, TLanes& lanes) {
  const TTables tables = LoadTables(steps);
  const size_t n = hn::Lanes(D());
  const size_t vectors = lanes.Count / n;
  size_t v = 0;
  for (; v + 4 <= vectors; v += 4) RunGroup<4>(tables, lanes, v * n);
  switch (vectors - v) {
    case 3:
      RunGroup<3>(tables, lanes, v * n);
      break;
    case 2:
      RunGroup<2>(tables, lanes, v * n);
      break;
    case 1:
      RunGroup<1>(tables, lanes, v * n);
      break;
    default:
      break;
  }
}

// Runs again the lanes of one vector whose carry in `carries` differs from `assumed`, until each
// meets its first run.
void RerunVector(const TSteps& steps, TLanes& lanes, size_t first, const int16_t* carries,
                 const int16_t* assumed) {
  const TTables tables = LoadTables(steps);
  const D d;
  V carry = hn::LoadU(d, carries);
  auto active = hn::Ne(carry, hn::LoadU(d, assumed));
  for (size_t step = 0; step < lanes.Steps && !hn::AllFalse(d, active); ++step) {
    const size_t lane = lanes.At(step, first);
    V code;
    const V error =
        Step(tables, carry, LoadInk(&lanes.Ink[lane]), hn::LoadU(d, &lanes.Carried[lane]),
             hn::LoadU(d, &lanes.Noise[lanes.At(step & 255, first)]), code);
    const V before = hn::LoadU(d, &lanes.Errors[lane]);
    hn::StoreU(hn::IfThenElse(active, error, before), d, &lanes.Errors[lane]);
    StoreCodes(hn::IfThenElse(active, code, LoadInk(&lanes.Codes[lane])), &lanes.Codes[lane]);
    active = hn::AndNot(hn::Eq(error, before), active);
    carry = error;
  }
}

// dst[c * dstStride + r] = src[r * srcStride + c] for a square block of 16 bytes or 8 shorts: each
// of the rounds interleaves row i with row i + half.
template <typename T>
HWY_INLINE void TransposeBlock(const T* src, size_t srcStride, T* dst, size_t dstStride) {
  const hn::Full128<T> d;
  constexpr size_t kSize = 16 / sizeof(T);
  constexpr size_t kHalf = kSize / 2;
  hn::Vec<decltype(d)> rows[kSize], next[kSize];
  for (size_t r = 0; r < kSize; ++r) rows[r] = hn::LoadU(d, src + r * srcStride);
  for (size_t round = 1; round < kSize; round *= 2) {
    for (size_t i = 0; i < kHalf; ++i) {
      next[2 * i] = hn::InterleaveLower(d, rows[i], rows[i + kHalf]);
      next[2 * i + 1] = hn::InterleaveUpper(d, rows[i], rows[i + kHalf]);
    }
    for (size_t r = 0; r < kSize; ++r) rows[r] = next[r];
  }
  for (size_t c = 0; c < kSize; ++c) hn::StoreU(rows[c], d, dst + c * dstStride);
}

// dst[c * dstStride + r] = src[r * srcStride + c] for rows r < rows and columns c < columns, both
// multiples of 16.
template <typename T>
void Transpose(const T* src, size_t srcStride, size_t rows, size_t columns, T* dst,
               size_t dstStride) {
  constexpr size_t kSize = 16 / sizeof(T);
  for (size_t r = 0; r < rows; r += kSize) {
    for (size_t c = 0; c < columns; c += kSize) {
      TransposeBlock(src + r * srcStride + c, srcStride, dst + c * dstStride + r, dstStride);
    }
  }
}

// From the lines in the order of work into the lanes, and back.
void ToLanes(TLanes& lanes) {
  Transpose(lanes.LineInk.data(), lanes.Steps, lanes.Count, lanes.Steps, lanes.Ink.data(),
            lanes.Count);
  Transpose(lanes.LineCarried.data(), lanes.Steps, lanes.Count, lanes.Steps, lanes.Carried.data(),
            lanes.Count);
  Transpose(lanes.LineNoise.data(), 256, lanes.Count, lanes.NoiseSteps, lanes.Noise.data(),
            lanes.Count);
}

void FromLanes(TLanes& lanes) {
  Transpose(lanes.Codes.data(), lanes.Count, lanes.Steps, lanes.Count, lanes.LineCodes.data(),
            lanes.Steps);
  Transpose(lanes.Errors.data(), lanes.Count, lanes.Steps, lanes.Count, lanes.LineErrors.data(),
            lanes.Steps);
}

HWY_ALIGN constexpr uint8_t kReversed[16] = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// A line in the order of work: its ink, and the sixteenths in its error row plus the 8 that round
// them. False if these are too large for the lanes.
bool GatherLine(const uint8_t* source, const int32_t* errors, size_t width, bool leftward,
                uint8_t* ink, int16_t* carried) {
  const hn::Full128<uint8_t> d8;
  const hn::ScalableTag<int32_t> d32;
  const hn::Rebind<int16_t, decltype(d32)> d16;
  const size_t n = hn::Lanes(d32);
  const auto eight = hn::Set(d32, 8);
  auto low = hn::Zero(d32);
  auto high = hn::Zero(d32);
  int32_t lowest = 0;
  int32_t highest = 0;
  const auto take = [&](size_t i, auto sixteenths) {
    low = hn::Min(low, sixteenths);
    high = hn::Max(high, sixteenths);
    hn::StoreU(hn::DemoteTo(d16, hn::Add(sixteenths, eight)), d16, carried + i);
  };
  const auto takeOne = [&](size_t i, int32_t sixteenths) {
    lowest = std::min(lowest, sixteenths);
    highest = std::max(highest, sixteenths);
    carried[i] = static_cast<int16_t>(std::clamp(sixteenths + 8, -32768, 32767));
  };
  size_t i = 0;
  if (leftward) {
    const auto order = hn::Load(d8, kReversed);
    for (; i + 16 <= width; i += 16) {
      hn::StoreU(hn::TableLookupBytes(hn::LoadU(d8, source + width - 16 - i), order), d8, ink + i);
    }
    for (; i < width; ++i) ink[i] = source[width - 1 - i];
    for (i = 0; i + n <= width; i += n)
      take(i, hn::Reverse(d32, hn::LoadU(d32, errors + width + 2 - i - n)));
    for (; i < width; ++i) takeOne(i, errors[width + 1 - i]);
  } else {
    std::copy_n(source, width, ink);
    for (; i + n <= width; i += n) take(i, hn::LoadU(d32, errors + i));
    for (; i < width; ++i) takeOne(i, errors[i]);
  }
  lowest = std::min(lowest, hn::GetLane(hn::MinOfLanes(d32, low)));
  highest = std::max(highest, hn::GetLane(hn::MaxOfLanes(d32, high)));
  return lowest >= -kMaxCarriedError && highest <= kMaxCarriedError;
}

// A line's codes back in place, and its error row from the errors in the order of work: the slot of
// pixel i takes 1, 5 and 3 times the errors of pixels i - 2, i - 1 and i; the slot after the last
// pixel the rest of the last two.
void ScatterLine(const uint8_t* codes, const int16_t* errors, size_t width, bool leftward,
                 uint8_t* line, int32_t* row) {
  const hn::Full128<uint8_t> d8;
  const hn::ScalableTag<int32_t> d32;
  const hn::Rebind<int16_t, decltype(d32)> d16;
  const size_t n = hn::Lanes(d32);
  const auto error = [&](size_t i) { return hn::PromoteTo(d32, hn::LoadU(d16, errors + i)); };
  const auto slot = [&](size_t i) -> int32_t& { return leftward ? row[width + 1 - i] : row[i]; };
  const auto spread = [&](size_t i) {
    const int32_t e2 = i >= 2 ? errors[i - 2] : 0;
    const int32_t e1 = i >= 1 ? errors[i - 1] : 0;
    const int32_t e0 = i < width ? errors[i] : 0;
    slot(i) = e2 + 5 * e1 + 3 * e0;
  };
  size_t i = 0;
  if (leftward) {
    const auto order = hn::Load(d8, kReversed);
    for (; i + 16 <= width; i += 16) {
      hn::StoreU(hn::TableLookupBytes(hn::LoadU(d8, codes + i), order), d8, line + width - 16 - i);
    }
    for (; i < width; ++i) line[width - 1 - i] = codes[i];
  } else {
    std::copy_n(codes, width, line);
  }
  for (i = 0; i < std::min<size_t>(width, 2); ++i) spread(i);
  for (; i + n <= width; i += n) {
    const auto e2 = error(i - 2);
    const auto e1 = error(i - 1);
    const auto e0 = error(i);
    const auto sum =
        hn::Add(hn::Add(e2, hn::Add(hn::ShiftLeft<2>(e1), e1)), hn::Add(hn::ShiftLeft<1>(e0), e0));
    if (leftward) {
      hn::StoreU(hn::Reverse(d32, sum), d32, row + width + 2 - i - n);
    } else {
      hn::StoreU(sum, d32, row + i);
    }
  }
  for (; i <= width; ++i) spread(i);
}

#else

bool GatherLine(const uint8_t*, const int32_t*, size_t, bool, uint8_t*, int16_t*) { return false; }
void ScatterLine(const uint8_t*, const int16_t*, size_t, bool, uint8_t*, int32_t*) {}

void RunLanes(const TSteps&, TLanes&) {}
void RerunVector(const TSteps&, TLanes&, size_t, const int16_t*, const int16_t*) {}
void ToLanes(TLanes&) {}
void FromLanes(TLanes&) {}

#endif

}  // namespace pomvex::diffusion::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace pomvex {
namespace diffusion {

HWY_EXPORT(LaneCount);
HWY_EXPORT(RunLanes);
HWY_EXPORT(RerunVector);
HWY_EXPORT(ToLanes);
HWY_EXPORT(FromLanes);
HWY_EXPORT(GatherLine);
HWY_EXPORT(ScatterLine);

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
    const size_t length = std::max<size_t>(((total + parts - 1) / parts + 15) & ~size_t{15}, 16);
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
  const auto fit = [](auto& plane, size_t size) {
    if (plane.size() < size) plane.resize(size);
  };
  fit(lanes.Ink, cells);
  fit(lanes.Codes, cells);
  fit(lanes.Carried, cells);
  fit(lanes.Errors, cells);
  fit(lanes.Noise, lanes.NoiseSteps * lanes.Count);
  fit(lanes.LineInk, cells);
  fit(lanes.LineCodes, cells);
  fit(lanes.LineCarried, cells);
  fit(lanes.LineErrors, cells);
  fit(lanes.LineNoise, 256 * lanes.Count);
}

thread_local TLanes Scratch;

void Diffuse(std::span<const TLineTask* const> lines, const TSteps& steps, size_t lanesPerVector) {
  TLanes& lanes = Scratch;
  Plan(lines, lanesPerVector, lanes);
  const size_t length = lanes.Steps;

  // The noise twice over, so that 256 values from any start follow each other.
  int16_t noise[512];
  const TNoiseTable& table = lines.front()->NoiseTable;
  for (int i = 0; i < 512; ++i) noise[i] = static_cast<int16_t>(table[i & 255]);

  // The lines in the order of work, each one's segments in lanes side by side.
  std::vector<TSegments> segments(lines.size());
  std::vector<uint8_t> fitting(lines.size());
  size_t lane = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    const size_t width = task.Line.size();
    segments[l] = {lane, (width + length - 1) / length};
    uint8_t* ink = &lanes.LineInk[lane * length];
    int16_t* carried = &lanes.LineCarried[lane * length];
    fitting[l] = HWY_DYNAMIC_DISPATCH(GatherLine)(task.Source.data(), task.ErrorRow.data(), width,
                                                  Leftward(task), ink, carried);
    const size_t span = segments[l].Count * length;
    std::fill(ink + width, ink + span, kNoInk);
    std::fill(carried + width, carried + span, 8);
    for (size_t s = 0; s < segments[l].Count; ++s, ++lane) {
      const size_t start = (task.NoiseStart + 1 + s * length) & 255;
      std::copy_n(noise + start, 256, &lanes.LineNoise[lane * 256]);
    }
  }
  std::fill(&lanes.LineInk[lane * length], &lanes.LineInk[lanes.Count * length], kNoInk);
  std::fill(&lanes.LineCarried[lane * length], &lanes.LineCarried[lanes.Count * length], 8);
  std::fill(&lanes.LineNoise[lane * 256], &lanes.LineNoise[lanes.Count * 256], 0);

  HWY_DYNAMIC_DISPATCH(ToLanes)(lanes);
  HWY_DYNAMIC_DISPATCH(RunLanes)(steps, lanes);

  // Run again from the true carries until no segment's last error changes any more. Each round puts
  // right at least one more segment of every line.
  std::vector<int16_t> assumed(lanes.Count, 0);
  std::vector<int16_t> carries(lanes.Count, 0);
  std::vector<uint8_t> first(lanes.Count, 1);
  for (const TSegments& s : segments) {
    for (size_t k = 1; k < s.Count; ++k) first[s.FirstLane + k] = 0;
  }
  const size_t last = lanes.At(length - 1, 0);
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t k = 0; k < lanes.Count; ++k) carries[k] = first[k] ? 0 : lanes.Errors[last + k - 1];
    for (size_t v = 0; v < lanes.Count; v += lanesPerVector) {
      if (std::equal(&carries[v], &carries[v] + lanesPerVector, &assumed[v])) continue;
      HWY_DYNAMIC_DISPATCH(RerunVector)(steps, lanes, v, &carries[v], &assumed[v]);
      std::copy_n(&carries[v], lanesPerVector, &assumed[v]);
      changed = true;
    }
  }

  // Back into the lines, and the error rows from the errors.
  HWY_DYNAMIC_DISPATCH(FromLanes)(lanes);
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    const size_t width = task.Line.size();
    const size_t at = segments[l].FirstLane * length;
    if (fitting[l]) {
      HWY_DYNAMIC_DISPATCH(ScatterLine)
      (&lanes.LineCodes[at], &lanes.LineErrors[at], width, Leftward(task), task.Line.data(),
       task.ErrorRow.data());
    } else {
      ErrorDiffuseRow(task);
    }
  }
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
  if (!lines.empty()) Diffuse(lines, steps, lanesPerVector);
}

}  // namespace pomvex

#endif  // HWY_ONCE
