// Cyan and magenta are screened with two or three times the usual levels, which are then dealt out
// to the inks of that hue: the lowest codes to the lightest. A dot never gets two of them.
#pragma once

#include <cstdint>
#include <span>

namespace pomvex {

// `dark` holds the codes on the way in. All lines have the same length.
void SplitInk2(std::span<uint8_t> dark, std::span<uint8_t> light, int bitsPerDot);
void SplitInk3(std::span<uint8_t> dark, std::span<uint8_t> middle, std::span<uint8_t> light,
               int bitsPerDot);

// SplitInk3, or SplitInk2 when `middle` is empty, as fast as the processor allows.
void SplitInkLines(std::span<uint8_t> dark, std::span<uint8_t> middle, std::span<uint8_t> light,
                   int bitsPerDot);

constexpr int DotLevels(int bitsPerDot) { return bitsPerDot == 2 ? 3 : 1; }

}  // namespace pomvex
