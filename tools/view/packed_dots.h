// A plane's dots, one or two bits each, the first dot in the highest bits of the first byte.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pomvex::view {

// The printer drops blank dots at the end of a row, but always keeps nine of them. Answers what
// is wrong with `packed` as the dots of a row `width` dots long.
std::optional<std::string> PackingFault(std::span<const uint8_t> packed, int32_t width,
                                        int bitsPerDot);

// The first dot, if any, at which both planes have a drop.
std::optional<int64_t> SharedDot(std::span<const uint8_t> a, std::span<const uint8_t> b,
                                 int bitsPerDot);

// One dot code a byte into `dots`, zero after the packed ones.
void UnpackDots(std::span<const uint8_t> packed, int bitsPerDot, std::span<uint8_t> dots);

}  // namespace pomvex::view
