// The two ways from ink values to dot codes. These plain forms define every printed byte.
#pragma once

#include <cstdint>
#include <span>

#include "raster/levels.h"
#include "raster/noise.h"
#include "raster/screens.h"

namespace pomvex {

// Where a line starts in its screen and how it runs through it: 16.16 fixed point that wraps.
struct TScreenVector {
  uint32_t OriginU = 0;
  uint32_t OriginV = 0;
  uint32_t StepCos = 65536;
  uint32_t StepSin = 0;
};

// `degrees` is limited to 0..90.
TScreenVector ScreenVectorAt(double degrees);

struct TKeptErrors;

// One line of one ink, with all that screening it takes.
struct TLineTask {
  std::span<const uint8_t> Source;  // ink values (0 full ink, 255 none); may be Line itself
  std::span<uint8_t> Line;          // takes the dot codes; as long as Source
  const TLevels& ActiveLevels;
  const TNoiseTable& NoiseTable;
  uint8_t NoiseStart;

  // For error diffusion.
  std::span<int32_t> ErrorRow;  // in sixteenths; at least two slots longer than the line
  int Direction;                // 1 or -1

  // For screens.
  const TDitherScreen& CurrentScreen;
  TScreenVector ScreenPosition;
  // May hold ActiveLevels already looked up for every pixel of Source, as PackLevels gives them,
  // for the rows that share a source line. The plain routine does not read it.
  std::span<const uint16_t> SourceLevels = {};
  // May keep the errors of the lines of a row in a faster form until their next row, in place of
  // ErrorRow; the same for all lines of a call. The plain routine does not read it.
  TKeptErrors* KeptErrors = nullptr;
};

using TRowRoutine = void (*)(const TLineTask&);

// Error diffusion with the weights 7, 3, 5 and 1. Does nothing without an error row.
void ErrorDiffuseRow(const TLineTask& task);

// Thresholds from a screen that is turned by the channel's angle.
void ScreenDitherRow(const TLineTask& task);

}  // namespace pomvex
