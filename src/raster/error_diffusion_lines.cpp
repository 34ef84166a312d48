// Error diffusion over many lines at once.
//
// Each line is cut into segments, and the segments of all lines of the row are run side by side in
// the lanes of the vectors. Only the first segment of a line knows its true carry (none); every
// other one starts as if it had none either. A segment's carry is the error of the pixel before it,
// and the pixels that follow depend on nothing else, so once a segment is run again from the error
// that its predecessor really left, the second run may stop where it meets the first: from that
// pixel on both give the same errors, codes and all. The few pixels that are run twice cost far
// less than running the whole line one pixel after another.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// Each line's segments in lanes side by side, with their noise from `noise`: the table twice over,
// so that 256 values from any start follow each other, and then none for the lanes that no line
// fills.
std::vector<TSegments> Stage(std::span<const TLineTask* const> lines, const int16_t* noise,
                             TLanes& lanes) {
  const size_t length = lanes.Steps;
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
      best::GatherLine(leftward ? source : source + done, leftward ? errors : errors + done, rest,
                       leftward, row.Ink, row.Errors);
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
  best::NoiseToLanes(lanes);
  return segments;
}

// The first run of every segment, as if none had a carry; false when some line's error row holds
// sixteenths that the lanes cannot take.
bool RunFirst(const TSteps& steps, TLanes& lanes) {
  std::vector<int16_t> carries(lanes.Count, 0);
  for (size_t begin = 0; begin < lanes.Steps; begin += kChunk) {
    const size_t end = std::min(begin + kChunk, lanes.Steps);
    best::FirstRun(steps, lanes, begin, end, carries.data());
  }
  return lanes.LowestCarried >= -kMaxCarriedError && lanes.HighestCarried <= kMaxCarriedError;
}

// Runs again from the true carries until no segment's last error changes any more. Each round puts
// right at least one more segment of every line.
void RunAgain(const TSteps& steps, std::span<const TSegments> segments, TLanes& lanes) {
  const size_t length = lanes.Steps;
  std::vector<int16_t> carries(lanes.Count, 0);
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
      if (begin > 0) best::ToLanes(lanes, begin, end);
      left = best::RerunChunk(steps, lanes, begin, end, carries.data(), active.data());
    }
  }
}

// The codes back into the lines, and the error rows from the errors.
void PutBack(std::span<const TLineTask* const> lines, std::span<const TSegments> segments,
             TLanes& lanes) {
  const size_t length = lanes.Steps;
  best::FromLanes(lanes);
  for (size_t l = 0; l < lines.size(); ++l) {
    const TLineTask& task = *lines[l];
    const size_t width = task.Line.size();
    const bool leftward = Leftward(task);
    const TSegments& own = segments[l];
    const size_t done = (own.Count - 1) * length;
    const TLaneSource& tail = lanes.Sources[own.FirstLane + own.Count - 1];
    uint8_t* line = task.Line.data();
    int32_t* row = task.ErrorRow.data();
    best::PutCodes(tail.Codes, width - done, leftward, leftward ? line : line + done);
    best::PutSlots(tail.Slots, width - done, leftward,
                   leftward ? row + width + 1 - done : row + done);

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
}

// Runs the lines in the lanes; false, with nothing written, when some line's error row holds
// sixteenths that the lanes cannot take.
bool Diffuse(std::span<const TLineTask* const> lines, const TSteps& steps, size_t lanesPerVector) {
  TLanes lanes;
  Plan(lines, lanesPerVector, lanes);
  int16_t noise[768];
  const TNoiseTable& table = lines.front()->NoiseTable;
  for (int i = 0; i < 512; ++i) noise[i] = static_cast<int16_t>(table[i & 255]);
  std::fill_n(noise + 512, 256, int16_t{0});
  const std::vector<TSegments> segments = Stage(lines, noise, lanes);
  if (!RunFirst(steps, lanes)) return false;
  RunAgain(steps, segments, lanes);
  PutBack(lines, segments, lanes);
  return true;
}

}  // namespace diffusion

void ErrorDiffuseLines(std::span<const TLineTask> tasks) {
  using namespace diffusion;
  if (tasks.empty()) return;
  const size_t lanesPerVector = best::LaneCount();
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
    if (best::ErrorsFit(task->ErrorRow.data() + (Leftward(*task) ? 2 : 0), task->Line.size())) {
      fitting.push_back(task);
    } else {
      ErrorDiffuseRow(*task);
    }
  }
  if (!fitting.empty()) Diffuse(fitting, steps, lanesPerVector);
}

}  // namespace pomvex
