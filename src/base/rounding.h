// Conversions to integers that are defined for every input.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pomvex {

// Limits `value` to low..high; NaN gives `low`.
constexpr double Limit(double value, double low, double high) {
  return value > low ? std::min(value, high) : low;
}

// To the nearest integer, halves to the even one. Stops at the ends of int; NaN gives 0.
inline int Round(double value) {
  using TRange = std::numeric_limits<int>;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::nearbyint(Limit(value, TRange::min(), TRange::max())));
}

inline uint8_t RoundToByte(double value) {
  return static_cast<uint8_t>(Round(Limit(value, 0, 255)));
}

constexpr int32_t SaturateToInt32(int64_t value) {
  using TRange = std::numeric_limits<int32_t>;
  return static_cast<int32_t>(std::clamp<int64_t>(value, TRange::min(), TRange::max()));
}

// The one of `sourceCount` items that stands at `position` of `count` when the first and the last
// of both meet.
constexpr int ScaleIndex(int position, int count, int sourceCount) {
  return count > 1 ? static_cast<int>(int64_t{position} * (sourceCount - 1) / (count - 1)) : 0;
}

}  // namespace pomvex
