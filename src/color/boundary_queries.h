// Where a boundary lies between its stored points.
#pragma once

#include <cmath>
#include <span>

#include "color/gamut_boundary.h"

namespace pomvex {

// Where the ring of one elevation band passes a hue.
TJab BoundaryPointAtHue(const TGamutBoundary& boundary, int elevationIndex, double hue);

// The two bands at the poles take no part.
double MaxChromaAtHue(const TGamutBoundary& boundary, double hue);

// An angle with its cosine and sine, for turning many points by it.
struct TTurn {
  explicit TTurn(double angle) : TTurn(angle, CosSin(angle)) {}

  double Angle, Cos, Sin;

 private:
  TTurn(double angle, TCosSin turn) : Angle(angle), Cos(turn.Cos), Sin(turn.Sin) {}
};

// The ray from the grey `FocusJ` through a colour, within the half-plane of the colour's hue.
struct TFocusRay {
  TFocusRay(double chroma, double lightness, double focusJ)
      : Chroma(chroma),
        Lightness(lightness),
        FocusJ(focusJ),
        Slope(std::atan((lightness - focusJ) / chroma)) {}

  double Chroma, Lightness, FocusJ;
  TTurn Slope;  // serves only colours of a chroma above 1.5
};

// From the grey `focusJ`, along the ray through `color`, to the outermost point of the boundary.
// -1 when the ray misses it, as it can from a focus outside the gamut.
double BoundaryDistanceFromFocus(const TGamutBoundary& boundary, const TPolar& color, double focusJ,
                                 double blackJ);
// The same with the hue's and the ray's angles worked out, for asking several boundaries.
double BoundaryDistanceFromFocus(const TGamutBoundary& boundary, const TTurn& hue,
                                 const TFocusRay& ray, double blackJ);

// A point this near a line counts as lying on it.
inline constexpr double kOnLine = 0.1;

// A point as a ray sees it: how far out along the ray, and how far to its left.
struct TRayPoint {
  double Along, Offset;

  bool OnRay() const { return std::abs(Offset) < kOnLine; }
};

// The point (x, y) of a hue's half-plane, x the chroma and y the height above the focus, as a ray
// of that slope sees it.
inline TRayPoint PlaceOnRay(const TTurn& slope, double x, double y) {
  return {x * slope.Cos + y * slope.Sin, -x * slope.Sin + y * slope.Cos};
}

// What a ray meets of an edge: the along of an end on it, else where it crosses between the ends,
// else kMissed. EdgeCrossing takes only the crossing.
inline constexpr double kMissed = -1;
inline double EdgeCrossing(const TRayPoint& from, const TRayPoint& to) {
  const bool crosses = (from.Offset > 0 && to.Offset < 0) || (from.Offset < 0 && to.Offset > 0);
  if (!crosses) return kMissed;
  return from.Along - from.Offset * (to.Along - from.Along) / (to.Offset - from.Offset);
}

inline double EdgeHit(const TRayPoint& from, const TRayPoint& to) {
  if (from.OnRay()) return from.Along;
  return to.OnRay() ? to.Along : EdgeCrossing(from, to);
}

// Where a ray of a chroma above 1.5 last leaves the outline of a hue slice, from the points of its
// bands 0 to 20 as the ray sees them; -1 when it meets none of its edges. Edge e runs from the
// point of band e + 1 (band 20: from the white point) to that of band e; the last runs from band 0
// to the black point.
double FarthestCrossing(const TFocusRay& ray, std::span<const TRayPoint, kSegments> points,
                        double blackJ);

// From mid grey towards `color`. Straight down, the distance is that of `printerBlackJ`.
double BoundaryDistanceFromCentre(const TGamutBoundary& boundary, const TPolar& color,
                                  double blackJ, double printerBlackJ);

}  // namespace pomvex
