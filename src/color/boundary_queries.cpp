/*
 * Finds where a gamut boundary lies at a given hue, and how far away it is along a ray from a
 * focus on the J axis or from mid grey. THueSlice reduces the grid to one point per elevation
 * band, which leaves an outline in chroma and lightness. The distance queries turn that outline so
 * that the ray becomes an axis: Along is the distance on it, and a change in the sign of Offset
 * between two points marks a crossing.
 */
#include "color/boundary_queries.h"

#include <algorithm>

namespace pomvex {
namespace {

constexpr double kSameElevation = 0.001;

struct TRay {
  explicit TRay(const TTurn& turn) : Turn(turn) {}
  explicit TRay(double angle) : TRay(TTurn(angle)) {}

  TRayPoint Place(double x, double y) const { return PlaceOnRay(Turn, x, y); }

  TTurn Turn;
};

TJab Between(const TJab& from, const TJab& to, double t) {
  return {from.J + t * (to.J - from.J), from.A + t * (to.A - from.A), from.B + t * (to.B - from.B)};
}

// The cut through a boundary at one hue.
class THueSlice {
 public:
  // Keeps a reference to the boundary, which has to outlive the slice. Elevation 0 serves only to
  // look up the hue sector.
  THueSlice(const TGamutBoundary& boundary, const TTurn& hue)
      : Boundary(boundary), Sector(SegmentIndex(hue.Angle, 0).Hue), Direction(hue) {}

  TJab PointAt(int elevationIndex) const {
    // A stored point may lie on either side of the slice within its sector, so the sectors on both
    // sides are needed to find a pair that encloses it.
    const TCandidate before = CandidateAt(Sector - 1, elevationIndex);
    const TCandidate own = CandidateAt(Sector, elevationIndex);
    const TCandidate after = CandidateAt(Sector + 1, elevationIndex);
    for (const TCandidate* candidate : {&before, &own, &after}) {
      if (std::abs(candidate->Offset) < kOnLine) return candidate->Point;
    }
    const TCandidate& ahead = after.Offset > before.Offset ? after : before;
    const TCandidate& behind = after.Offset > before.Offset ? before : after;
    if (ahead.Offset > 0 && own.Offset < 0) return Crossing(ahead, own);
    if (own.Offset > 0 && behind.Offset < 0) return Crossing(own, behind);
    // No pair encloses the slice, so the middle between the outer candidates stands in.
    return Between(ahead.Point, behind.Point, 0.5);
  }

 private:
  struct TCandidate {
    TJab Point;
    double Offset;  // from the slice, positive towards larger hues
  };

  TCandidate CandidateAt(int hueIndex, int elevationIndex) const {
    const TJab point = Boundary[WrapHueIndex(hueIndex)][elevationIndex].Point();
    return {point, Direction.Place(point.A, point.B).Offset};
  }

  static TJab Crossing(const TCandidate& from, const TCandidate& to) {
    // Offsets of 3 and -1 give t = 3 / 4, closer to the second point. The callers pass offsets of
    // opposite sign, so the divisor is not 0.
    return Between(from.Point, to.Point, -from.Offset / (to.Offset - from.Offset));
  }

