// TIFF PackBits as the printer takes it: a count byte n of 0..127 before n + 1 bytes as they are,
// or one of 129..255 before one byte that stands 257 - n times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pomvex::view {

struct TPackBitsFault {
  size_t At;  // in the packed bytes
  const char* What;
};

// Replaces `unpacked` with the bytes that `packed` stands for.
std::optional<TPackBitsFault> UnpackBits(std::span<const uint8_t> packed,
                                         std::vector<uint8_t>& unpacked);

// The printer's own choice of runs: a repeat starts at three equal bytes, and only while more
// bytes follow them; no run is longer than 128 bytes.
void PackBits(std::span<const uint8_t> bytes, std::vector<uint8_t>& packed);

// UnpackBits, and then whether the runs are the ones that PackBits chooses.
std::optional<TPackBitsFault> UnpackChosenRuns(std::span<const uint8_t> packed,
                                               std::vector<uint8_t>& unpacked,
                                               std::vector<uint8_t>& repacked);

}  // namespace pomvex::view
