// ScreenDitherRow, several pixels at a time. A line whose screen runs along one of its axes (the
// angles 0 and 90) reads its thresholds from a tile of the matrix that follows the line; any other
// line gathers them pixel by pixel. Levels and thresholds stay exact: the same sums and compares
// as the plain routine, only done side by side.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "raster/line_kernels.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "raster/screen_lines.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#ifndef POMVEX_SCREEN_LINES_ONCE
#define POMVEX_SCREEN_LINES_ONCE
namespace pomvex::screen_lines {

// Wider than any vector of 32-bit lanes.
inline constexpr int kMaxLanes = 64;
inline constexpr int kLightestScreened = 253;

// The levels of a pixel in one 32-bit word: the value in the low half, the code in the high one.
// Tables outside those ranges take the plain routine.
inline bool PackLevels(const TLevels& levels, std::array<int32_t, 256>& packed) {
  for (int p = 0; p < 256; ++p) {
    const int32_t value = levels.Values[p];
    const int32_t code = levels.Codes[p];
    if (value < 0 || value > 0xFFFF || code < 0 || code > 0x7FFF) return false;
    packed[p] = value | code << 16;
  }
  return true;
}

// The noise table twice over, so that a vector reads from any start in one piece.
struct TRepeatedNoise {
  alignas(64) std::array<int32_t, 256 + kMaxLanes> Values;
  explicit TRepeatedNoise(const TNoiseTable& table) {
    for (size_t i = 0; i < Values.size(); ++i) Values[i] = table[i % 256];
  }
};

// (high half of `position`) mod `side`, with the plain routine's 16-bit wrap.
inline int ReducedIndex(uint32_t position, int side) {
  return static_cast<int>((position >> 16) % side);
}

// One pixel exactly as the plain routine screens it; for the ends of lines.
struct TPixelWalk {
  const TLineTask& Task;
  uint32_t U, V;
  uint8_t NoiseIndex;

  void Screen(size_t i) {
    const TDitherScreen& screen = Task.CurrentScreen;
    const int pixel = Task.Source[i];
    U += Task.ScreenPosition.StepCos;
    V -= Task.ScreenPosition.StepSin;
    const int threshold =
        screen
            .Thresholds[ReducedIndex(U, screen.ScreenWidth)][ReducedIndex(V, screen.ScreenHeight)];
    const int value = Task.ActiveLevels.Values[pixel] + Task.NoiseTable[++NoiseIndex];
    const int code = Task.ActiveLevels.Codes[pixel] - (value > threshold ? 1 : 0);
    Task.Line[i] = static_cast<uint8_t>(pixel > kLightestScreened ? 0 : code);
  }
};

}  // namespace pomvex::screen_lines
#endif

HWY_BEFORE_NAMESPACE();
namespace pomvex::screen_lines::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D32 = hn::ScalableTag<int32_t>;
using DU32 = hn::RebindToUnsigned<D32>;
using D8 = hn::Rebind<uint8_t, D32>;
using V32 = hn::Vec<D32>;
using VU32 = hn::Vec<DU32>;

// x mod side for x below 65536 and side 1..65536: a quotient from a rounded-up reciprocal is exact
// or one too large, which the compare puts right.
struct TReducer {
  uint32_t Side;
  uint32_t Reciprocal;  // ceil(65536 / side)
  bool PowerOfTwo;

  explicit TReducer(int side)
      : Side(static_cast<uint32_t>(side)),
        Reciprocal((65536 + Side - 1) / Side),
        PowerOfTwo((Side & (Side - 1)) == 0) {}

  VU32 operator()(VU32 x) const {
    const DU32 du;
    if (PowerOfTwo) return hn::And(x, hn::Set(du, Side - 1));
    const VU32 quotient = hn::ShiftRight<16>(hn::Mul(x, hn::Set(du, Reciprocal)));
    const V32 rest = hn::BitCast(D32(), hn::Sub(x, hn::Mul(quotient, hn::Set(du, Side))));
    const V32 fixed = hn::Add(rest, hn::Set(D32(), static_cast<int32_t>(Side)));
    return hn::BitCast(du, hn::IfThenElse(hn::Lt(rest, hn::Zero(D32())), fixed, rest));
  }
};

// The thresholds of one line when its screen runs along the matrix's first axis (`alongX`) or
// backwards along its second, one matrix index a pixel.
struct TTile {
  alignas(64) std::array<uint8_t, 256 + kMaxLanes> Thresholds;
  int Side;

  TTile(const TDitherScreen& screen, bool alongX, int fixed) {
    Side = alongX ? screen.ScreenWidth : screen.ScreenHeight;
    for (size_t j = 0; j < Thresholds.size(); ++j) {
      const int k = static_cast<int>(j % Side);
      Thresholds[j] = alongX ? screen.Thresholds[k][fixed] : screen.Thresholds[fixed][Side - 1 - k];
    }
  }
};

