/*
 * Converts angles between degrees and radians, so that 180 degrees equals kPi.
 */
#pragma once

#include <numbers>

namespace pomvex {

inline constexpr double kPi = std::numbers::pi;

constexpr double Radians(double degrees) { return degrees * kPi / 180; }
constexpr double Degrees(double radians) { return radians * 180 / kPi; }

}  // namespace pomvex
