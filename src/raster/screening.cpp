/*
 * Turns a line of ink values into dot codes, by error diffusion or by comparison with a turned
 * threshold matrix. Both routines read a pixel before writing its code, so a line can be converted
 * in place. Diffusion also leaves sums in the error row for the next line, so the order of lines
 * matters.
 */
#include "raster/screening.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "base/rounding.h"

namespace pomvex {
namespace {

constexpr int kNoInk = 255;
constexpr int kLightestScreened = 253;

int ClampToByte(int value) { return std::clamp(value, 0, 255); }

}  // namespace

TScreenVector ScreenVectorAt(double degrees) {
  if (std::isnan(degrees)) return {.StepCos = 1};
  const double angle = Radians(std::clamp(degrees, 0.0, 90.0));
  return {.StepCos = static_cast<uint32_t>(Round(std::cos(angle) * 65536)),
          .StepSin = static_cast<uint32_t>(Round(std::sin(angle) * 65536))};
}

void ErrorDiffuseRow(const TLineTask& task) {
  if (task.ErrorRow.empty()) return;
  const int width = static_cast<int>(task.Line.size());
  const int step = task.Direction > 0 ? 1 : -1;
  int position = step > 0 ? 0 : width - 1;
  // Leftward rows use the slots two further on, not one. Changing that would change every print.
  int slot = step > 0 ? position : position + 2;
  uint8_t noiseIndex = task.NoiseStart;
  int ahead = 0;
  int below = 0;
  int belowAhead = 0;

  for (int i = 0; i < width; ++i, position += step, slot += step) {
    const int ink = task.Source[position];
    // Adding 8 rounds positive sums to the nearest whole, so 24 sixteenths give 2; negative ones
    // are then cut toward zero, so -20 gives 0.
    const int corrected = ClampToByte(ink + (ahead + task.ErrorRow[slot] + 8) / 16);
    const int value = ClampToByte(corrected + task.NoiseTable[++noiseIndex]);
    // Neither noise nor a neighbour's error may speckle blank paper.
    task.Line[position] = static_cast<uint8_t>(ink == kNoInk ? 0 : task.ActiveLevels.Codes[value]);

    const int error = value - task.ActiveLevels.Values[value];
    // The slot was read above for this line and now takes the next line's sum: 3 parts of this
    // error, 5 of the previous pixel's, 1 of the one before.
    task.ErrorRow[slot] = below + 3 * error;
    below = belowAhead + 5 * error;
    belowAhead = error;
    ahead = 7 * error;
  }
  task.ErrorRow[slot] = below;
}

void ScreenDitherRow(const TLineTask& task) {
  const TDitherScreen& screen = task.CurrentScreen;
  const TScreenVector& vector = task.ScreenPosition;
  uint32_t u = vector.OriginU;
  // Starting a whole line's steps ahead lets v count down and reach OriginV exactly at the last
  // pixel.
  uint32_t v = vector.OriginV + static_cast<uint32_t>(task.Line.size()) * vector.StepSin;
  uint8_t noiseIndex = task.NoiseStart;

  for (size_t i = 0; i < task.Line.size(); ++i) {
    const int pixel = task.Source[i];
    u += vector.StepCos;
    v -= vector.StepSin;
    const int threshold =
        screen.Thresholds[(u >> 16) % screen.ScreenWidth][(v >> 16) % screen.ScreenHeight];
    const int value = task.ActiveLevels.Values[pixel] + task.NoiseTable[++noiseIndex];
    // A value above the threshold lowers the code by one; an equal one keeps it.
    const int code = task.ActiveLevels.Codes[pixel] - (value > threshold ? 1 : 0);
    task.Line[i] = static_cast<uint8_t>(pixel > kLightestScreened ? 0 : code);
  }
}

}  // namespace pomvex
