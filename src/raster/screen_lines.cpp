// ScreenDitherRow, several pixels at a time. A line whose screen runs along one of its axes (the
// angles 0 and 90) reads its thresholds from a tile of the matrix that follows the line; any other
// line gathers them pixel by pixel. Levels and thresholds stay exact: the same sums and compares
// as the plain routine, only done side by side.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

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

using TPackedLevels = std::array<uint32_t, 256>;  // Values | Codes << 16
using TByteLevels = std::array<uint16_t, 256>;    // Values | Codes << 8

inline bool PackWords(const TLevels& levels, TPackedLevels& packed) {
  for (int p = 0; p < 256; ++p) {
    const int32_t value = levels.Values[p];
    const int32_t code = levels.Codes[p];
    if (value < 0 || value > 0xFFFF || code < 0 || code > 0x7FFF) return false;
    packed[p] = static_cast<uint32_t>(value | code << 16);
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

// The same in 16-bit lanes, for noise that leaves room for a byte's value.
struct TRepeatedNoise16 {
  alignas(64) std::array<int16_t, 256 + kMaxLanes> Values{};
  bool Fits = true;
  explicit TRepeatedNoise16(const TNoiseTable& table) {
    for (size_t i = 0; i < Values.size(); ++i) {
      const int32_t value = table[i % 256];
      Fits = Fits && value >= -16384 && value <= 16384;
      Values[i] = static_cast<int16_t>(value);
    }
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

// The thresholds of one line when its screen runs along the matrix's first axis (`alongX`) or
// backwards along its second, one matrix index a pixel; repeated, so that a vector reads from any
// start in one piece.
struct TTile {
  alignas(64) std::array<uint8_t, 256 + kMaxLanes> Thresholds{};
  int Side;

  TTile(const TDitherScreen& screen, bool alongX, int fixed)
      : Side(alongX ? screen.ScreenWidth : screen.ScreenHeight) {
    for (int k = 0; k < Side; ++k) {
      Thresholds[k] = alongX ? screen.Thresholds[k][fixed] : screen.Thresholds[fixed][Side - 1 - k];
    }
    for (size_t j = Side; j < Thresholds.size(); ++j) Thresholds[j] = Thresholds[j - Side];
  }
};

// For each cell (x, y) of a screen, in byte k of the word at x * 256 + y, the cell one further
// along the first axis when bit 0 of k is set and one back along the second when bit 1 is, both
// wrapping round the screen's sides.
class TNeighbourWords {
 public:
  bool IsFor(const TDitherScreen& screen) const {
    if (screen.ScreenWidth != Width || screen.ScreenHeight != Height) return false;
    for (int x = 0; x < Width; ++x) {
      if (std::memcmp(screen.Thresholds[x], &Cells[size_t(x) * Height], Height) != 0) return false;
    }
    return true;
  }

  void Make(const TDitherScreen& screen) {
    Width = screen.ScreenWidth;
    Height = screen.ScreenHeight;
    Cells.resize(size_t(Width) * Height);
    Words.assign(size_t{256} * 256, 0);
    for (int x = 0; x < Width; ++x) {
      std::memcpy(&Cells[size_t(x) * Height], screen.Thresholds[x], Height);
      const auto& here = screen.Thresholds[x];
      const auto& along = screen.Thresholds[(x + 1) % Width];
      for (int y = 0; y < Height; ++y) {
        const int back = (y + Height - 1) % Height;
        Words[size_t(x) * 256 + y] = uint32_t{here[y]} | uint32_t{along[y]} << 8 |
                                     uint32_t{here[back]} << 16 | uint32_t{along[back]} << 24;
      }
    }
  }

  const uint32_t* data() const { return Words.data(); }

 private:
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Cells;  // the screen's cells that the words were made from
  std::vector<uint32_t> Words;
};

// The words of the screens met lately, one for each ink at most; a screen is known by its cells,
// whatever its address.
inline const uint32_t* NeighbourWordsOf(const TDitherScreen& screen) {
  static std::array<TNeighbourWords, kMaxChannels> known;
  static size_t next = 0;
  for (const TNeighbourWords& words : known) {
    if (words.IsFor(screen)) return words.data();
  }
  TNeighbourWords& words = known[next++ % known.size()];
  words.Make(screen);
  return words.data();
}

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

// x mod side for x below 65536 and side 1..256: a quotient from a rounded-up reciprocal is exact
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

// Reads the levels of the pixels from the packed table.
struct TLevelsAt {
  const TPackedLevels& Packed;

  HWY_INLINE V32 operator()(size_t /*i*/, V32 pixels) const {
    return hn::BitCast(D32(), hn::GatherIndex(DU32(), Packed.data(), pixels));
  }
};

HWY_INLINE void StoreCodes(uint8_t* line, V32 pixels, V32 levels, V32 noise, V32 thresholds) {
  const D32 d;
  const V32 values = hn::And(levels, hn::Set(d, 0xFFFF));
  const V32 codes = hn::ShiftRight<16>(levels);
  const auto dot = hn::Gt(hn::Add(values, noise), thresholds);
  // A true lane is all ones, -1: the smaller code.
  V32 result = hn::Add(codes, hn::VecFromMask(d, dot));
  result = hn::IfThenZeroElse(hn::Gt(pixels, hn::Set(d, kLightestScreened)), result);
  hn::StoreU(hn::DemoteTo(D8(), hn::And(result, hn::Set(d, 0xFF))), D8(), line);
}

void ScreenTiled(const TLineTask& task, const TLevelsAt& levelsAt, const TRepeatedNoise& noise,
                 bool alongX, uint32_t startV) {
  const D32 d;
  const D8 d8;
  const size_t lanes = hn::Lanes(d);
  const size_t width = task.Line.size();
  const TDitherScreen& screen = task.CurrentScreen;
  const TScreenVector& vector = task.ScreenPosition;
  const TTile tile(screen, alongX,
                   alongX ? ReducedIndex(startV, screen.ScreenHeight)
                          : ReducedIndex(vector.OriginU, screen.ScreenWidth));
  const int side = tile.Side;
  const int step = static_cast<int>(lanes % side);
  const int noiseStart = task.NoiseStart + 1;
  // The high half of the position along the tile at pixel 0.
  uint32_t first = (alongX ? (vector.OriginU >> 16) + 1 : (startV >> 16) - 1) & 0xFFFF;

  size_t i = 0;
  while (i < width) {
    // A stretch over which that half does not wrap round 65536.
    const size_t end = std::min<size_t>(width, i + (alongX ? 65536 - first : first + 1));
    const int across = static_cast<int>(first % side);
    int at = alongX ? across : side - 1 - across;
    for (; i + lanes <= end; i += lanes) {
      const V32 pixels = hn::PromoteTo(d, hn::LoadU(d8, task.Source.data() + i));
      const V32 thresholds = hn::PromoteTo(d, hn::LoadU(d8, tile.Thresholds.data() + at));
      const V32 pixelNoise = hn::LoadU(d, noise.Values.data() + ((noiseStart + i) & 255));
      StoreCodes(task.Line.data() + i, pixels, levelsAt(i, pixels), pixelNoise, thresholds);
      at += step;
      if (at >= side) at -= side;
    }
    TPixelWalk walk{task, vector.OriginU + static_cast<uint32_t>(i) * vector.StepCos,
                    startV - static_cast<uint32_t>(i) * vector.StepSin,
                    static_cast<uint8_t>(task.NoiseStart + i)};
    for (; i < end; ++i) walk.Screen(i);
    first = alongX ? 0 : 0xFFFF;
  }
}

void ScreenGathered(const TLineTask& task, const TLevelsAt& levelsAt, const TRepeatedNoise& noise,
                    uint32_t startV) {
  const D32 d;
  const DU32 du;
  const D8 d8;
  const size_t lanes = hn::Lanes(d);
  const size_t width = task.Line.size();
  const TDitherScreen& screen = task.CurrentScreen;
  const TScreenVector& vector = task.ScreenPosition;
  const TReducer reduceX(screen.ScreenWidth);
  const TReducer reduceY(screen.ScreenHeight);
  // Each gather reads the four bytes that end with the threshold; the three before the first
  // threshold are the end of the screen's height.
  const int32_t* thresholdBase = reinterpret_cast<const int32_t*>(&screen.Thresholds[0][0] - 3);
  const int noiseStart = task.NoiseStart + 1;
  VU32 u =
      hn::Add(hn::Set(du, vector.OriginU), hn::Mul(hn::Iota(du, 1), hn::Set(du, vector.StepCos)));
  VU32 v = hn::Sub(hn::Set(du, startV), hn::Mul(hn::Iota(du, 1), hn::Set(du, vector.StepSin)));
  const VU32 stepU = hn::Set(du, static_cast<uint32_t>(lanes) * vector.StepCos);
  const VU32 stepV = hn::Set(du, static_cast<uint32_t>(lanes) * vector.StepSin);

  size_t i = 0;
  for (; i + lanes <= width; i += lanes) {
    const V32 pixels = hn::PromoteTo(d, hn::LoadU(d8, task.Source.data() + i));
    const V32 pixelNoise = hn::LoadU(d, noise.Values.data() + ((noiseStart + i) & 255));
    const VU32 x = reduceX(hn::ShiftRight<16>(u));
    const VU32 y = reduceY(hn::ShiftRight<16>(v));
    const V32 offsets = hn::BitCast(d, hn::Add(hn::ShiftLeft<8>(x), y));
    const V32 thresholds = hn::BitCast(
        d, hn::ShiftRight<24>(hn::BitCast(du, hn::GatherOffset(d, thresholdBase, offsets))));
    StoreCodes(task.Line.data() + i, pixels, levelsAt(i, pixels), pixelNoise, thresholds);
    u = hn::Add(u, stepU);
    v = hn::Sub(v, stepV);
  }
  TPixelWalk rest{task, vector.OriginU + static_cast<uint32_t>(i) * vector.StepCos,
                  startV - static_cast<uint32_t>(i) * vector.StepSin,
                  static_cast<uint8_t>(task.NoiseStart + i)};
  for (; i < width; ++i) rest.Screen(i);
}

void ScreenLine(const TLineTask& task, const TPackedLevels& packed, const TRepeatedNoise& noise) {
  const size_t width = task.Line.size();
  const TScreenVector& vector = task.ScreenPosition;
  const uint32_t startV = vector.OriginV + static_cast<uint32_t>(width) * vector.StepSin;
  const TLevelsAt levelsAt{packed};
  const bool alongX = vector.StepCos == 65536 && vector.StepSin == 0;
  const bool alongY = vector.StepCos == 0 && vector.StepSin == 65536;
  if (alongX || alongY) return ScreenTiled(task, levelsAt, noise, alongX, startV);
  ScreenGathered(task, levelsAt, noise, startV);
}

#if HWY_TARGET != HWY_SCALAR
// With the levels of every pixel given in bytes, 16-bit lanes hold all the sums.
using D16 = hn::ScalableTag<int16_t>;
using DU16 = hn::RebindToUnsigned<D16>;
using D8W = hn::Rebind<uint8_t, D16>;
using V16 = hn::Vec<D16>;

// The top bit of the levels marks the pixels too light to be screened.
HWY_INLINE void StoreCodes16(uint8_t* line, V16 levels, V16 noise, V16 thresholds) {
  const D16 d;
  const V16 values = hn::And(levels, hn::Set(d, 0xFF));
  const V16 codes = hn::And(hn::ShiftRight<8>(levels), hn::Set(d, 0x7F));
  const auto dot = hn::Gt(hn::Add(values, noise), thresholds);
  V16 result = hn::Add(codes, hn::VecFromMask(d, dot));
  result = hn::IfThenZeroElse(hn::Lt(levels, hn::Zero(d)), result);
  hn::StoreU(hn::DemoteTo(D8W(), hn::And(result, hn::Set(d, 0xFF))), D8W(), line);
}

HWY_INLINE V16 LevelsAt16(const TLineTask& task, size_t i) {
  return hn::BitCast(D16(), hn::LoadU(DU16(), task.SourceLevels.data() + i));
}

void ScreenTiled16(const TLineTask& task, const TRepeatedNoise16& noise, bool alongX,
                   uint32_t startV) {
  const D16 d;
  const D8W d8;
  const size_t lanes = hn::Lanes(d);
  const size_t width = task.Line.size();
  const TDitherScreen& screen = task.CurrentScreen;
  const TScreenVector& vector = task.ScreenPosition;
  const TTile tile(screen, alongX,
                   alongX ? ReducedIndex(startV, screen.ScreenHeight)
                          : ReducedIndex(vector.OriginU, screen.ScreenWidth));
  const int side = tile.Side;
  const int step = static_cast<int>(lanes % side);
  const int noiseStart = task.NoiseStart + 1;
  uint32_t first = (alongX ? (vector.OriginU >> 16) + 1 : (startV >> 16) - 1) & 0xFFFF;

  size_t i = 0;
  while (i < width) {
    const size_t end = std::min<size_t>(width, i + (alongX ? 65536 - first : first + 1));
    const int across = static_cast<int>(first % side);
    int at = alongX ? across : side - 1 - across;
    for (; i + lanes <= end; i += lanes) {
      const V16 thresholds = hn::PromoteTo(d, hn::LoadU(d8, tile.Thresholds.data() + at));
      const V16 pixelNoise = hn::LoadU(d, noise.Values.data() + ((noiseStart + i) & 255));
      StoreCodes16(task.Line.data() + i, LevelsAt16(task, i), pixelNoise, thresholds);
      at += step;
      if (at >= side) at -= side;
    }
    TPixelWalk walk{task, vector.OriginU + static_cast<uint32_t>(i) * vector.StepCos,
                    startV - static_cast<uint32_t>(i) * vector.StepSin,
                    static_cast<uint8_t>(task.NoiseStart + i)};
    for (; i < end; ++i) walk.Screen(i);
    first = alongX ? 0 : 0xFFFF;
  }
}

// Two pixels a gather: the word at a pixel's matrix cell also holds the cells that the next pixel
// may step to, one along and one back (see TNeighbourWords), and how far each axis moved picks one.
// A vector in which a position's high half wraps round 65536 on a side that does not divide it
// is screened pixel by pixel instead.
void ScreenGathered16(const TLineTask& task, const TRepeatedNoise16& noise, uint32_t startV,
                      const uint32_t* words) {
  const D16 d;
  const DU32 du;
  const size_t lanes = hn::Lanes(d);
  const size_t width = task.Line.size();
  const TDitherScreen& screen = task.CurrentScreen;
  const TScreenVector& vector = task.ScreenPosition;
  const TReducer reduceX(screen.ScreenWidth);
  const TReducer reduceY(screen.ScreenHeight);
  const bool wrapsExactly = reduceX.PowerOfTwo && reduceY.PowerOfTwo;
  const int noiseStart = task.NoiseStart + 1;
  const VU32 stepCos = hn::Set(du, vector.StepCos);
  const VU32 stepSin = hn::Set(du, vector.StepSin);
  // The even pixels of a vector, 2 k in lane k.
  const VU32 odd = hn::Add(hn::ShiftLeft<1>(hn::Iota(du, 0)), hn::Set(du, 1));
  VU32 u = hn::Add(hn::Set(du, vector.OriginU), hn::Mul(odd, stepCos));
  VU32 v = hn::Sub(hn::Set(du, startV), hn::Mul(odd, stepSin));
  const VU32 stepU = hn::Set(du, static_cast<uint32_t>(lanes) * vector.StepCos);
  const VU32 stepV = hn::Set(du, static_cast<uint32_t>(lanes) * vector.StepSin);
  const VU32 byteMask = hn::Set(du, 0xFF);
  const VU32 one = hn::Set(du, 1);

  size_t i = 0;
  for (; i + lanes <= width; i += lanes) {
    const VU32 nextU = hn::Add(u, stepCos);
    const VU32 nextV = hn::Sub(v, stepSin);
    if (!wrapsExactly && !hn::AllFalse(du, hn::Or(hn::Lt(nextU, u), hn::Gt(nextV, v)))) {
      TPixelWalk walk{task, vector.OriginU + static_cast<uint32_t>(i) * vector.StepCos,
                      startV - static_cast<uint32_t>(i) * vector.StepSin,
                      static_cast<uint8_t>(task.NoiseStart + i)};
      for (size_t j = i; j < i + lanes; ++j) walk.Screen(j);
    } else {
      const VU32 highU = hn::ShiftRight<16>(u);
      const VU32 highV = hn::ShiftRight<16>(v);
      const VU32 alongX = hn::And(hn::Sub(hn::ShiftRight<16>(nextU), highU), one);
      const VU32 backY = hn::And(hn::Sub(highV, hn::ShiftRight<16>(nextV)), one);
      const VU32 index = hn::Add(hn::ShiftLeft<8>(reduceX(highU)), reduceY(highV));
      const VU32 word = hn::GatherIndex(du, words, hn::BitCast(D32(), index));
      const VU32 shift = hn::Or(hn::ShiftLeft<3>(alongX), hn::ShiftLeft<4>(backY));
      const VU32 pair = hn::Or(hn::And(word, byteMask),
                               hn::ShiftLeft<16>(hn::And(hn::Shr(word, shift), byteMask)));
      const V16 pixelNoise = hn::LoadU(d, noise.Values.data() + ((noiseStart + i) & 255));
      StoreCodes16(task.Line.data() + i, LevelsAt16(task, i), pixelNoise, hn::BitCast(d, pair));
    }
    u = hn::Add(u, stepU);
    v = hn::Sub(v, stepV);
  }
  TPixelWalk rest{task, vector.OriginU + static_cast<uint32_t>(i) * vector.StepCos,
                  startV - static_cast<uint32_t>(i) * vector.StepSin,
                  static_cast<uint8_t>(task.NoiseStart + i)};
  for (; i < width; ++i) rest.Screen(i);
}

// Answers false, having done nothing, when the line does not suit 16-bit lanes.
bool ScreenLine16(const TLineTask& task, const TRepeatedNoise16& noise, const uint32_t*& words,
                  const TDitherScreen*& wordsFrom) {
  const size_t width = task.Line.size();
  if (!noise.Fits || task.SourceLevels.size() != width) return false;
  const TScreenVector& vector = task.ScreenPosition;
  const uint32_t startV = vector.OriginV + static_cast<uint32_t>(width) * vector.StepSin;
  const bool alongX = vector.StepCos == 65536 && vector.StepSin == 0;
  const bool alongY = vector.StepCos == 0 && vector.StepSin == 65536;
  if (alongX || alongY) {
    ScreenTiled16(task, noise, alongX, startV);
  } else {
    // The next pixel's cell is within one step along each axis.
    if (vector.StepCos > 65536 || vector.StepSin > 65536) return false;
    if (wordsFrom != &task.CurrentScreen) {
      words = NeighbourWordsOf(task.CurrentScreen);
      wordsFrom = &task.CurrentScreen;
    }
    ScreenGathered16(task, noise, startV, words);
  }
  return true;
}
#else
bool ScreenLine16(const TLineTask&, const TRepeatedNoise16&, const uint32_t*&,
                  const TDitherScreen*&) {
  return false;
}
#endif

void ScreenLines(std::span<const TLineTask> tasks) {
  std::optional<TRepeatedNoise> noise;
  std::optional<TRepeatedNoise16> noise16;
  const TNoiseTable* noiseFrom = nullptr;
  const TNoiseTable* noise16From = nullptr;
  const TLevels* packedFrom = nullptr;
  TPackedLevels packed;
  const uint32_t* words = nullptr;
  const TDitherScreen* wordsFrom = nullptr;
  for (const TLineTask& task : tasks) {
    if (!task.SourceLevels.empty()) {
      if (&task.NoiseTable != noise16From) {
        noise16.emplace(task.NoiseTable);
        noise16From = &task.NoiseTable;
      }
      if (ScreenLine16(task, *noise16, words, wordsFrom)) continue;
    }
    if (&task.ActiveLevels != packedFrom) {
      packedFrom = PackWords(task.ActiveLevels, packed) ? &task.ActiveLevels : nullptr;
    }
    if (!packedFrom) {
      ScreenDitherRow(task);
      continue;
    }
    if (&task.NoiseTable != noiseFrom) {
      noise.emplace(task.NoiseTable);
      noiseFrom = &task.NoiseTable;
    }
    ScreenLine(task, packed, *noise);
  }
}

void LookUp(std::span<const uint8_t> source, const TByteLevels& packed,
            std::span<uint16_t> levels) {
  const D32 d;
  const D8 d8;
  const hn::Rebind<uint16_t, D32> d16;
  const size_t lanes = hn::Lanes(d);
  alignas(64) std::array<int32_t, 256> words;
  std::ranges::copy(packed, words.begin());
  size_t i = 0;
  for (; i + lanes <= source.size(); i += lanes) {
    const V32 pixels = hn::PromoteTo(d, hn::LoadU(d8, source.data() + i));
    hn::StoreU(hn::DemoteTo(d16, hn::GatherIndex(d, words.data(), pixels)), d16, levels.data() + i);
  }
  for (; i < source.size(); ++i) levels[i] = packed[source[i]];
}

}  // namespace pomvex::screen_lines::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex {
namespace screen_lines {
HWY_EXPORT(ScreenLines);
HWY_EXPORT(LookUp);
}  // namespace screen_lines

void ScreenDitherLines(std::span<const TLineTask> tasks) {
  HWY_DYNAMIC_DISPATCH(screen_lines::ScreenLines)(tasks);
}

bool PackLevels(const TLevels& levels, std::array<uint16_t, 256>& packed) {
  for (int p = 0; p < 256; ++p) {
    const int32_t value = levels.Values[p];
    const int32_t code = levels.Codes[p];
    if (value < 0 || value > 255 || code < 0 || code > 127) return false;
    packed[p] = static_cast<uint16_t>(value | code << 8 |
                                      (p > screen_lines::kLightestScreened ? 0x8000 : 0));
  }
  return true;
}

void LookUpLevels(std::span<const uint8_t> source, const std::array<uint16_t, 256>& packed,
                  std::span<uint16_t> levels) {
  HWY_DYNAMIC_DISPATCH(screen_lines::LookUp)(source, packed, levels);
}

}  // namespace pomvex
#endif
