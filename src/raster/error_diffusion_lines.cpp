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
// Segments are cut from pixel 0 whichever way a line runs: segment k holds pixels kL to kL + L - 1
// for the segment length L. Its step j is pixel kL + j of a rightward line and kL + L - 1 - j of a
// leftward one, so that a pixel's step in one row is L - 1 less its step in the next. The errors
// of a row can then stay in the lanes for the next one, which takes its sixteenths from them
// straight away, rather than going out into the 32-bit error rows and back.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "raster/error_diffusion_lanes.h"
#include "raster/line_kernels.h"

namespace pomvex {
namespace diffusion {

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

// Beyond this many pixels in one call a segment could have more steps than 16 bits count.
constexpr size_t kMostPixels = size_t{1} << 19;

struct TSegments {
  size_t FirstLane;
  size_t Count;
};

bool Leftward(const TLineTask& task) { return task.Direction <= 0; }

size_t SegmentsOf(size_t width, size_t length) { return (width + length - 1) / length; }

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
    for (const TLineTask* line : lines) segments += SegmentsOf(line->Line.size(), length);
    const size_t used = (segments + unit - 1) / unit * unit;
    if (used * length < best) {
      best = used * length;
      lanes.Steps = length;
      lanes.Count = used;
    }
  }
}

// Where the planes lie: in one block that lives for one call only, all but the errors when the
// lines keep them in `keptErrors`.
void Allocate(std::span<const TLineTask* const> lines, TLanes& lanes, int16_t* keptErrors) {
  lanes.NoiseSteps = std::min<size_t>(lanes.Steps, 256);
  const size_t cells = lanes.Steps * lanes.Count;
  lanes.Sources.resize(lanes.Count);
  lanes.NoiseFrom.resize(lanes.Count);
  lanes.FreshStart.assign(lanes.Count, kNoFreshStart);
  lanes.FreshCarried.assign(lanes.Count, 0);
  // The last segment of every line, and the lanes left over.
  size_t segments = 0;
  for (const TLineTask* line : lines) segments += SegmentsOf(line->Line.size(), lanes.Steps);
  const size_t staged = (lines.size() + lanes.Count - segments) * lanes.Steps;

  // The planes' sizes first, then where they lie.
  constexpr size_t kAlign = 64;
  const auto each = [&](const auto& take) {
    take(lanes.Ink, 2 * kChunk * lanes.Count);
    take(lanes.Codes, cells);
    take(lanes.Carried, 2 * kChunk * lanes.Count);
    if (!keptErrors) take(lanes.Errors, cells);
    take(lanes.Noise, lanes.NoiseSteps * lanes.Count);
    take(lanes.StagedInk, staged);
    take(lanes.StagedCodes, staged);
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
  if (keptErrors) lanes.Errors.Values = keptErrors;
}

// How the lines lie in the lanes.
struct TLayout {
  std::vector<TSegments> Segments;  // of each line
  // The lane whose last error is the carry of each lane, or -1 for none.
  std::vector<ptrdiff_t> Before;
};

// Each line's segments in lanes side by side, with their noise from `noise`: the table twice over,
// so that 256 values from any start follow each other, and then none for the lanes that no line
// fills. The short last segment of a line is staged, with its blank steps after its pixels when
// the line runs rightward and before them when it runs leftward.
TLayout Stage(std::span<const TLineTask* const> lines, const int16_t* noise, bool withErrors,
              TLanes& lanes) {
  const size_t length = lanes.Steps;
  TLayout layout{std::vector<TSegments>(lines.size()), std::vector<ptrdiff_t>(lanes.Count, -1)};
  size_t lane = 0;
  size_t staged = 0;
  struct TStaged {
    uint8_t* Ink;
    int32_t* Errors;
  };
  const auto stage = [&](size_t into) {
    const TStaged row{&lanes.StagedInk[staged * length], &lanes.StagedErrors[staged * length]};
    lanes.Sources[into] = {row.Ink, row.Errors, &lanes.StagedCodes[staged * length], false};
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
    const size_t count = SegmentsOf(width, length);
    layout.Segments[l] = {lane, count};
    for (size_t s = 0; s < count; ++s, ++lane) {
      const size_t done = s * length;
      // The place in the order of work of the segment's step 0, which the noise follows.
      const int64_t first = leftward ? int64_t(width) - int64_t(done + length) : int64_t(done);
      lanes.NoiseFrom[lane] = noise + ((task.NoiseStart + 1 + first) & 255);
      if (leftward ? s + 1 < count : s > 0) layout.Before[lane] = leftward ? lane + 1 : lane - 1;
      if (s + 1 < count) {
        const size_t end = done + length - 1;
        lanes.Sources[lane] = leftward
                                  ? TLaneSource{source + end, errors + end + 2, line + end, true}
                                  : TLaneSource{source + done, errors + done, line + done, false};
        continue;
      }
      const size_t rest = width - done;
      const size_t blank = leftward ? length - rest : 0;
      const TStaged row = stage(lane);
      std::fill_n(leftward ? row.Ink : row.Ink + rest, length - rest, kNoInk);
      if (withErrors) std::fill_n(leftward ? row.Errors : row.Errors + rest, length - rest, 0);
      best::GatherLine(source + done, errors + done, rest, leftward, row.Ink + blank,
                       withErrors ? row.Errors + blank : nullptr);
      if (blank > 0) lanes.FreshStart[lane] = static_cast<int16_t>(blank);
    }
  }
  for (; lane < lanes.Count; ++lane) {
    const TStaged row = stage(lane);
    std::fill_n(row.Ink, length, kNoInk);
    std::fill_n(row.Errors, length, 0);
    lanes.NoiseFrom[lane] = noise + 512;
  }
  best::NoiseToLanes(lanes);
  return layout;
}

// Brings the ink and the sixteenths of one chunk of steps into the lanes.
using TBringIn = std::function<void(size_t begin, size_t end)>;

// Runs again from the true carries until no segment's last error changes any more. Each round puts
// right at least one more segment of every line.
void RunAgain(const TSteps& steps, const TLayout& layout, TLanes& lanes, const TBringIn& bringIn) {
  const size_t length = lanes.Steps;
  std::vector<int16_t> carries(lanes.Count, 0);
  std::vector<int16_t> assumed(lanes.Count, 0);
  std::vector<int16_t> active(lanes.Count, 0);
  const size_t last = lanes.At(length - 1, 0);
  for (;;) {
    bool left = false;
    for (size_t k = 0; k < lanes.Count; ++k) {
      const ptrdiff_t before = layout.Before[k];
      const int16_t carry = before < 0 ? 0 : lanes.Errors[last + before];
      active[k] = carry != assumed[k] ? -1 : 0;
      left = left || active[k] != 0;
      carries[k] = assumed[k] = carry;
    }
    if (!left) break;
    for (size_t begin = 0; begin < length && left; begin += kChunk) {
      const size_t end = std::min(begin + kChunk, length);
      if (begin > 0) bringIn(begin, end);
      left = best::RerunChunk(steps, lanes, begin, end, carries.data(), active.data());
    }
  }
}

// The codes of the staged last segments into their lines.
void PutCodesBack(std::span<const TLineTask* const> lines, const TLayout& layout, TLanes& lanes) {
  const size_t length = lanes.Steps;
  best::FromLanes(lanes);
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    const size_t width = task.Line.size();
    const bool leftward = Leftward(task);
    const TSegments& own = layout.Segments[l];
    const size_t done = (own.Count - 1) * length;
    const size_t rest = width - done;
    const TLaneSource& tail = lanes.Sources[own.FirstLane + own.Count - 1];
    best::PutCodes(tail.Codes + (leftward ? length - rest : 0), rest, leftward,
                   task.Line.data() + done);
  }
}

