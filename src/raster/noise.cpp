#include "raster/noise.h"

#include <algorithm>

namespace pomvex {

// The standard fixes the generator's numbers but not those of its distributions, hence the modulo.
TDitherNoise::TDitherNoise(int amount) {
  const int n = std::clamp(amount, 0, 128);
  for (int32_t& value : NoiseTable) value = static_cast<int>(Random() % (2 * n + 1)) - n;
}

}  // namespace pomvex
