// The surface of a gamut by segment maxima: the space around mid grey is cut into 21 hue sectors by
// 21 elevation bands, and each segment keeps the farthest colour that was seen in it.
#pragma once

#include <array>
#include <cstdint>

#include "base/angles.h"
#include "base/rounding.h"
#include "color/jab.h"

namespace pomvex {

inline constexpr int kSegments = 21;
inline constexpr double kSectorWidth = 2 * kPi / kSegments;
inline constexpr double kBandWidth = kPi / kSegments;

// The sphere from which a boundary is built, and which stands for a profile that has none.
inline constexpr float kSeedRadius = 5;

// Single precision, as it is stored; the printed bytes depend on these roundings.
struct TGamutSegment {
  float Hue = 0, Elevation = 0, Radius = 0;  // as last reset, sampled or read
  float J = 0, A = 0, B = 0;                 // the point itself, which the fills move
  int32_t Count = 0;                         // 0 is empty

  TJab Point() const { return {J, A, B}; }
  void SetPoint(const TJab& point);
  void SetPolar(const TPolar& polar);
};

// [hue index][elevation index]
using TGamutBoundary = std::array<std::array<TGamutSegment, kSegments>, kSegments>;

// Each boundary comes with the lightness at which it meets the J axis below.
struct TGamuts {
  TGamuts();

  TGamutBoundary PrinterGamut;
  TGamutBoundary MonitorGamut;
  TGamutBoundary AdjustedSourceGamut;  // the monitor's, after the gamut mapping's adjustments
  float PrinterBlackJ = 50 - kSeedRadius;
  float MonitorBlackJ = 0;
  float AdjustedSourceBlackJ = 0;
};

struct TSegmentIndex {
  int Hue, Elevation;
};

// Within 0..20 for every input.
inline TSegmentIndex SegmentIndex(double hue, double elevation) {
  const auto index = [](double at) { return static_cast<int>(Limit(at, 0, kSegments - 1)); };
  if (hue < 0) hue += 2 * kPi;
  return {index(hue * kSegments / (2 * kPi)), index((elevation + kPi / 2) * kSegments / kPi)};
}

// Takes any index from -21 on round the hue circle.
constexpr int WrapHueIndex(int index) { return (index + kSegments) % kSegments; }

constexpr TPolar SegmentCentre(int hueIndex, int elevationIndex, double radius) {
  return {(hueIndex + 0.5) * kSectorWidth, (elevationIndex + 0.5) * kBandWidth - kPi / 2, radius};
}

// Makes the boundary a sphere of empty segments.
void ResetBoundary(TGamutBoundary& boundary, float radius);

// Pulls a segment's point into the segment. An elevation index outside 0..20 is ignored.
void ClampSegmentPoint(TGamutBoundary& boundary, int hueIndex, int elevationIndex);

}  // namespace pomvex
