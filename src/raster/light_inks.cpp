#include "raster/light_inks.h"

namespace pomvex {
namespace {

// What `code` gives the ink that is `rank` steps darker than the lightest.
uint8_t ShareOf(int code, int rank, int bitsPerDot) {
  const int levels = DotLevels(bitsPerDot);
  const int drop = code - rank * levels;
  return static_cast<uint8_t>(drop >= 1 && drop <= levels ? drop : 0);
}

}  // namespace

void SplitInk2(std::span<uint8_t> dark, std::span<uint8_t> light, int bitsPerDot) {
  for (size_t x = 0; x < dark.size(); ++x) {
    light[x] = ShareOf(dark[x], 0, bitsPerDot);
    dark[x] = ShareOf(dark[x], 1, bitsPerDot);
  }
}

void SplitInk3(std::span<uint8_t> dark, std::span<uint8_t> middle, std::span<uint8_t> light,
               int bitsPerDot) {
  for (size_t x = 0; x < dark.size(); ++x) {
    light[x] = ShareOf(dark[x], 0, bitsPerDot);
    middle[x] = ShareOf(dark[x], 1, bitsPerDot);
    dark[x] = ShareOf(dark[x], 2, bitsPerDot);
  }
}

}  // namespace pomvex