// The step of pixel `pixel` of a line, in its segment's lane.
size_t StepOf(size_t pixel, size_t length, bool leftward) {
  const size_t offset = pixel % length;
  return leftward ? length - 1 - offset : offset;
}

// Writes a line's error row as the plain routine leaves it, from the errors of its pixels in the
// lanes: the slot that each pixel fills takes 1, 5 and 3 times the errors of the pixel two before
// it in the order of work, the one before it and its own; the slot after the last pixel what is
// left of the last two.
void Widen(const int16_t* errors, size_t length, size_t count, size_t firstLane, size_t width,
           bool leftward, int32_t* row) {
  // own[p + 2] is the error of pixel p; there are none beyond the line.
  std::vector<int32_t> own(width + 4, 0);
  for (size_t p = 0; p < width; ++p) {
    own[p + 2] = errors[StepOf(p, length, leftward) * count + firstLane + p / length];
  }
  if (leftward) {
    for (size_t q = 1; q <= width + 1; ++q) row[q] = own[q + 2] + 5 * own[q + 1] + 3 * own[q];
  } else {
    for (size_t i = 0; i <= width; ++i) row[i] = own[i] + 5 * own[i + 1] + 3 * own[i + 2];
  }
}

// Keeps the errors that the lanes hold for the lines' next row, which must run the other way: the
// two steps after each lane's last take the first two of the segment that follows it in the next
// row's order of work, if any, and the steps beyond a rightward line's end none. Only the slot at
// the line's far end, which the next row passes by, goes into the error row, as the plain routine
// leaves it for the row after.
void Keep(std::span<const TLineTask* const> lines, const TLayout& layout, const TLanes& lanes,
          TKeptErrors& kept) {
  const size_t length = lanes.Steps;
  const size_t count = lanes.Count;
  int16_t* errors = lanes.Errors.Values;
  const bool leftward = Leftward(*lines.front());
  std::fill_n(errors + length * count, 2 * count, int16_t{0});
  kept.Lines.clear();
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    const size_t width = task.Line.size();
    const TSegments& own = layout.Segments[l];
    const size_t lastLane = own.FirstLane + own.Count - 1;
    const size_t rest = width - (own.Count - 1) * length;
    if (!leftward) {
      for (size_t step = rest; step < std::min(rest + 2, length); ++step) {
        errors[step * count + lastLane] = 0;
      }
    }
    for (size_t k = 0; k < own.Count; ++k) {
      const size_t lane = own.FirstLane + k;
      const bool next = leftward ? k > 0 : k + 1 < own.Count;
      if (!next) continue;
      const size_t neighbour = leftward ? lane - 1 : lane + 1;
      errors[length * count + lane] = errors[neighbour];
      errors[(length + 1) * count + lane] = errors[count + neighbour];
    }
    // The first pixel of this row's work: the far end of the next row's.
    const size_t nextRowsFarEnd = leftward ? width - 1 : 0;
    const int32_t error = errors[StepOf(nextRowsFarEnd, length, leftward) * count + own.FirstLane +
                                 nextRowsFarEnd / length];
    task.ErrorRow[leftward ? width + 1 : 0] = 3 * error;
    kept.Lines.push_back({task.ErrorRow.data(), width, task.ErrorRow.size(), own.FirstLane});
  }
  kept.Direction = leftward ? -1 : 1;
  kept.Steps = length;
  kept.Count = count;
}

