// Reading and writing the counted strings of the records (TString15 ... TString255).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace pomvex {

template <class T>
concept CountedString = requires(T text) {
  text.Length;
  text.Chars[0];
};

// The length byte may come from a host or a file, so it is not trusted.
template <CountedString T>
std::string TextOf(const T& text) {
  return std::string(text.Chars, std::min<size_t>(text.Length, sizeof text.Chars));
}

// Cuts `value` to the capacity. The bytes behind it stay as they are: a host's buffer may end
// there.
template <CountedString T>
void Assign(T& text, std::string_view value) {
  text.Length = static_cast<uint8_t>(value.copy(text.Chars, sizeof text.Chars));
}

template <CountedString T>
T MakeCounted(std::string_view value) {
  T text{};
  Assign(text, value);
  return text;
}

}  // namespace pomvex
