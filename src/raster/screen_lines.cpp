// ScreenDitherRow, several pixels at a time, in 16-bit lanes that hold a pixel's levels (looked up
// for the whole line first), its noise and its threshold. A line whose screen runs along one of
// its axes (the angles 0 and 90) reads its thresholds from a tile of the matrix that follows the
// line. Any other line reads them from the screen laid out in strips that follow the line's main
// axis, sixteen pixels from a few strips, one byte shuffle a strip, and keeps them, so that another
// line of the row that takes the same path through the same screen (inks at the same angle) reads
// them back. Levels and thresholds stay exact: the same sums and compares as the plain routine,
// only done side by side. Lines whose levels or noise do not fit 16 bits, whose steps are longer
// than a cell, or whose sixteen pixels cross more than sixteen strips, take the plain routine.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "raster/line_kernels.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "raster/screen_lines.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#ifndef POMVEX_SCREEN_LINES_ONCE
#define POMVEX_SCREEN_LINES_ONCE
namespace pomvex::screen_lines {

// Wider than any vector of 16-bit lanes.
inline constexpr int kMaxLanes = 64;
inline constexpr int kLightestScreened = 253;
// The levels of pixels too light to be screened: code 1 and a value that exceeds every threshold
// by more than the largest noise.
inline constexpr int kMaxNoise = 255;
inline constexpr uint16_t kUnscreenedLevels = 511 | 1 << 9;

// The noise table twice over, so that a vector reads from any start in one piece; in 16-bit lanes.
// It fits when it lies within the bounds that the levels of the lightest pixels need (see
// PackLevels).
struct TRepeatedNoise {
  alignas(64) std::array<int16_t, 256 + kMaxLanes> Values{};
  bool Fits = true;
  explicit TRepeatedNoise(const TNoiseTable& table) {
    for (size_t i = 0; i < Values.size(); ++i) {
      const int32_t value = table[i % 256];
      Fits = Fits && value >= -kMaxNoise && value <= kMaxNoise;
      Values[i] = static_cast<int16_t>(value);
    }
  }
};

// (high half of `position`) mod `side`, with the plain routine's 16-bit wrap.
inline int ReducedIndex(uint32_t position, int side) {
  return static_cast<int>((position >> 16) % side);
}

// What the vectors of a line read and write, as plain pointers that a kernel keeps in registers
// (its stores of bytes could change anything that it reads through a reference).
struct TLineInputs {
  uint8_t* Line;
  const uint16_t* Levels;  // as PackLevels gives them
  const int16_t* Noise;    // a TRepeatedNoise
  int NoiseStart;          // where in it the noise of pixel 0 is
};

// Pixels one by one, exactly as the plain routine screens them; for the ends of lines.
struct TPixelWalk {
  const TLineTask& Task;
  uint32_t U, V;
  uint8_t NoiseIndex;

  // The walk as it stands before pixel i of a line whose V at pixel 0, before its step, is
  // `startV`.
  TPixelWalk(const TLineTask& task, uint32_t startV, size_t i)
      : Task(task),
        U(task.ScreenPosition.OriginU + static_cast<uint32_t>(i) * task.ScreenPosition.StepCos),
        V(startV - static_cast<uint32_t>(i) * task.ScreenPosition.StepSin),
        NoiseIndex(static_cast<uint8_t>(task.NoiseStart + i)) {}

  // The threshold of the next pixel.
  uint8_t Threshold() {
    const TDitherScreen& screen = Task.CurrentScreen;
    U += Task.ScreenPosition.StepCos;
    V -= Task.ScreenPosition.StepSin;
    return screen
        .Thresholds[ReducedIndex(U, screen.ScreenWidth)][ReducedIndex(V, screen.ScreenHeight)];
  }

  // Screens pixel i, the next one.
  void Screen(size_t i) { ScreenAt(i, Threshold()); }