// Whether `kept` holds the errors of just these lines, in the lanes that `lanes` plans, for a row
// that runs the other way, with the slots at the lines' near ends in the lanes' range.
bool Holds(const TKeptErrors& kept, std::span<const TLineTask* const> lines, const TLanes& lanes) {
  if (kept.Lines.size() != lines.size() || kept.Steps != lanes.Steps || kept.Count != lanes.Count) {
    return false;
  }
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    const TKeptErrors::TLine& line = kept.Lines[l];
    const bool leftward = Leftward(task);
    if (line.Row != task.ErrorRow.data() || line.Slots != task.ErrorRow.size() ||
        line.Width != task.Line.size() || leftward != (kept.Direction > 0)) {
      return false;
    }
    const int32_t nearEnd = task.ErrorRow[leftward ? line.Width + 1 : 0];
    if (std::abs(nearEnd) > kMaxCarriedError) return false;
  }
  return true;
}

// The sixteenths of a row from the errors that its lines kept take the slot at each line's near end
// from its error row: the kept errors pass it by.
void TakeNearEnds(std::span<const TLineTask* const> lines, const TLayout& layout, TLanes& lanes) {
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    const size_t width = task.Line.size();
    const bool leftward = Leftward(task);
    const size_t nearEnd = leftward ? width - 1 : 0;
    const size_t lane = layout.Segments[l].FirstLane + nearEnd / lanes.Steps;
    lanes.FreshStart[lane] = static_cast<int16_t>(StepOf(nearEnd, lanes.Steps, leftward));
    lanes.FreshCarried[lane] = static_cast<int16_t>(task.ErrorRow[leftward ? width + 1 : 0] + 8);
  }
}

