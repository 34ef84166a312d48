#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/text.h"

namespace pomvex {
namespace {

// Takes a leading sign off `text` and answers it as 1 or -1.
int TakeSign(std::string_view& text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative ? -1 : 1;
}

template <class T, class... TFormat>
std::optional<T> ParseUnsigned(std::string_view text, TFormat... format) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, format...);
  if (error != std::errc{} || stop != end || text.starts_with('-')) return std::nullopt;
  return value;
}

std::string Format(double value, std::chars_format format, int precision) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.begin(), buffer.end(), value, format, precision);
  return {buffer.data(), result.ptr};
}

}  // namespace

std::optional<int32_t> ParseInteger(std::string_view text) {
  text = Trim(text);
  const int sign = TakeSign(text);
  const bool hex = SameText(text.substr(0, 2), "0x");
  const auto magnitude = ParseUnsigned<int64_t>(text.substr(hex ? 2 : 0), hex ? 16 : 10);
  if (!magnitude || !std::in_range<int32_t>(sign * *magnitude)) return std::nullopt;
  return static_cast<int32_t>(sign * *magnitude);
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  const int sign = TakeSign(text);
  std::string withPoint(text);
  std::ranges::replace(withPoint, ',', '.');
  const auto magnitude = ParseUnsigned<double>(withPoint);
  if (!magnitude || !std::isfinite(*magnitude)) return std::nullopt;
  return sign * *magnitude;
}

std::string GeneralText(double value, int digits) {
  if (value == 0) return "0";
  std::string text = Format(value, std::chars_format::general, digits);
  const size_t exponent = text.find('e');
  if (exponent == std::string::npos) return text;
  return text.substr(0, exponent) + 'E' + std::to_string(std::stoi(text.substr(exponent + 1)));
}

std::string FixedText(double value, int decimals) {
  if (std::abs(value) >= 1e8) return GeneralText(value, 8);
  const std::string text = Format(value, std::chars_format::fixed, decimals);
  const bool negativeZero = text.starts_with('-') && text.find_first_not_of("-0.") == text.npos;
  return negativeZero ? text.substr(1) : text;
}

std::string HexText(uint32_t value) {
  std::array<char, 9> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%08X", value);
  return buffer.data();
}

}  // namespace pomvex