  const TGamutBoundary& Boundary;
  int Sector;
  TRay Direction;
};

// Measures along the J axis itself: from a focus of 50, a lightness of 70 gives the 50 up to
// white, and one of 30 with black at 10 gives 40. Within 0.15 of the focus there is no direction,
// and the result is 0.
double DistanceAlongAxis(double lightness, double focusJ, double blackJ) {
  if (lightness - focusJ < -0.15) return std::abs(blackJ - focusJ);
  return lightness - focusJ > 0.15 ? std::abs(100 - focusJ) : 0;
}

// How far from mid grey the line through two points is met at `elevation`.
double RadiusBetween(const TPolar& first, const TPolar& second, double elevation) {
  // Turns the point by the elevation sought, so that the ray becomes the axis and the line can be
  // met at Offset 0.
  const auto place = [elevation](const TPolar& point) {
    const double turn = point.Elevation - elevation;
    return TRayPoint{point.Radius * std::cos(turn), point.Radius * std::sin(turn)};
  };
  const TRayPoint from = place(first);
  const TRayPoint to = place(second);
  if (to.OnRay()) return second.Radius;
  if (from.OnRay()) return first.Radius;
  // Equal offsets mean a line parallel to the ray, for which the middle is taken instead of
  // dividing by 0.
  const double t = to.Offset == from.Offset ? 0.5 : -from.Offset / (to.Offset - from.Offset);
  return from.Along + t * (to.Along - from.Along);
}

}  // namespace

TJab BoundaryPointAtHue(const TGamutBoundary& boundary, int elevationIndex, double hue) {
  return THueSlice(boundary, TTurn(hue)).PointAt(elevationIndex);
}

double MaxChromaAtHue(const TGamutBoundary& boundary, double hue) {
  const THueSlice slice(boundary, TTurn(hue));
  double chroma = 0;
  // The lowest and highest bands, next to the ends of the J axis, are left out.
  for (int e = 1; e < kSegments - 1; ++e) chroma = std::max(chroma, slice.PointAt(e).Chroma());
  return chroma;
}

double BoundaryDistanceFromFocus(const TGamutBoundary& boundary, const TPolar& color, double focusJ,
                                 double blackJ) {
  return BoundaryDistanceFromFocus(boundary, TTurn(color.Hue),
                                   TFocusRay(color.Chroma(), color.Lightness(), focusJ), blackJ);
}

double BoundaryDistanceFromFocus(const TGamutBoundary& boundary, const TTurn& hue,
                                 const TFocusRay& ray, double blackJ) {
  // So close to the axis the hue says little, so the answer does not depend on the slice.
  if (ray.Chroma <= 1.5) return DistanceAlongAxis(ray.Lightness, ray.FocusJ, blackJ);

  const THueSlice slice(boundary, hue);
  const TRay turn(ray.Slope);
  std::array<TRayPoint, kSegments> points;
  for (int e = 0; e < kSegments; ++e) {
    const TJab point = slice.PointAt(e);
    // Lightness is taken relative to the focus, which puts the start of the ray at the origin.
    points[e] = turn.Place(point.Chroma(), point.J - ray.FocusJ);
  }
  return FarthestCrossing(ray, points, blackJ);
}

// The points must already be placed on this ray's slope, in order of rising elevation. The walk
// starts at white on the axis, goes down through the bands and closes the outline at black. A
// dented outline can be crossed more than once, so the largest distance wins; kMissed remains if
// no edge gives more.
double FarthestCrossing(const TFocusRay& ray, std::span<const TRayPoint, kSegments> points,
                        double blackJ) {
  double farthest = kMissed;
  TRayPoint previous = PlaceOnRay(ray.Slope, 0, 100 - ray.FocusJ);
  for (int e = kSegments - 1; e >= 0; --e) {
    farthest = std::max(farthest, EdgeHit(previous, points[e]));
    previous = points[e];
  }
  return std::max(farthest, EdgeCrossing(points[0], PlaceOnRay(ray.Slope, 0, blackJ - ray.FocusJ)));
}

double BoundaryDistanceFromCentre(const TGamutBoundary& boundary, const TPolar& color,
                                  double blackJ, double printerBlackJ) {
  if (color.Chroma() <= 1) return color.Elevation >= 0 ? 50 : std::abs(printerBlackJ - 50);

  const THueSlice slice(boundary, TTurn(color.Hue));
  const int band = SegmentIndex(color.Hue, color.Elevation).Elevation;
  const TPolar own = JabToPolar(slice.PointAt(band));
  if (std::abs(color.Elevation - own.Elevation) < kSameElevation) return own.Radius;

  // A boundary point below the colour's elevation means that the outline meets the ray on the way
  // to the band above, otherwise on the way to the one below. Past the last band the end of the J
  // axis takes the place of the neighbour.
  const int nextBand = own.Elevation < color.Elevation ? band + 1 : band - 1;
  if (nextBand >= kSegments) return RadiusBetween(own, {0, kPi / 2, 50}, color.Elevation);
  if (nextBand < 0)
    return RadiusBetween(own, {0, -kPi / 2, std::abs(blackJ - 50)}, color.Elevation);
  const TPolar next = JabToPolar(slice.PointAt(nextBand));
  if (std::abs(color.Elevation - next.Elevation) < kSameElevation) return next.Radius;
  return RadiusBetween(own, next, color.Elevation);
}

}  // namespace pomvex
