// The printer's inks and the sets in which they come.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pomvex::view {

enum class TInk : uint8_t {
  Black,
  Cyan,
  Magenta,
  Yellow,
  Orange,
  Green,
  LightCyan,
  LightMagenta,
  MediumCyan,
  MediumMagenta,
  Red,
  Blue,
};

inline constexpr int kInkSetCount = 6;

std::string_view InkName(TInk ink);

// The set's name, as the driver calls it, and its inks in plane order: 0 "CMYK" to 5 "CMYK_OrGrRB".
std::string_view InkSetName(int inkSet);
std::span<const TInk> InksOf(int inkSet);
std::optional<int> InkSetNamed(std::string_view name);

// Planes whose dots are split from one screened ink, so that no two of them share a place.
std::span<const std::span<const int>> SplitGroupsOf(int inkSet);

}  // namespace pomvex::view
