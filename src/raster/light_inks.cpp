#include "raster/light_inks.h"

namespace pomvex {
namespace {

// What `code` gives the ink that is `rank` steps darker than the lightest: the codes from
// rank x levels + 1 to (rank + 1) x levels. In bytes alone, so that the compiler may take many dots
// at a time; a code below the range wraps round to a large byte.
uint8_t ShareOf(uint8_t code, int rank, int levels) {
  const auto drop = static_cast<uint8_t>(code - rank * levels);
  return static_cast<uint8_t>(drop - 1) < levels ? drop : uint8_t{0};
}

}  // namespace

void SplitInk2(std::span<uint8_t> dark, std::span<uint8_t> light, int bitsPerDot) {
  const int levels = DotLevels(bitsPerDot);
  uint8_t* const darkCodes = dark.data();
  uint8_t* const lightCodes = light.data();
  for (size_t x = 0; x < dark.size(); ++x) {
    const uint8_t code = darkCodes[x];
    lightCodes[x] = ShareOf(code, 0, levels);
    darkCodes[x] = ShareOf(code, 1, levels);
  }
}

void SplitInk3(std::span<uint8_t> dark, std::span<uint8_t> middle, std::span<uint8_t> light,
               int bitsPerDot) {
  const int levels = DotLevels(bitsPerDot);
  uint8_t* const darkCodes = dark.data();
  uint8_t* const middleCodes = middle.data();
  uint8_t* const lightCodes = light.data();
  for (size_t x = 0; x < dark.size(); ++x) {
    const uint8_t code = darkCodes[x];
    lightCodes[x] = ShareOf(code, 0, levels);
    middleCodes[x] = ShareOf(code, 1, levels);
    darkCodes[x] = ShareOf(code, 2, levels);
  }
}

}  // namespace pomvex
