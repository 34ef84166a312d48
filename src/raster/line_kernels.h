// The row routines over all the lines of one row that share their levels, as fast as the processor
// allows. Each gives exactly the bytes of its plain routine run on the lines one after another, and
// each lives in files of its own with a form for every instruction set that the machine may have;
// the best one that the processor offers is chosen when first called.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "raster/screening.h"

namespace pomvex {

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
