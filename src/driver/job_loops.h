// Whole jobs that the driver runs by itself, with the very steps that a host takes. The user
// decides after each failed step whether to go on. Each answers true for success, and leaves no job
// behind. They throw when the profile cannot be loaded or the print would be too large.
#pragma once

#include <QImage>
#include <string>

#include "driver/driver.h"

namespace pomvex {

struct TJobNames {
  std::string Job;
  std::string Document;
};

// The pixels, of 24 or 32 bits, are read as `pixelMode` says. A `dpi` of 0 prints nothing. A gamma
// other than 0 takes the place of the profile's ink curves for ink-coded pixels.
bool PrintBitmapJob(TDriver& driver, const QImage& bitmap, TPoint dpi, int32_t pixelMode,
                    float gamma, const TJobNames& names);

// Two 24-bit pictures of one size, with the six ink amounts of ConvertRgbPairRow.
bool PrintBitmapPairJob(TDriver& driver, const QImage& first, const QImage& second, TPoint dpi,
                        const TJobNames& names);

// PrintBitmapJob with the gamut mapping switched on or off for this print.
bool RipBitmap(TDriver& driver, const QImage& bitmap, int32_t pixelMode, TPoint dpi, bool mapGamut,
               const TJobNames& names);

}  // namespace pomvex
