// The row routines over all the lines of one row that share their levels, as fast as the processor
// allows. Each gives exactly the bytes of its plain routine run on the lines one after another, and
// each lives in files of its own with a form for every instruction set that the machine may have;
// the best one that the processor offers is chosen when first called.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "raster/screening.h"

namespace pomvex {

// What error diffusion over many lines keeps from one row to the next when the lines' tasks point
// here: the error that each pixel left, in the 16-bit layout of the lanes, in place of the error
// rows' sixteenths. Those rows are behind while it holds anything; every reader or writer other
// than the next row of the same lines must first call SettleErrorRows. It points into the error
// rows, so it is moved with them, never copied, and let go with them.
struct TKeptErrors {
  struct TLine {
    int32_t* Row;
    size_t Width;
    size_t Slots;  // of the error row
    size_t FirstLane;
  };
  std::vector<TLine> Lines;  // empty when nothing is held
  int Direction = 0;         // of the row that left the errors
  size_t Steps = 0;
  size_t Count = 0;
  // (Steps + 2) x Count: the error of every step and lane, and two more steps a lane that take the
  // first two errors of the neighbouring segment.
  std::unique_ptr<int16_t[]> Errors;
};

// Writes what `kept` holds into the error rows as the plain routine would have left them, and lets
// it go.
void SettleErrorRows(TKeptErrors& kept);

using TLinesRoutine = void (*)(std::span<const TLineTask> tasks);

// ErrorDiffuseRow on each line.
void ErrorDiffuseLines(std::span<const TLineTask> tasks);

// ScreenDitherRow on each line.
void ScreenDitherLines(std::span<const TLineTask> tasks);

// The levels of a pixel value in 16 bits for TLineTask::SourceLevels: Values in the low 9 bits and
// Codes in the top 7; values too light to be screened get code 1 and value 511, which any dot
// takes down to code 0. Answers false when a value or a code does not fit.
bool PackLevels(const TLevels& levels, std::array<uint16_t, 256>& packed);

// levels[i] := packed[source[i]].
void LookUpLevels(std::span<const uint8_t> source, const std::array<uint16_t, 256>& packed,
                  std::span<uint16_t> levels);

}  // namespace pomvex
