#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace pomvex {

using TNoiseTable = std::array<int32_t, 256>;

// The noise that breaks up patterns in the dots. Its seed is fixed, so that the same job always
// gives the same bytes.
class TDitherNoise {
 public:
  // Values lie in -amount..amount; the amount is limited to 0..128.
  explicit TDitherNoise(int amount = 2);

  const TNoiseTable& Table() const { return NoiseTable; }

  // Where in the table the next line starts.
  uint8_t NextStart() { return static_cast<uint8_t>(Random()); }

 private:
  std::mt19937 Random;
  TNoiseTable NoiseTable{};
};

}  // namespace pomvex
