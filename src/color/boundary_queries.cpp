#include "color/boundary_queries.h"

#include <algorithm>

namespace pomvex {
namespace {

// A point this near a line counts as lying on it.
constexpr double kOnLine = 0.1;
constexpr double kSameElevation = 0.001;

// A point as seen along a ray: how far out, and how far to its left.
struct TRayPoint {
  double Along, Offset;

  bool OnRay() const { return std::abs(Offset) < kOnLine; }
};

struct TRay {
  explicit TRay(double angle) : Cos(std::cos(angle)), Sin(std::sin(angle)) {}

  TRayPoint Place(double x, double y) const { return {x * Cos + y * Sin, -x * Sin + y * Cos}; }

  double Cos, Sin;
};

TJab Between(const TJab& from, const TJab& to, double t) {
  return {from.J + t * (to.J - from.J), from.A + t * (to.A - from.A), from.B + t * (to.B - from.B)};
}

// The cut through a boundary at one hue.
class THueSlice {
 public:
  THueSlice(const TGamutBoundary& boundary, double hue)
      : Boundary(boundary), Sector(SegmentIndex(hue, 0).Hue), Direction(hue) {}

  TJab PointAt(int elevationIndex) const {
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
    return Between(from.Point, to.Point, -from.Offset / (to.Offset - from.Offset));
  }

  const TGamutBoundary& Boundary;
  int Sector;
  TRay Direction;
};

constexpr double kMissed = -1;

double EdgeCrossing(const TRayPoint& from, const TRayPoint& to) {
  const bool crosses = (from.Offset > 0 && to.Offset < 0) || (from.Offset < 0 && to.Offset > 0);
  if (!crosses) return kMissed;
  return from.Along - from.Offset * (to.Along - from.Along) / (to.Offset - from.Offset);
}

double EdgeHit(const TRayPoint& from, const TRayPoint& to) {
  if (from.OnRay()) return from.Along;
  return to.OnRay() ? to.Along : EdgeCrossing(from, to);
}

double DistanceAlongAxis(double lightness, double focusJ, double blackJ) {
  if (lightness - focusJ < -0.15) return std::abs(blackJ - focusJ);
  return lightness - focusJ > 0.15 ? std::abs(100 - focusJ) : 0;
}

// How far from mid grey the line through two points is met at `elevation`.
double RadiusBetween(const TPolar& first, const TPolar& second, double elevation) {
  const auto place = [elevation](const TPolar& point) {
    const double turn = point.Elevation - elevation;
    return TRayPoint{point.Radius * std::cos(turn), point.Radius * std::sin(turn)};
  };
  const TRayPoint from = place(first);
  const TRayPoint to = place(second);
  if (to.OnRay()) return second.Radius;
  if (from.OnRay()) return first.Radius;
  const double t = to.Offset == from.Offset ? 0.5 : -from.Offset / (to.Offset - from.Offset);
  return from.Along + t * (to.Along - from.Along);
}

}  // namespace

TJab BoundaryPointAtHue(const TGamutBoundary& boundary, int elevationIndex, double hue) {
  return THueSlice(boundary, hue).PointAt(elevationIndex);
}

double MaxChromaAtHue(const TGamutBoundary& boundary, double hue) {
  const THueSlice slice(boundary, hue);
  double chroma = 0;
  for (int e = 1; e < kSegments - 1; ++e) chroma = std::max(chroma, slice.PointAt(e).Chroma());
  return chroma;
}

double BoundaryDistanceFromFocus(const TGamutBoundary& boundary, const TPolar& color, double focusJ,
                                 double blackJ) {
  const double chroma = color.Chroma();
  if (chroma <= 1.5) return DistanceAlongAxis(color.Lightness(), focusJ, blackJ);

  const THueSlice slice(boundary, color.Hue);
  const TRay ray(std::atan((color.Lightness() - focusJ) / chroma));
  double farthest = kMissed;
  TRayPoint previous = ray.Place(0, 100 - focusJ);
  for (int e = kSegments - 1; e >= 0; --e) {
    const TJab point = slice.PointAt(e);
    const TRayPoint next = ray.Place(point.Chroma(), point.J - focusJ);
    farthest = std::max(farthest, EdgeHit(previous, next));
    previous = next;
  }
  return std::max(farthest, EdgeCrossing(previous, ray.Place(0, blackJ - focusJ)));
}

double BoundaryDistanceFromCentre(const TGamutBoundary& boundary, const TPolar& color,
                                  double blackJ, double printerBlackJ) {
  if (color.Chroma() <= 1) return color.Elevation >= 0 ? 50 : std::abs(printerBlackJ - 50);

  const THueSlice slice(boundary, color.Hue);
  const int band = SegmentIndex(color.Hue, color.Elevation).Elevation;
  const TPolar own = JabToPolar(slice.PointAt(band));
  if (std::abs(color.Elevation - own.Elevation) < kSameElevation) return own.Radius;

  const int nextBand = own.Elevation < color.Elevation ? band + 1 : band - 1;
  if (nextBand >= kSegments) return RadiusBetween(own, {0, kPi / 2, 50}, color.Elevation);
  if (nextBand < 0)
    return RadiusBetween(own, {0, -kPi / 2, std::abs(blackJ - 50)}, color.Elevation);
  const TPolar next = JabToPolar(slice.PointAt(nextBand));
  if (std::abs(color.Elevation - next.Elevation) < kSameElevation) return next.Radius;
  return RadiusBetween(own, next, color.Elevation);
}

}  // namespace pomvex
