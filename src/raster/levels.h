// Tables from an ink value (0 full ink, 255 none) to a dot code (0 no dot, n the largest).
#pragma once

#include <array>
#include <cstdint>

namespace pomvex {

struct TLevels {
  std::array<int32_t, 256> Values{};
  std::array<int32_t, 256> Codes{};
};

// Codes holds the nearest of `n` levels, and Values the ink value that this level prints.
TLevels BuildDiffusionLevels(int n);

// Codes holds the larger of the two levels around a value, and Values how far the value lies from
// there towards the smaller, 0..255.
TLevels BuildScreenLevels(int n);

}  // namespace pomvex
