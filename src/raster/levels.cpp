/*
 * Fills the tables by which ink values become dot codes, one kind for error diffusion and one for
 * screening.
 */
#include "raster/levels.h"

#include <algorithm>
#include <cstdlib>

#include "base/rounding.h"

namespace pomvex {
namespace {

int NearestLevel(int value, int n) {
  const auto distance = [=](int level) { return std::abs(255 * level / n - value); };
  int nearest = 0;
  for (int level = 1; level <= n; ++level) {
    // A tie keeps the darker level: for n = 2, value 191 lies 64 from both 127 and 255 and gets
    // 127.
    if (distance(level) < distance(nearest)) nearest = level;
  }
  return nearest;
}

}  // namespace

TLevels BuildDiffusionLevels(int n) {
  const int top = std::max(n, 1);
  TLevels levels;
  for (int value = 0; value < 256; ++value) {
    const int level = n > 0 ? NearestLevel(value, n) : int{value >= 129};
    levels.Values[value] = 255 * level / top;
    levels.Codes[value] = top - level;
  }
  return levels;
}

TLevels BuildScreenLevels(int n) {
  n = std::max(n, 1);
  const int band = 65536 / n;
  TLevels levels;
  for (int value = 0; value < 256; ++value) {
    levels.Codes[value] = n - 256 * value / band;
    levels.Values[value] = Round(256 * value % band * 255.0 / band);
  }
  // The formula stops short of 255: for n = 3 it gives value 255 only 252.
  levels.Values[254] = levels.Values[255] = 255;
  return levels;
}

}  // namespace pomvex
