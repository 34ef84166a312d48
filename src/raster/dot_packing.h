// From dot codes to the bytes of one plane.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pomvex {

// Packs a line in place, the first dot in the highest bits, and answers the packed bytes. Blank
// dots at the end are dropped, but nine are always kept.
std::span<uint8_t> PackDots(std::span<uint8_t> line, int bitsPerDot);

constexpr size_t PackedSize(size_t dots, int bitsPerDot) { return (dots * bitsPerDot + 7) / 8; }

// TIFF PackBits. Answers the part of `destination` that was written. Printers may rely on the
// choice of runs: a repeat starts at three equal bytes, and only if more bytes follow them.
std::span<uint8_t> PackBitsEncode(std::span<const uint8_t> source, std::span<uint8_t> destination);

constexpr size_t MaxPackBitsSize(size_t sourceSize) { return sourceSize * 128 / 127 + 1; }

}  // namespace pomvex
