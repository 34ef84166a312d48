/*
 * Sets up the segments of a gamut boundary and keeps their points in place. A reset puts each
 * point in the direction of its segment's centre and marks it empty. Clamping brings a moved point
 * back within its sector and band, and rewrites the point alone: the polar fields and Count keep
 * what they held.
 */
#include "color/gamut_boundary.h"

#include <algorithm>

#include "base/rounding.h"

namespace pomvex {

void TGamutSegment::SetPoint(const TJab& point) {
  J = static_cast<float>(point.J);
  A = static_cast<float>(point.A);
  B = static_cast<float>(point.B);
}

void TGamutSegment::SetPolar(const TPolar& polar) {
  Hue = static_cast<float>(polar.Hue);
  Elevation = static_cast<float>(polar.Elevation);
  Radius = static_cast<float>(polar.Radius);
}

TGamuts::TGamuts() {
  for (auto* boundary : {&PrinterGamut, &MonitorGamut, &AdjustedSourceGamut}) {
    ResetBoundary(*boundary, 0);
  }
}

void ResetBoundary(TGamutBoundary& boundary, float radius) {
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      TGamutSegment& segment = boundary[h][e];
      const TPolar centre = SegmentCentre(h, e, radius);
      segment.SetPolar(centre);
      segment.SetPoint(PolarToJab(centre));
      segment.Count = 0;
    }
  }
}

void ClampSegmentPoint(TGamutBoundary& boundary, int hueIndex, int elevationIndex) {
  // Only the elevation is checked; hueIndex must already lie in 0..20.
  if (elevationIndex < 0 || elevationIndex >= kSegments) return;
  TGamutSegment& segment = boundary[hueIndex][elevationIndex];
  const double firstHue = hueIndex * kSectorWidth;
  const double lastHue = firstHue + kSectorWidth;
  const double lowest = elevationIndex * kBandWidth - kPi / 2;

  TPolar polar = JabToPolar(segment.Point());
  if (polar.Hue < 0) polar.Hue += 2 * kPi;
  // The nearer edge of the sector may lie across the seam at 0.
  if (std::abs(polar.Hue - lastHue) > kPi) polar.Hue += polar.Hue < lastHue ? 2 * kPi : -2 * kPi;
  // In sector 0 a hue of 6.2 has become about -0.08 here, so it clamps to the edge at 0 and not to
  // the one at 0.3.
  segment.SetPoint(PolarToJab({std::clamp(polar.Hue, firstHue, lastHue),
                               std::clamp(polar.Elevation, lowest, lowest + kBandWidth),
                               std::max(polar.Radius, 0.5)}));
}

}  // namespace pomvex