HWY_INLINE void StoreCodes(const TLineTask& task, size_t i, V32 pixels, V32 levels, V32 noise,
                           V32 thresholds) {
  const D32 d;
  const V32 values = hn::And(levels, hn::Set(d, 0xFFFF));
  const V32 codes = hn::ShiftRight<16>(levels);
  const auto dot = hn::Gt(hn::Add(values, noise), thresholds);
  // A true lane is all ones, -1: the smaller code.
  V32 result = hn::Add(codes, hn::VecFromMask(d, dot));
  result = hn::IfThenZeroElse(hn::Gt(pixels, hn::Set(d, kLightestScreened)), result);
  hn::StoreU(hn::DemoteTo(D8(), hn::And(result, hn::Set(d, 0xFF))), D8(), task.Line.data() + i);
}

void ScreenLine(const TLineTask& task, const std::array<int32_t, 256>& levels,
                const TRepeatedNoise& noise) {
  const D32 d;
  const DU32 du;
  const D8 d8;
  const size_t lanes = hn::Lanes(d);
  const size_t width = task.Line.size();
  const TDitherScreen& screen = task.CurrentScreen;
  const TScreenVector& vector = task.ScreenPosition;
  const uint32_t startV = vector.OriginV + static_cast<uint32_t>(width) * vector.StepSin;
  const int noiseStart = task.NoiseStart + 1;
  const uint8_t* source = task.Source.data();

  const bool alongX = vector.StepCos == 65536 && vector.StepSin == 0;
  const bool alongY = vector.StepCos == 0 && vector.StepSin == 65536;
  std::optional<TTile> tile;
  if (alongX) tile.emplace(screen, true, ReducedIndex(startV, screen.ScreenHeight));
  if (alongY) tile.emplace(screen, false, ReducedIndex(vector.OriginU, screen.ScreenWidth));

  const TReducer reduceX(screen.ScreenWidth);
  const TReducer reduceY(screen.ScreenHeight);
  // Each gather reads the four bytes that end with the threshold; the three before the first
  // threshold are the end of the screen's height.
  const int32_t* thresholdBase = reinterpret_cast<const int32_t*>(&screen.Thresholds[0][0] - 3);
  const VU32 stepsU = hn::Mul(hn::Iota(du, 1), hn::Set(du, vector.StepCos));
  const VU32 stepsV = hn::Mul(hn::Iota(du, 1), hn::Set(du, vector.StepSin));

  size_t i = 0;
  for (; i + lanes <= width; i += lanes) {
    const uint32_t u = vector.OriginU + static_cast<uint32_t>(i) * vector.StepCos;
    const uint32_t v = startV - static_cast<uint32_t>(i) * vector.StepSin;
    const V32 pixels = hn::PromoteTo(d, hn::LoadU(d8, source + i));
    const V32 pixelLevels = hn::GatherIndex(d, levels.data(), pixels);
    const V32 pixelNoise = hn::LoadU(d, noise.Values.data() + ((noiseStart + i) & 255));

    // The high halves of the tile's axis must not wrap within the vector.
    const uint32_t first = alongX ? (u >> 16) + 1 : (v >> 16) - 1;
    const bool tiled = alongX ? first + lanes <= 65536 : alongY && first + 1 >= lanes;
    V32 thresholds;
    if (tiled) {
      const int at = static_cast<int>(first % tile->Side);
      const int k = alongX ? at : tile->Side - 1 - at;
      thresholds = hn::PromoteTo(d, hn::LoadU(d8, tile->Thresholds.data() + k));
    } else {
      const VU32 x = reduceX(hn::ShiftRight<16>(hn::Add(hn::Set(du, u), stepsU)));
      const VU32 y = reduceY(hn::ShiftRight<16>(hn::Sub(hn::Set(du, v), stepsV)));
      const V32 offsets = hn::BitCast(d, hn::Add(hn::ShiftLeft<8>(x), y));
      thresholds = hn::BitCast(
          d, hn::ShiftRight<24>(hn::BitCast(du, hn::GatherOffset(d, thresholdBase, offsets))));
    }
    StoreCodes(task, i, pixels, pixelLevels, pixelNoise, thresholds);
  }

  TPixelWalk rest{task, vector.OriginU + static_cast<uint32_t>(i) * vector.StepCos,
                  startV - static_cast<uint32_t>(i) * vector.StepSin,
                  static_cast<uint8_t>(task.NoiseStart + i)};
  for (; i < width; ++i) rest.Screen(i);
}

void ScreenLines(std::span<const TLineTask> tasks) {
  std::optional<TRepeatedNoise> noise;
  const TNoiseTable* noiseFrom = nullptr;
  const TLevels* packedFrom = nullptr;
  std::array<int32_t, 256> levels;
  for (const TLineTask& task : tasks) {
    if (&task.ActiveLevels != packedFrom) {
      packedFrom = PackLevels(task.ActiveLevels, levels) ? &task.ActiveLevels : nullptr;
    }
    if (!packedFrom) {
      ScreenDitherRow(task);
      continue;
    }
    if (&task.NoiseTable != noiseFrom) {
      noise.emplace(task.NoiseTable);
      noiseFrom = &task.NoiseTable;
    }
    ScreenLine(task, levels, *noise);
  }
}

}  // namespace pomvex::screen_lines::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex {
namespace screen_lines {
HWY_EXPORT(ScreenLines);
}  // namespace screen_lines

void ScreenDitherLines(std::span<const TLineTask> tasks) {
  HWY_DYNAMIC_DISPATCH(screen_lines::ScreenLines)(tasks);
}

}  // namespace pomvex
#endif
