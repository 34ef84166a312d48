// ScreenDitherRow, several pixels at a time, in 16-bit lanes that hold a pixel's levels (looked up
// for the whole line first), its noise and its threshold. A line whose screen runs along one of
// its axes (the angles 0 and 90) reads its thresholds from a tile of the matrix that follows the
// line. Any other line gathers them, two pixels a gather, and keeps them, so that another line of
// the row that takes the same path through the same screen (inks at the same angle) reads them
// back instead of gathering again. Levels and thresholds stay exact: the same sums and compares as
// the plain routine, only done side by side. Lines whose levels or noise do not fit 16 bits, or
// whose steps are longer than a cell, take the plain routine.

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

  // Screens pixel i, the next one, and answers the threshold it read.
  uint8_t Screen(size_t i) {
    const TDitherScreen& screen = Task.CurrentScreen;
    U += Task.ScreenPosition.StepCos;
    V -= Task.ScreenPosition.StepSin;
    const uint8_t threshold =
        screen
            .Thresholds[ReducedIndex(U, screen.ScreenWidth)][ReducedIndex(V, screen.ScreenHeight)];
    ScreenAt(i, threshold);
    return threshold;
  }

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

// For each cell (x, y) of a screen, in byte k of the word at x * 256 + y, the cell one further
// along the first axis when bit 0 of k is set and one back along the second when bit 1 is, both
// wrapping round the screen's sides. Also the thresholds of the last few lines gathered from it.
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
    for (TKeptLine& line : Kept) line = {};
    KeptUnread = 0;
  }

  const uint32_t* data() const { return Words.data(); }

  // The thresholds of a line that took `path`, or null.
  const uint8_t* Thresholds(const TPath& path) {
    for (const TKeptLine& line : Kept) {
      if (line.Valid && line.Path == path) {
        KeptUnread = 0;
        return line.Thresholds.data();
      }
    }
    return nullptr;
  }

  // Room for the thresholds of a line that takes `path`, to be filled at once, in place of the
  // line kept longest; or null when lines of this screen have not been read back for long, in
  // which case only one line in kProbe is kept, to find out whether that changes.
  uint8_t* Keep(const TPath& path) {
    constexpr size_t kProbe = 64;
    if (++KeptUnread > kProbe && KeptUnread % kProbe != 0) return nullptr;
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
  std::vector<uint8_t> Cells;  // the screen's cells that the words were made from
  std::vector<uint32_t> Words;
  std::array<TKeptLine, kMaxChannels> Kept;
  size_t NextKept = 0;
  size_t KeptUnread = 0;  // lines gathered since one was last read back
};

// The words of the screens met lately, one for each ink at most; a screen is known by its cells,
// whatever its address.
inline TNeighbourWords& NeighbourWordsOf(const TDitherScreen& screen) {
  static std::array<TNeighbourWords, kMaxChannels> known;
  static size_t next = 0;
  for (TNeighbourWords& words : known) {
    if (words.IsFor(screen)) return words;
  }
  TNeighbourWords& words = known[next++ % known.size()];
  words.Make(screen);
  return words;
}

}  // namespace pomvex::screen_lines
#endif

HWY_BEFORE_NAMESPACE();
namespace pomvex::screen_lines::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D32 = hn::ScalableTag<int32_t>;
using DU32 = hn::RebindToUnsigned<D32>;
using V32 = hn::Vec<D32>;
using VU32 = hn::Vec<DU32>;

#if HWY_TARGET != HWY_SCALAR
using D16 = hn::ScalableTag<int16_t>;
using DU16 = hn::RebindToUnsigned<D16>;
using D8W = hn::Rebind<uint8_t, D16>;
using V16 = hn::Vec<D16>;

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

// The codes of the vector of pixels from i on. A pixel too light to be screened has code 1 and a
// value that with any noise that fits exceeds every threshold, so that it takes code 0.
HWY_INLINE void ScreenVector(TLineInputs line, size_t i, V16 thresholds) {
  const D16 d;
  const DU16 du;
  const auto levels = hn::LoadU(du, line.Levels + i);
  const V16 noise = hn::LoadU(d, line.Noise + ((line.NoiseStart + i) & 255));
  const V16 values = hn::BitCast(d, hn::And(levels, hn::Set(du, 0x1FF)));
  const V16 codes = hn::BitCast(d, hn::ShiftRight<9>(levels));
  const auto dot = hn::Gt(hn::Add(values, noise), thresholds);
  // A true lane is all ones, -1: the smaller code.
  const V16 result = hn::Add(codes, hn::VecFromMask(d, dot));
  hn::StoreU(hn::TruncateTo(D8W(), hn::BitCast(du, result)), D8W(), line.Line + i);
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

// Two pixels a gather: the word at a pixel's matrix cell also holds the cells that the next pixel
// may step to, one along and one back (see TNeighbourWords), and how far each axis moved picks one.
// A vector in which a position's high half wraps round 65536 on a side that does not divide it
// is screened pixel by pixel instead. Every threshold read goes to `kept`, unless that is null.
void ScreenGathered(const TLineTask& task, TLineInputs line, uint32_t startV, const uint32_t* words,
                    uint8_t* kept) {
  const D16 d;
  const DU32 du;
  const size_t lanes = hn::Lanes(d);
  const size_t width = task.Line.size();
  const TDitherScreen& screen = task.CurrentScreen;
  const TScreenVector vector = task.ScreenPosition;
  const TReducer reduceX(screen.ScreenWidth);
  const TReducer reduceY(screen.ScreenHeight);
  const bool wrapsExactly = reduceX.PowerOfTwo && reduceY.PowerOfTwo;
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
      TPixelWalk walk(task, startV, i);
      for (size_t j = i; j < i + lanes; ++j) {
        const uint8_t threshold = walk.Screen(j);
        if (kept) kept[j] = threshold;
      }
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
      const V16 thresholds = hn::BitCast(d, pair);
      if (kept) hn::StoreU(hn::DemoteTo(D8W(), thresholds), D8W(), kept + i);
      ScreenVector(line, i, thresholds);
    }
    u = hn::Add(u, stepU);
    v = hn::Sub(v, stepV);
  }
  TPixelWalk rest(task, startV, i);
  for (; i < width; ++i) {
    const uint8_t threshold = rest.Screen(i);
    if (kept) kept[i] = threshold;
  }
}

// Answers false, having done nothing, when the line does not suit these kernels.
bool ScreenLine(const TLineTask& task, const uint16_t* levels, const TRepeatedNoise& noise,
                TNeighbourWords*& words, const TDitherScreen*& wordsFrom) {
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
  if (wordsFrom != &task.CurrentScreen) {
    words = &NeighbourWordsOf(task.CurrentScreen);
    wordsFrom = &task.CurrentScreen;
  }
  const TPath path{vector.OriginU, startV, vector.StepCos, vector.StepSin, width};
  if (const uint8_t* thresholds = words->Thresholds(path)) {
    ScreenKept(task, line, startV, thresholds);
  } else {
    ScreenGathered(task, line, startV, words->data(), words->Keep(path));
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
  TNeighbourWords* words = nullptr;
  const TDitherScreen* wordsFrom = nullptr;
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
    if (!levels || !ScreenLine(task, levels, *noise, words, wordsFrom)) ScreenDitherRow(task);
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