// Runs the lines in the lanes; false, with nothing written, when some line's error row holds
// sixteenths that the lanes cannot take. With `kept`, the errors stay there for the next row where
// all lines run the same way, and the row takes its sixteenths from there when `warm`.
bool Diffuse(std::span<const TLineTask* const> lines, const TSteps& steps, size_t lanesPerVector,
             TKeptErrors* kept, bool warm) {
  TLanes lanes;
  Plan(lines, lanesPerVector, lanes);
  const bool keep = kept && std::all_of(lines.begin(), lines.end(), [&](const TLineTask* task) {
                      return Leftward(*task) == Leftward(*lines.front());
                    });
  // The errors that the row leaves, which outlive the call when kept. The block of the row before
  // is given back once they replace it, so that only one stays between rows.
  std::unique_ptr<int16_t[]> errors;
  if (keep) errors.reset(new int16_t[(lanes.Steps + 2) * lanes.Count]);
  if (warm) lanes.KeptErrors = kept->Errors.get();
  Allocate(lines, lanes, errors.get());
  int16_t noise[768];
  const TNoiseTable& table = lines.front()->NoiseTable;
  for (int i = 0; i < 512; ++i) noise[i] = static_cast<int16_t>(table[i & 255]);
  std::fill_n(noise + 512, 256, int16_t{0});
  const TLayout layout = Stage(lines, noise, !warm, lanes);

  TBringIn bringIn = [&](size_t begin, size_t end) { best::ToLanes(lanes, begin, end); };
  if (warm) TakeNearEnds(lines, layout, lanes);
  for (size_t lane = 0; lane < lanes.Count; ++lane) {
    if (lanes.FreshStart[lane] != kNoFreshStart) lanes.FreshLanes.push_back(lane);
  }
  if (warm) {
    bringIn = [&](size_t begin, size_t end) {
      best::InkToLanes(lanes, begin, end);
      best::CarriedFromKept(lanes, begin, end);
    };
  }
  std::vector<int16_t> carries(lanes.Count, 0);
  for (size_t begin = 0; begin < lanes.Steps; begin += kChunk) {
    const size_t end = std::min(begin + kChunk, lanes.Steps);
    if (warm) {
      if (best::RunFromKept(steps, lanes, begin, end, carries.data())) continue;
      bringIn(begin, end);
      best::RunFromPlanes(steps, lanes, begin, end, carries.data());
    } else {
      best::FirstRun(steps, lanes, begin, end, carries.data());
    }
  }
  if (!warm &&
      (lanes.LowestCarried < -kMaxCarriedError || lanes.HighestCarried > kMaxCarriedError)) {
    return false;
  }
  RunAgain(steps, layout, lanes, bringIn);
  PutCodesBack(lines, layout, lanes);
  if (keep) {
    Keep(lines, layout, lanes, *kept);
    kept->Errors = std::move(errors);
    return true;
  }
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    Widen(lanes.Errors.Values, lanes.Steps, lanes.Count, layout.Segments[l].FirstLane,
          task.Line.size(), Leftward(task), task.ErrorRow.data());
  }
  return true;
}

}  // namespace diffusion

void SettleErrorRows(TKeptErrors& kept) {
  if (kept.Lines.empty()) return;
  const int16_t* errors = kept.Errors.get();
  for (const TKeptErrors::TLine& line : kept.Lines) {
    diffusion::Widen(errors, kept.Steps, kept.Count, line.FirstLane, line.Width,
                     kept.Direction <= 0, line.Row);
  }
  kept.Lines.clear();
}

void ErrorDiffuseLines(std::span<const TLineTask> tasks) {
  using namespace diffusion;
  if (tasks.empty()) return;
  // A call keeps the errors of its lines in one place or nowhere.
  TKeptErrors* kept = tasks.front().KeptErrors;
  for (const TLineTask& task : tasks) {
    if (task.KeptErrors == kept) continue;
    for (const TLineTask& other : tasks) {
      if (other.KeptErrors) SettleErrorRows(*other.KeptErrors);
    }
    kept = nullptr;
    break;
  }
  const size_t lanesPerVector = best::LaneCount();
  TSteps steps;
  const bool shared = lanesPerVector >= 8 && lanesPerVector <= 64 &&
                      FindSteps(tasks.front().ActiveLevels, steps) &&
                      NoiseFits(tasks.front().NoiseTable);
  std::vector<const TLineTask*> lines;
  std::vector<const TLineTask*> plain;
  size_t pixels = 0;
  for (const TLineTask& task : tasks) {
    if (shared && Fits(task) && pixels + task.Line.size() <= kMostPixels) {
      lines.push_back(&task);
      pixels += task.Line.size();
    } else {
      plain.push_back(&task);
    }
  }
  bool warm = false;
  if (kept && !lines.empty() && !kept->Lines.empty()) {
    TLanes planned;
    Plan(lines, lanesPerVector, planned);
    warm = Holds(*kept, lines, planned);
  }
  if (kept && !warm) SettleErrorRows(*kept);
  for (const TLineTask* task : plain) ErrorDiffuseRow(*task);
  // The lanes see the error rows as they take them in. Only when some row does not fit are they
  // searched for it, and then it goes the plain way.
  if (lines.empty() || Diffuse(lines, steps, lanesPerVector, kept, warm)) return;
  std::vector<const TLineTask*> fitting;
  for (const TLineTask* task : lines) {
    if (best::ErrorsFit(task->ErrorRow.data() + (Leftward(*task) ? 2 : 0), task->Line.size())) {
      fitting.push_back(task);
    } else {
      ErrorDiffuseRow(*task);
    }
  }
  if (!fitting.empty()) Diffuse(fitting, steps, lanesPerVector, kept, false);
}

}  // namespace pomvex
