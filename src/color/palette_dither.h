// Gives each pixel of a picture a palette entry.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/bitmap.h"

namespace pomvex {

// The entry of each pixel, row by row from the top, by serpentine error diffusion. A pixel that
// gets entry 0 passes no error on. The palette must not be empty.
std::vector<int32_t> DitherToPalette(const QImage& image, std::span<const TRgb> palette);

}  // namespace pomvex