  // Screens pixel i, the next one, against a threshold already read.
  void ScreenAt(size_t i, int threshold) {
    const int pixel = Task.Source[i];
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

// Where a line goes through its screen, which with the screen decides every threshold it reads.
struct TPath {
  uint32_t OriginU = 0;
  uint32_t StartV = 0;  // V at pixel 0 before its step
  uint32_t StepCos = 0;
  uint32_t StepSin = 0;
  size_t Width = 0;
  bool operator==(const TPath&) const = default;
};

// Sixteen pixels, the most over which a step of at most one cell a pixel along the line's main
// axis stays within the sixteen bytes that one byte shuffle picks from.
inline constexpr int kGroup = 16;

// A screen laid out in strips for lines whose main axis is the first matrix index (`AlongX`) or
// the second, run backwards; strip q holds, at byte p, the cell at p along the main axis and q
// across it. Across is the other index (the second run backwards, or the first), or, on a
// `Diagonal` screen of equal sides, the sum of both indices, which barely moves on lines near 45
// degrees. Both sides are repeated for kGroup - 1 more, so that any sixteen bytes from any cell
// and the strips that follow it lie in one piece.
struct TStripWay {
  bool AlongX;
  bool Diagonal;
  int Index() const { return int{AlongX} * 2 + int{Diagonal}; }
};

struct TStrips {
  int Length = 0;  // cells along a strip before it repeats
  int Count = 0;   // strips before they repeat
  size_t Stride = 0;
  std::vector<uint8_t> Bytes;

  TStrips(const TDitherScreen& screen, TStripWay way) {
    const int width = screen.ScreenWidth;
    const int height = screen.ScreenHeight;
    Length = way.AlongX ? width : height;
    Count = way.AlongX == way.Diagonal ? width : height;
    Stride = size_t(Length) + kGroup - 1;
    Bytes.resize(Stride * (size_t(Count) + kGroup - 1));
    const auto reduce = [](int index, int side) { return (index % side + side) % side; };
    for (int q = 0; q < Count + kGroup - 1; ++q) {
      for (int p = 0; p < Length + kGroup - 1; ++p) {
        int x, y;
        if (way.AlongX) {
          x = p;
          y = way.Diagonal ? q - p : -q;
        } else {
          x = way.Diagonal ? q + p : q;
          y = -p;
        }
        Bytes[size_t(q) * Stride + p] = screen.Thresholds[reduce(x, width)][reduce(y, height)];
      }
    }
  }
};

// x mod side for x below 65536 and side 1..256: a quotient from a rounded-up reciprocal is exact
// or one too large, which the compare puts right.
struct TReducer {
  int Side;
  uint32_t Reciprocal;  // ceil(65536 / side)
  bool PowerOfTwo;

  explicit TReducer(int side)
      : Side(side),
        Reciprocal((65536 + static_cast<uint32_t>(side) - 1) / static_cast<uint32_t>(side)),
        PowerOfTwo((side & (side - 1)) == 0) {}

  int operator()(uint32_t x) const {
    const int rest = static_cast<int>(x) - static_cast<int>((x * Reciprocal) >> 16) * Side;
    return rest < 0 ? rest + Side : rest;
  }
};

// How the pixels of a group move from the cell of its first pixel, for one line. Pixel k of a
// group goes dx = QX[k] or one more cells along the first axis, the more when the position's low
// half at the group's start exceeds CarryX[k]; and dy = QY[k] or one more back along the second,
// the more when that low half is below CarryY[k] (both compared as signed after flipping the sign
// bit, since the vectors compare only signed). Its strip byte lies `along` = dx or dy further on,
// in the strip `across` further on. The byte shuffle takes along + 16 (across - MinAcross), which
// is Base[k] + AddX (when dx has the one more) + AddY (likewise dy).
struct TStripSteps {
  TStripWay Way;
  int MinAcross = 0;
  int Strips = 0;  // strips that a group reads, 1..16
  alignas(64) std::array<int16_t, kGroup> Base{};
  alignas(64) std::array<int16_t, kGroup> CarryX{};
  alignas(64) std::array<int16_t, kGroup> CarryY{};
  int16_t AddX = 0;
  int16_t AddY = 0;

  // Steps at most one cell long, the longer one along the main axis.
  TStripSteps(TStripWay way, uint32_t stepCos, uint32_t stepSin) : Way(way) {
    // across = acrossX dx + acrossY dy and along = alongX dx + alongY dy.
    const int alongX = way.AlongX ? 1 : 0;
    const int alongY = 1 - alongX;
    const int acrossX = way.Diagonal || !way.AlongX ? 1 : 0;
    const int acrossY = way.Diagonal ? -1 : way.AlongX ? 1 : 0;
    int maxAcross = 0;
    for (int k = 0; k < kGroup; ++k) {
      const uint32_t x = static_cast<uint32_t>(k) * stepCos;
      const uint32_t y = static_cast<uint32_t>(k) * stepSin;
      const int qx = static_cast<int>(x >> 16);
      const int qy = static_cast<int>(y >> 16);
      for (const int carryX : {0, int{(x & 0xFFFF) != 0}}) {
        for (const int carryY : {0, int{(y & 0xFFFF) != 0}}) {
          const int across = acrossX * (qx + carryX) + acrossY * (qy + carryY);
          MinAcross = std::min(MinAcross, across);
          maxAcross = std::max(maxAcross, across);
        }
      }
    }
    Strips = maxAcross - MinAcross + 1;
    for (int k = 0; k < kGroup; ++k) {
      const uint32_t x = static_cast<uint32_t>(k) * stepCos;
      const uint32_t y = static_cast<uint32_t>(k) * stepSin;
      const int qx = static_cast<int>(x >> 16);
      const int qy = static_cast<int>(y >> 16);
      Base[k] = static_cast<int16_t>((alongX + 16 * acrossX) * qx + (alongY + 16 * acrossY) * qy -
                                     16 * MinAcross);
      CarryX[k] = static_cast<int16_t>((65535 - (x & 0xFFFF)) ^ 0x8000);
      CarryY[k] = static_cast<int16_t>((y & 0xFFFF) ^ 0x8000);
    }
    AddX = static_cast<int16_t>(alongX + 16 * acrossX);
    AddY = static_cast<int16_t>(alongY + 16 * acrossY);
  }
};

// A screen's strips, made when a line first needs them, and the thresholds of the last few lines
// read from it.
class TScreenStrips {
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
    for (int x = 0; x < Width; ++x) {
      std::memcpy(&Cells[size_t(x) * Height], screen.Thresholds[x], Height);
    }
    for (auto& strips : Ways) strips.reset();
    for (TKeptLine& line : Kept) line = {};
  }

  const TStrips& Strips(const TDitherScreen& screen, TStripWay way) {
    std::optional<TStrips>& strips = Ways[way.Index()];
    if (!strips) strips.emplace(screen, way);
    return *strips;
  }

  // The thresholds of a line that took `path`, or null.
  const uint8_t* Thresholds(const TPath& path) const {
    for (const TKeptLine& line : Kept) {
      if (line.Valid && line.Path == path) return line.Thresholds.data();
    }
    return nullptr;
  }

  // Room for the thresholds of a line that takes `path`, to be filled at once, in place of the
  // line kept longest.
  uint8_t* Keep(const TPath& path) {
    TKeptLine& line = Kept[NextKept++ % Kept.size()];
    line.Valid = true;
    line.Path = path;
    line.Thresholds.resize(path.Width);
    return line.Thresholds.data();
  }

 private:
  struct TKeptLine {
    bool Valid = false;
    TPath Path;
    std::vector<uint8_t> Thresholds;
  };

  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Cells;  // the screen's cells that the strips are made from
  std::array<std::optional<TStrips>, 4> Ways;
  std::array<TKeptLine, kMaxChannels> Kept;
  size_t NextKept = 0;
};

// The strips of the screens met lately, one for each ink at most; a screen is known by its cells,
// whatever its address.
inline TScreenStrips& ScreenStripsOf(const TDitherScreen& screen) {
  static std::array<TScreenStrips, kMaxChannels> known;
  static size_t next = 0;
  for (TScreenStrips& strips : known) {
    if (strips.IsFor(screen)) return strips;
  }
  TScreenStrips& strips = known[next++ % known.size()];
  strips.Make(screen);
  return strips;
}

}  // namespace pomvex::screen_lines
#endif

HWY_BEFORE_NAMESPACE();
namespace pomvex::screen_lines::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
using D16 = hn::ScalableTag<int16_t>;
using DU16 = hn::RebindToUnsigned<D16>;
using D8W = hn::Rebind<uint8_t, D16>;
using V16 = hn::Vec<D16>;

// The codes of the vector of pixels from i on, in 16-bit lanes. A pixel too light to be screened
// has code 1 and a value that with any noise that fits exceeds every threshold, so that it takes
// code 0.
HWY_INLINE V16 CodesOfVector(TLineInputs line, size_t i, V16 thresholds) {
  const D16 d;
  const DU16 du;
  const auto levels = hn::LoadU(du, line.Levels + i);
  const V16 noise = hn::LoadU(d, line.Noise + ((line.NoiseStart + i) & 255));
  const V16 values = hn::BitCast(d, hn::And(levels, hn::Set(du, 0x1FF)));
  const V16 codes = hn::BitCast(d, hn::ShiftRight<9>(levels));
  const auto dot = hn::Gt(hn::Add(values, noise), thresholds);
  // A true lane is all ones, -1: the smaller code.
  return hn::Add(codes, hn::VecFromMask(d, dot));
}

HWY_INLINE void ScreenVector(TLineInputs line, size_t i, V16 thresholds) {
  const DU16 du;
  const auto codes = hn::BitCast(du, CodesOfVector(line, i, thresholds));
  hn::StoreU(hn::TruncateTo(D8W(), codes), D8W(), line.Line + i);
}

void ScreenTiled(const TLineTask& task, TLineInputs line, bool alongX, uint32_t startV) {
  const D16 d;
  const D8W d8;
  const size_t lanes = hn::Lanes(d);
  const size_t width = task.Line.size();
  const TDitherScreen& screen = task.CurrentScreen;
  const TScreenVector vector = task.ScreenPosition;
  const TTile tile(screen, alongX,
                   alongX ? ReducedIndex(startV, screen.ScreenHeight)
                          : ReducedIndex(vector.OriginU, screen.ScreenWidth));
  const int side = tile.Side;
  const int step = static_cast<int>(lanes % side);
  // The high half of the position along the tile at pixel 0.
  uint32_t first = (alongX ? (vector.OriginU >> 16) + 1 : (startV >> 16) - 1) & 0xFFFF;

  size_t i = 0;
  while (i < width) {
    // A stretch over which that half does not wrap round 65536.
    const size_t end = std::min<size_t>(width, i + (alongX ? 65536 - first : first + 1));
    const int across = static_cast<int>(first % side);
    int at = alongX ? across : side - 1 - across;
    for (; i + lanes <= end; i += lanes) {
      ScreenVector(line, i, hn::PromoteTo(d, hn::LoadU(d8, tile.Thresholds.data() + at)));
      at += step;
      if (at >= side) at -= side;
    }
    TPixelWalk walk(task, startV, i);
    for (; i < end; ++i) walk.Screen(i);
    first = alongX ? 0 : 0xFFFF;
  }
}

// With the thresholds of every pixel at hand.
void ScreenKept(const TLineTask& task, TLineInputs line, uint32_t startV,
                const uint8_t* thresholds) {
  const D16 d;
  const size_t lanes = hn::Lanes(d);
  const size_t width = task.Line.size();
  size_t i = 0;
  for (; i + lanes <= width; i += lanes) {
    ScreenVector(line, i, hn::PromoteTo(d, hn::LoadU(D8W(), thresholds + i)));
  }
  TPixelWalk rest(task, startV, i);
  for (; i < width; ++i) rest.ScreenAt(i, thresholds[i]);
}

// The picks of the pixels of a group from `first` on, in 16-bit lanes (see TStripSteps), from the
// low halves of its first position with their sign bits flipped.
template <class D>
HWY_INLINE hn::Vec<D> GroupPicks(D d, const TStripSteps& steps, uint32_t lowU, uint32_t lowV,
                                 size_t first) {
  const auto x = hn::Set(d, static_cast<int16_t>(lowU));
  const auto y = hn::Set(d, static_cast<int16_t>(lowV));
  const auto moreX = hn::Gt(x, hn::Load(d, steps.CarryX.data() + first));
  const auto moreY = hn::Lt(y, hn::Load(d, steps.CarryY.data() + first));
  auto picks = hn::Load(d, steps.Base.data() + first);
  picks = hn::Add(picks, hn::IfThenElseZero(moreX, hn::Set(d, steps.AddX)));
  return hn::Add(picks, hn::IfThenElseZero(moreY, hn::Set(d, steps.AddY)));
}

// Vectors of 256 bits or more take two groups at once, one in each half.
#if HWY_TARGET <= HWY_AVX2
inline constexpr size_t kGroupsAtOnce = 2;
#else
inline constexpr size_t kGroupsAtOnce = 1;
#endif
inline constexpr size_t kAtOnce = kGroup * kGroupsAtOnce;
using DGroups = hn::FixedTag<uint8_t, kAtOnce>;
using VGroups = hn::Vec<DGroups>;

// The picks of the groups that start at these low halves, one byte a pixel.
HWY_INLINE VGroups PicksOfGroups(const TStripSteps& steps, const uint32_t* lowU,
                                 const uint32_t* lowV) {
  constexpr size_t kHalf = kAtOnce / 2;
  const hn::FixedTag<int16_t, kHalf> d;
  const auto half = [&](size_t h) {
    const size_t group = h * kHalf / kGroup;
    return hn::BitCast(DGroups(),
                       GroupPicks(d, steps, lowU[group], lowV[group], h * kHalf % kGroup));
  };
  return hn::ConcatEven(DGroups(), half(1), half(0));
}

// Sixteen bytes from each group's start in the strips, `offset` further on.
HWY_INLINE VGroups LoadGroups(const uint8_t* const* from, size_t offset) {
  const hn::Full128<uint8_t> d;
#if HWY_TARGET <= HWY_AVX2
  return hn::Combine(DGroups(), hn::LoadU(d, from[1] + offset), hn::LoadU(d, from[0] + offset));
#else
  return hn::LoadU(d, from[0] + offset);
#endif
}

// The codes of the pixels of the groups from i on.
HWY_INLINE void ScreenGroups(TLineInputs line, size_t i, VGroups thresholds) {
  const D16 d16;
#if HWY_TARGET <= HWY_AVX3
  ScreenVector(line, i, hn::PromoteTo(d16, thresholds));
#else
  const hn::Half<DGroups> half;
  const V16 first = CodesOfVector(line, i, hn::PromoteTo(d16, hn::LowerHalf(half, thresholds)));
  const V16 second =
      CodesOfVector(line, i + kAtOnce / 2, hn::PromoteTo(d16, hn::UpperHalf(half, thresholds)));
  const DGroups d8;
  hn::StoreU(hn::ConcatEven(d8, hn::BitCast(d8, second), hn::BitCast(d8, first)), d8,
             line.Line + i);
#endif
}

// x mod side in 32-bit lanes, x below 65536 (see TReducer).
template <class D>
HWY_INLINE hn::Vec<D> Reduced(D d, const TReducer& reducer, hn::Vec<D> x) {
  const hn::RebindToSigned<D> di;
  if (reducer.PowerOfTwo) return hn::And(x, hn::Set(d, static_cast<uint32_t>(reducer.Side - 1)));
  const auto quotient = hn::ShiftRight<16>(hn::Mul(x, hn::Set(d, reducer.Reciprocal)));
  const auto side = hn::Set(d, static_cast<uint32_t>(reducer.Side));
  const auto rest = hn::BitCast(di, hn::Sub(x, hn::Mul(quotient, side)));
  return hn::BitCast(
      d, hn::IfThenElse(hn::Lt(rest, hn::Zero(di)), hn::Add(rest, hn::BitCast(di, side)), rest));
}

// Where the groups of a line start in the strips: the offset of the first byte that each reads,
// or kWraps for a group in which a position's high half wraps round 65536 on a side that does not
// divide it; and the low halves of its first position, with their sign bits flipped.
struct TGroupStarts {
  static constexpr uint32_t kWraps = ~uint32_t{0};
  std::vector<uint32_t> Offsets, LowU, LowV;
};

// The starts of all the groups of a line, a vector of groups at a time, before the line is
// screened, so that their stores are long done when the screening reads them.
void FindGroupStarts(const TLineTask& task, uint32_t startV, const TStrips& layout,
                     const TStripSteps& steps, TGroupStarts& starts) {
  const hn::CappedTag<uint32_t, 8> du;
  const hn::RebindToSigned<decltype(du)> di;
  const size_t lanes = hn::Lanes(du);
  const size_t groups = task.Line.size() / kGroup;
  const size_t padded = (groups + lanes - 1) / lanes * lanes;
  starts.Offsets.resize(padded);
  starts.LowU.resize(padded);
  starts.LowV.resize(padded);
  const TDitherScreen& screen = task.CurrentScreen;
  const TScreenVector vector = task.ScreenPosition;
  const TReducer reduceX(screen.ScreenWidth);
  const TReducer reduceY(screen.ScreenHeight);
  const TStripWay way = steps.Way;
  const auto height = hn::Set(du, static_cast<uint32_t>(screen.ScreenHeight));
  const auto count = hn::Set(du, static_cast<uint32_t>(layout.Count));
  const auto stride = hn::Set(du, static_cast<uint32_t>(layout.Stride));
  const auto minAcross = hn::Set(
      du, static_cast<uint32_t>((steps.MinAcross % layout.Count + layout.Count) % layout.Count));
  const auto signs = hn::Set(du, 0x8000);
  const auto lows = hn::Set(du, 0xFFFF);
  // A side that divides 65536 wraps with the high half.
  const auto lastX = hn::Set(di, reduceX.PowerOfTwo ? 65535 : 65536 - kGroup);
  const auto firstY = hn::Set(di, reduceY.PowerOfTwo ? 0 : kGroup - 1);

  // The first pixel of each group, after its step.
  const auto group = hn::Iota(du, 0);
  auto u = hn::Add(hn::Set(du, vector.OriginU + vector.StepCos),
                   hn::Mul(group, hn::Set(du, kGroup * vector.StepCos)));
  auto v = hn::Sub(hn::Set(du, startV - vector.StepSin),
                   hn::Mul(group, hn::Set(du, kGroup * vector.StepSin)));
  const auto stepU = hn::Set(du, static_cast<uint32_t>(lanes * kGroup) * vector.StepCos);
  const auto stepV = hn::Set(du, static_cast<uint32_t>(lanes * kGroup) * vector.StepSin);
  for (size_t g = 0; g < padded; g += lanes) {
    const auto x = hn::ShiftRight<16>(u);
    const auto y = hn::ShiftRight<16>(v);
    const auto wraps = hn::RebindMask(
        du, hn::Or(hn::Gt(hn::BitCast(di, x), lastX), hn::Lt(hn::BitCast(di, y), firstY)));
    const auto cellX = Reduced(du, reduceX, x);
    const auto cellY = Reduced(du, reduceY, y);
    const auto up = hn::Sub(height, cellY);
    const auto backY = hn::IfThenZeroElse(hn::Eq(up, height), up);
    const auto along = way.AlongX ? cellX : backY;
    auto across = way.Diagonal ? hn::Add(cellX, cellY) : way.AlongX ? backY : cellX;
    across = hn::Add(across, minAcross);  // below three times the count
    across = hn::Min(across, hn::Sub(across, count));
    across = hn::Min(across, hn::Sub(across, count));
    const auto offset = hn::Add(hn::Mul(across, stride), along);
    hn::StoreU(hn::IfThenElse(wraps, hn::Set(du, TGroupStarts::kWraps), offset), du,
               starts.Offsets.data() + g);
    hn::StoreU(hn::Xor(hn::And(u, lows), signs), du, starts.LowU.data() + g);
    hn::StoreU(hn::Xor(hn::And(v, lows), signs), du, starts.LowV.data() + g);
    u = hn::Add(u, stepU);
    v = hn::Sub(v, stepV);
  }
}

// A line whose path runs at an angle through its screen, `strips` strips a group, a group of pixels
// at a time: the group's first pixel gives the cell where it starts in the strips, and the low
// halves of its position decide how far each further pixel lies from there (see TStripSteps). Each
// strip that the group crosses gives its pixels their thresholds by one byte shuffle; the pixels of
// other strips get 0 from it. Groups that wrap (see TGroupStarts) are screened pixel by pixel, as
// are the last few pixels. Every threshold read goes to `kept`.
template <int strips>
void ScreenAlongStrips(const TLineTask& task, TLineInputs line, uint32_t startV,
                       const TStrips& layout, const TStripSteps& steps, const TGroupStarts& starts,
                       uint8_t* kept) {
  const DGroups d8;
  const size_t width = task.Line.size();
  const size_t stride = layout.Stride;
  const uint8_t* const cells = layout.Bytes.data();
  const uint32_t* const offsets = starts.Offsets.data();
  const uint32_t* const lowU = starts.LowU.data();
  const uint32_t* const lowV = starts.LowV.data();
  size_t i = 0;
  for (size_t g = 0; i + kAtOnce <= width; i += kAtOnce, g += kGroupsAtOnce) {
    const uint8_t* from[kGroupsAtOnce];
    bool wraps = false;
    for (size_t h = 0; h < kGroupsAtOnce; ++h) {
      wraps = wraps || offsets[g + h] == TGroupStarts::kWraps;
      from[h] = cells + offsets[g + h];
    }
    if (wraps) {
      TPixelWalk walk(task, startV, i);
      for (size_t j = i; j < i + kAtOnce; ++j) {
        kept[j] = walk.Threshold();
        walk.ScreenAt(j, kept[j]);
      }
      continue;
    }
    VGroups pick = PicksOfGroups(steps, lowU + g, lowV + g);
    VGroups thresholds = hn::Zero(d8);
    for (int s = 0; s < strips; ++s) {
      const VGroups chosen = hn::SaturatedAdd(pick, hn::Set(d8, 0x70));
      const VGroups strip = LoadGroups(from, size_t(s) * stride);
      thresholds = hn::Or(thresholds, hn::TableLookupBytesOr0(strip, chosen));
      pick = hn::Sub(pick, hn::Set(d8, 16));
    }
    hn::StoreU(thresholds, d8, kept + i);
    ScreenGroups(line, i, thresholds);
  }
  TPixelWalk rest(task, startV, i);
  for (; i < width; ++i) {
    kept[i] = rest.Threshold();
    rest.ScreenAt(i, kept[i]);
  }
}

using TStripsRoutine = void (*)(const TLineTask&, TLineInputs, uint32_t, const TStrips&,
                                const TStripSteps&, const TGroupStarts&, uint8_t*);

template <size_t... strips>
constexpr std::array<TStripsRoutine, sizeof...(strips)> StripsRoutines(
    std::index_sequence<strips...>) {
  return {&ScreenAlongStrips<int{strips} + 1>...};
}

// Answers false, having done nothing, when the line does not suit these kernels.
bool ScreenLine(const TLineTask& task, const uint16_t* levels, const TRepeatedNoise& noise,
                TScreenStrips*& strips, const TDitherScreen*& stripsFrom, TGroupStarts& starts) {
  if (!noise.Fits) return false;
  const TLineInputs line{task.Line.data(), levels, noise.Values.data(), task.NoiseStart + 1};
  const size_t width = task.Line.size();
  const TScreenVector& vector = task.ScreenPosition;
  const uint32_t startV = vector.OriginV + static_cast<uint32_t>(width) * vector.StepSin;
  const bool alongX = vector.StepCos == 65536 && vector.StepSin == 0;
  const bool alongY = vector.StepCos == 0 && vector.StepSin == 65536;
  if (alongX || alongY) {
    ScreenTiled(task, line, alongX, startV);
    return true;
  }
  // The next pixel's cell is within one step along each axis.
  if (vector.StepCos > 65536 || vector.StepSin > 65536) return false;
  if (stripsFrom != &task.CurrentScreen) {
    strips = &ScreenStripsOf(task.CurrentScreen);
    stripsFrom = &task.CurrentScreen;
  }
  const TPath path{vector.OriginU, startV, vector.StepCos, vector.StepSin, width};
  const uint8_t* thresholds = strips->Thresholds(path);
  if (!thresholds) {
    // Along the axis that the line follows more closely, and diagonally when that crosses fewer
    // strips.
    const bool mainX = vector.StepCos >= vector.StepSin;
    std::optional<TStripSteps> steps;
    steps.emplace(TStripWay{mainX, false}, vector.StepCos, vector.StepSin);
    if (task.CurrentScreen.ScreenWidth == task.CurrentScreen.ScreenHeight) {
      const TStripSteps diagonal(TStripWay{mainX, true}, vector.StepCos, vector.StepSin);
      if (diagonal.Strips < steps->Strips) steps = diagonal;
    }
    if (steps->Strips > kGroup) return false;
    static constexpr auto kRoutines = StripsRoutines(std::make_index_sequence<kGroup>());
    const TStrips& layout = strips->Strips(task.CurrentScreen, steps->Way);
    FindGroupStarts(task, startV, layout, *steps, starts);
    kRoutines[steps->Strips - 1](task, line, startV, layout, *steps, starts, strips->Keep(path));
  } else {
    ScreenKept(task, line, startV, thresholds);
  }
  return true;
}

void ScreenLines(std::span<const TLineTask> tasks) {
  std::optional<TRepeatedNoise> noise;
  const TNoiseTable* noiseFrom = nullptr;
  std::array<uint16_t, 256> packed;
  const TLevels* packedFrom = nullptr;
  bool packable = false;
  std::vector<uint16_t> looked;
  TScreenStrips* strips = nullptr;
  const TDitherScreen* stripsFrom = nullptr;
  TGroupStarts starts;
  for (const TLineTask& task : tasks) {
    if (&task.NoiseTable != noiseFrom) {
      noise.emplace(task.NoiseTable);
      noiseFrom = &task.NoiseTable;
    }
    const uint16_t* levels = task.SourceLevels.data();
    if (task.SourceLevels.size() != task.Line.size()) {
      if (&task.ActiveLevels != packedFrom) {
        packable = PackLevels(task.ActiveLevels, packed);
        packedFrom = &task.ActiveLevels;
      }
      if (packable) {
        looked.resize(task.Line.size());
        LookUpLevels(task.Source, packed, looked);
      }
      levels = packable ? looked.data() : nullptr;
    }
    if (!levels || !ScreenLine(task, levels, *noise, strips, stripsFrom, starts))
      ScreenDitherRow(task);
  }
}
#else
void ScreenLines(std::span<const TLineTask> tasks) {
  for (const TLineTask& task : tasks) ScreenDitherRow(task);
}
#endif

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

bool PackLevels(const TLevels& levels, std::array<uint16_t, 256>& packed) {
  for (int p = 0; p < 256; ++p) {
    const int32_t value = levels.Values[p];
    const int32_t code = levels.Codes[p];
    if (value < 0 || value > 255 || code < 0 || code > 127) return false;
    packed[p] = p > screen_lines::kLightestScreened ? screen_lines::kUnscreenedLevels
                                                    : static_cast<uint16_t>(value | code << 9);
  }
  return true;
}

// Loads one by one, eight pixels from one read: on some processors they are faster than a gather.
void LookUpLevels(std::span<const uint8_t> source, const std::array<uint16_t, 256>& packed,
                  std::span<uint16_t> levels) {
  size_t i = 0;
  for (; i + 8 <= source.size(); i += 8) {
    uint64_t eight;
    std::memcpy(&eight, source.data() + i, sizeof(eight));
    for (size_t k = 0; k < 8; ++k) levels[i + k] = packed[eight >> (8 * k) & 0xFF];
  }
  for (; i < source.size(); ++i) levels[i] = packed[source[i]];
}

}  // namespace pomvex
#endif
