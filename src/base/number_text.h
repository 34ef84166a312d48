// Numbers as text, whatever the host's locale is. Numbers are written with a point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pomvex {

// Decimal, or hexadecimal after "0x". Blanks may surround it.
std::optional<int32_t> ParseInteger(std::string_view text);

// A finite number with a point or a comma. Blanks may surround it.
std::optional<double> ParseNumber(std::string_view text);

// The shortest form with up to `digits` significant digits: "1320", "0.25", "1E20".
std::string GeneralText(double value, int digits = 15);

// With `decimals` places; a number of more than eight digits before the point gets an exponent.
std::string FixedText(double value, int decimals);

// Eight upper-case digits.
std::string HexText(uint32_t value);

}  // namespace pomvex
