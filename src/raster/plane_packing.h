// PackDots and then PackBitsEncode of one plane, in one pass and as fast as plain code goes: eight
// dots or eight candidate runs at a time. The bytes are exactly those of the two plain routines.
#pragma once

#include <cstdint>
#include <span>

namespace pomvex {

// Packs `line` in place and compresses it into `destination`, which must have room for
// MaxPackBitsSize(PackedSize(line.size(), bitsPerDot)) bytes. Answers the part that was written.
std::span<uint8_t> PackPlane(std::span<uint8_t> line, int bitsPerDot,
                             std::span<uint8_t> destination);

}  // namespace pomvex
