// The lanes of the error diffusion over many lines at once: the level table in the form that the
// lanes look up, and the planes that the lines' segments are staged in. The routines below come in
// a form for every instruction set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pomvex::diffusion {

constexpr int kMaxPieces = 16;
constexpr int kNoInk = 255;
// The ink and sixteenths come into the lanes this many steps at a time.
constexpr size_t kChunk = 64;
// Beyond these the 16-bit sums could overflow.
constexpr int kMaxNoise = 1024;
constexpr int32_t kMaxCarriedError = 16384;

// A level table that is constant between a few thresholds.
struct TSteps {
  int Thresholds = 0;            // how many
  int16_t Starts[kMaxPieces]{};  // Starts[k]: the first value of piece k + 1
  uint8_t Values[kMaxPieces]{};
  uint8_t Codes[kMaxPieces]{};
  // When Scale is not 0, the piece of every value v is ((v + Offset) x Scale) shr 16: one
  // multiplication finds it, where the thresholds take a comparison each.
  uint16_t Offset = 0, Scale = 0;
};

// The form of the first run that finds the piece by the scale.
constexpr int kScaled = -2;

// Where the pixels of a segment come from and where their codes go: step j of the segment at [j],
// or at [-j] when reversed. The last segment of a line, and the lanes that no line fills, are
// staged in the order of work instead, since they may be shorter than the others.
struct TLaneSource {
  const uint8_t* Ink = nullptr;
  const int32_t* Errors = nullptr;  // the slot that each pixel reads
  uint8_t* Codes = nullptr;
  bool Reversed = false;
};

// A step that no lane starts afresh at.
constexpr int16_t kNoFreshStart = -1;

// A stretch of a call's working memory.
template <typename T>
struct TPlane {
  T* Values = nullptr;
  T& operator[](size_t i) const { return Values[i]; }
};

// The lanes side by side: for each step, one value for every lane. All of it lives for one call
// only, so that a job's memory does not depend on how its rows went, but for the errors that the
// lines keep for their next row, whose size their widths alone decide.
struct TLanes {
  size_t Count = 0;  // lanes, a multiple of 16 and of the vector's lanes
  size_t Steps = 0;  // the length of the longest segment, a multiple of 32
  size_t NoiseSteps = 0;
  TPlane<uint8_t> Ink, Codes;      // Ink for the first chunk of steps and one other
  TPlane<int16_t> Carried, Noise;  // likewise Carried; Noise repeats after 256 steps
  // The error that each step leaves, and where the lines keep their errors from row to row, those
  // of the row before in the same layout, in (Steps + 2) x Count.
  TPlane<int16_t> Errors;
  const int16_t* KeptErrors = nullptr;
  std::vector<TLaneSource> Sources;
  // The step at which each lane drops its carry, as at the start of a line: the short last segment
  // of a leftward line runs its blank steps first, so that its pixels lie where they would in a
  // full one.
  std::vector<int16_t> FreshStart;
  // Where the sixteenths come from the kept errors: those of the pixel at FreshStart, with the 8
  // that rounds them, which the error row holds instead, for it lies at the line's near end.
  std::vector<int16_t> FreshCarried;
  std::vector<size_t> FreshLanes;  // the lanes that have a FreshStart
  // Where each lane's noise starts, in a table that runs on for 256 steps from any start.
  std::vector<const int16_t*> NoiseFrom;
  // The least and the most of the error rows' sixteenths that came into the lanes, as far as 16
  // bits tell: narrowing saturates, so any value out of range stays out of it.
  int32_t LowestCarried = 0, HighestCarried = 0;

  // Lane after lane, each in the order of work.
  TPlane<uint8_t> StagedInk, StagedCodes;
  TPlane<int32_t> StagedErrors;

  // The planes in one block, kept errors aside, which lives for one call only. The allocator keeps
  // a block that large at hand once it has been given back, so that the next call takes it again as
  // it is.
  std::unique_ptr<std::byte[]> Memory;

  size_t At(size_t step, size_t lane) const { return step * Count + lane; }
  // Where Ink and Carried hold a step of the chunk that starts at `begin`. The first chunk keeps
  // a place of its own, since the runs again mostly need no more than it.
  size_t In(size_t step, size_t begin, size_t lane) const {
    return (begin == 0 ? 0 : kChunk * Count) + (step - begin) * Count + lane;
  }
};

}  // namespace pomvex::diffusion

// The best form of each that the processor offers, chosen when first called.
namespace pomvex::diffusion::best {

// How many 16-bit lanes a vector holds; 0 where the lanes cannot be used.
size_t LaneCount();

// The first run over the steps of one chunk, which brings in the ink and the sixteenths of the
// chunk on the way.
void FirstRun(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries);

// The first run over the steps of one chunk that brings in the ink on the way and takes the
// sixteenths from the kept errors, as CarriedFromKept gives them; false, with nothing done, where
// the processor has no such form.
bool RunFromKept(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries);

// Runs again, over the steps of one chunk, the lanes that `active` marks (-1), from `carries`,
// until each meets its first run; both arrays then tell where the lanes stand. True if some lane
// has still not met its first run.
bool RerunChunk(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries,
                int16_t* active);

// The first run over the steps of one chunk whose ink and sixteenths are in the planes already.
void RunFromPlanes(const TSteps& steps, TLanes& lanes, size_t begin, size_t end, int16_t* carries);

// The ink and the sixteenths of the lines' segments into the lanes, for the steps of one chunk.
void ToLanes(TLanes& lanes, size_t begin, size_t end);

// The ink alone.
void InkToLanes(TLanes& lanes, size_t begin, size_t end);

// The sixteenths of one chunk from the errors of the row before, in KeptErrors: step j takes 1, 5
// and 3 times the errors at steps Steps - 1 - j, Steps - j and Steps + 1 - j, which are the pixel
// itself and the two after it in the order of work, whichever way that row ran; at FreshStart,
// FreshCarried.
void CarriedFromKept(TLanes& lanes, size_t begin, size_t end);

// Each lane's noise from NoiseFrom into Noise.
void NoiseToLanes(TLanes& lanes);

// The codes out of the lanes into the lines.
void FromLanes(TLanes& lanes);

// Whether a line's error row holds sixteenths that the lanes can take.
bool ErrorsFit(const int32_t* errors, size_t count);

// A stretch of a line in the order of work: its ink, and the slots of its error row that it reads
// unless `read` is null.
void GatherLine(const uint8_t* source, const int32_t* errors, size_t width, bool leftward,
                uint8_t* ink, int32_t* read);

// A stretch of codes in the order of work into its line.
void PutCodes(const uint8_t* codes, size_t width, bool leftward, uint8_t* line);

}  // namespace pomvex::diffusion::best
