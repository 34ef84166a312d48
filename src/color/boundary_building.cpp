/*
 * Builds a gamut boundary as a grid of hue and elevation segments, each holding one colour point.
 * Samples compete for the segments by distance, then gaps are filled along the columns and rings,
 * and separate passes smooth out dents. Filling and smoothing share one construction: the chord
 * between two neighbours is cut by a plane through the point's own hue or elevation, so the point
 * moves in or out but keeps its direction. Both work in place, so each step sees the results of
 * the steps before it.
 */
#include "color/boundary_building.h"

#include <optional>

namespace pomvex {
namespace {

// Limits the distance from the upper to the lower neighbour, not the distance on each side.
constexpr int kMaxGap = 6;

// A colour or a direction as (A, B, J). The fills work in double, the smoothing in float.
template <class T>
struct TVector {
  T X, Y, Z;

  static TVector Of(const TJab& c) { return {T(c.A), T(c.B), T(c.J)}; }
  TJab Color() const { return {Z, X, Y}; }

  TVector operator+(const TVector& v) const { return {X + v.X, Y + v.Y, Z + v.Z}; }
  TVector operator-(const TVector& v) const { return {X - v.X, Y - v.Y, Z - v.Z}; }
  TVector operator*(T factor) const { return {X * factor, Y * factor, Z * factor}; }
  T Dot(const TVector& v) const { return X * v.X + Y * v.Y + Z * v.Z; }
  T Length() const { return std::sqrt(Dot(*this)); }
  TVector Cross(const TVector& v) const {
    return {Y * v.Z - Z * v.Y, Z * v.X - X * v.Z, X * v.Y - Y * v.X};
  }
};

template <class T>
struct TPlane {
  TVector<T> Normal;
  TVector<T> Through;

  // Where the line through two colours meets the plane; half way between them if it never does.
  TJab Crossing(const TJab& first, const TJab& second) const {
    const auto from = TVector<T>::Of(first);
    const auto chord = TVector<T>::Of(second) - from;
    const T slope = Normal.Dot(chord);
    // With the first colour 3 below the plane and the second 1 above it, t is 3 / 4. The length of
    // Normal cancels out, so it need not be 1. t is not confined to 0..1, so the crossing may lie
    // beyond either colour.
    const T t = slope == 0 ? T(0.5) : (Normal.Dot(Through) - Normal.Dot(from)) / slope;
    return (from + chord * t).Color();
  }
};

// Far out, at right angles to the middle of a hue sector.
TJab Sideways(int hueIndex) { return AtHue({0, 1000}, (hueIndex + 0.5) * kSectorWidth - kPi / 2); }

// The plane of the colours that have the elevation of `color`, near its sector.
template <class T>
TPlane<T> ElevationPlane(const TJab& color, int hueIndex) {
  // The plane passes through mid grey and holds both the direction to the colour and the sideways
  // direction. It therefore matches the elevation exactly only in the middle of the sector.
  const TVector<T> centre = {0, 0, 50};
  return {(TVector<T>::Of(color) - centre).Cross(TVector<T>::Of(Sideways(hueIndex))), centre};
}

// The plane of the colours that have the hue of `color`.
template <class T>
TPlane<T> HuePlane(const TJab& color) {
  // The plane holds the J axis and the colour. A colour on the axis makes the normal zero, and
  // Crossing then answers with the middle of the chord.
  return {TVector<T>{0, 0, -100}.Cross({T(color.A), T(color.B), 0}), {0, 0, 0}};
}

// Chroma below 0.5, compared as squares.
bool IsNearNeutral(const TJab& color) { return color.A * color.A + color.B * color.B < 0.25; }

struct TNeighbours {
  int Upper, Lower;
};

template <class TIsFilled>
std::optional<TNeighbours> FindNeighbours(int index, TIsFilled isFilled) {
  // The downward search starts at the upper neighbour, not at index: for an empty 5 with 8 filled
  // above it, it goes down to 2 at most. The segments passed on the way up are empty, so with
  // index itself empty the lower neighbour found lies below it.
  const auto search = [&](int from, int step) -> std::optional<int> {
    for (int distance = 1; distance <= kMaxGap; ++distance) {
      if (isFilled(from + step * distance)) return from + step * distance;
    }
    return std::nullopt;
  };
  const std::optional<int> upper = search(index, 1);
  const std::optional<int> lower = upper ? search(*upper, -1) : std::nullopt;
  return lower ? std::optional(TNeighbours{*upper, *lower}) : std::nullopt;
}

// The indices 21 and -1 stand for the two ends of the column on the J axis.
std::optional<TNeighbours> FindElevationNeighbours(const TGamutBoundary& boundary, int h, int e) {
  // The range tests come first, so the grid is not read outside its bounds.
  return FindNeighbours(e,
                        [&](int i) { return i < 0 || i >= kSegments || boundary[h][i].Count > 0; });
}

std::optional<TNeighbours> FindHueNeighbours(const TGamutBoundary& boundary, int h, int e) {
  // The search counts in unwrapped indices, which lets a gap run across the seam between the last
  // hue and the first. Only the answers are wrapped.
  const auto found =
      FindNeighbours(h, [&](int i) { return boundary[WrapHueIndex(i)][e].Count > 0; });
  if (!found) return std::nullopt;
  return TNeighbours{WrapHueIndex(found->Upper), WrapHueIndex(found->Lower)};
}

TJab ColumnPoint(const TGamutBoundary& boundary, int h, int e, double topJ, double bottomJ) {
  if (e >= kSegments) return {topJ, 0, 0};
  return e < 0 ? TJab{bottomJ, 0, 0} : boundary[h][e].Point();
}

void MovePoint(TGamutBoundary& boundary, int h, int e, const TJab& point) {
  boundary[h][e].SetPoint(point);
  ClampSegmentPoint(boundary, h, e);
}

bool IsDent(const TJab& before, const TJab& point, const TJab& after, const TJab& reference,
            float minimumAngle) {
  // Rounded to float so that the angle is compared at the precision of the threshold.
  return static_cast<float>(BendAngle(before, point, after, reference)) < minimumAngle;
}

void SampleCubeFaces(const TColorSpaces& spaces, TGamutBoundary& boundary) {
  constexpr int kSteps = 64;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      // Both ends of the range are hit exactly: 0 gives 0, 32 gives 127 and 64 gives 255. Cube
      // edges are sampled by more than one face, which does no harm because an equal radius does
      // not replace a point.
      const int u = i * 255 / kSteps;
      const int v = j * 255 / kSteps;
      const TRgb faces[] = {{u, v, 0}, {u, v, 255}, {u, 0, v}, {u, 255, v}, {0, u, v}, {255, u, v}};
      for (const TRgb color : faces) AddBoundarySample(boundary, RgbToJab(spaces, color));
    }
  }
}

}  // namespace

void AddBoundarySample(TGamutBoundary& boundary, const TJab& color) {
  // Rounding comes before the polar form, so that the segment, the radius and the stored point all
  // derive from the same values.
  const TJab point = TVector<float>::Of(color).Color();
  const TPolar polar = JabToPolar(point);
  // A NaN radius would fail the comparison below and take over the segment, so it has to be turned
  // away here.
  if (IsNearNeutral(point) || !std::isfinite(polar.Radius)) return;
  const TSegmentIndex index = SegmentIndex(polar.Hue, polar.Elevation);
  TGamutSegment& segment = boundary[index.Hue][index.Elevation];
  if (segment.Radius >= polar.Radius) return;
  // Counts the times the segment was taken over, not the samples that fell into it. The fills only
  // ask whether it is above 0.
  ++segment.Count;
  segment.SetPoint(point);
  segment.SetPolar(polar);
}

void FillEmptyElevationSegments(TGamutBoundary& boundary, int hueIndex, double topJ,
                                double bottomJ) {
  const auto point = [&](int e) { return ColumnPoint(boundary, hueIndex, e, topJ, bottomJ); };
  for (int e = 0; e < kSegments; ++e) {
    if (boundary[hueIndex][e].Count > 0) continue;
    const auto found = FindElevationNeighbours(boundary, hueIndex, e);
    if (!found) continue;
    // The neighbours may be -1 or kSegments, so ClampSegmentPoint has to accept indices off the
    // grid. The clamping precedes the plane and the chord because both are built from these
    // points.
    for (const int i : {found->Upper, e, found->Lower}) ClampSegmentPoint(boundary, hueIndex, i);
    const auto plane = ElevationPlane<double>(point(e), hueIndex);
    // The empty segment's own point serves only to give the elevation of the plane; its distance
    // from mid grey has no influence.
    MovePoint(boundary, hueIndex, e, plane.Crossing(point(found->Upper), point(found->Lower)));
    // Marks the segment as filled at once, so the next one can lean on it: between 4 and 8,
    // segment 5 uses 4 and 8, and 6 then uses 5 and 8.
    boundary[hueIndex][e].Count = 1;
  }
}

void FillEmptyHueSegments(TGamutBoundary& boundary, int elevationIndex) {
  const auto point = [&](int h) { return boundary[h][elevationIndex].Point(); };
  for (int h = 0; h < kSegments; ++h) {
    if (boundary[h][elevationIndex].Count > 0) continue;
    const auto found = FindHueNeighbours(boundary, h, elevationIndex);
    if (!found) continue;
    for (const int i : {found->Upper, h, found->Lower})
      ClampSegmentPoint(boundary, i, elevationIndex);
    // An empty segment still holds a point, and its hue sets the plane.
    const auto plane = HuePlane<double>(point(h));
    MovePoint(boundary, h, elevationIndex,
              plane.Crossing(point(found->Upper), point(found->Lower)));
    boundary[h][elevationIndex].Count = 1;
  }
}

void BuildMonitorGamut(TColorSpaces& spaces, TGamuts& gamuts) {
  // Has to precede the sampling, which converts colours through spaces.
  UpdateViewingConditions(spaces);
  TGamutBoundary& boundary = gamuts.MonitorGamut;
  ResetBoundary(boundary, kSeedRadius);
  SampleCubeFaces(spaces, boundary);
  // Needed before the columns are filled, since it is their lower end on the J axis.
  gamuts.MonitorBlackJ = static_cast<float>(RgbToJab(spaces, {0, 0, 0}).J);
  for (int h = 0; h < kSegments; ++h)
    FillEmptyElevationSegments(boundary, h, 100, gamuts.MonitorBlackJ);
  // The rings come second, so they can also use segments that the columns have just filled.
  for (int e = 0; e < kSegments; ++e) FillEmptyHueSegments(boundary, e);
}

double BendAngle(const TJab& a, const TJab& b, const TJab& c, const TJab& reference) {
  const auto of = TVector<double>::Of;
  const auto in = of(b) - of(a);
  const auto out = of(c) - of(b);
  const double lengths = in.Length() * out.Length();
  // Coinciding points have no direction; the substitute divisor gives acos(0), a quarter turn,
  // which counts as positive and not as a dent.
  const double angle = std::acos(in.Dot(out) / (lengths == 0 ? 0.00001 : lengths));
  // On a straight path rounding can push the cosine just past 1, where acos gives NaN; that means
  // no bend.
  if (std::isnan(angle)) return 0;
  return in.Cross(out).Dot(of(reference) - of(a)) < 0 ? -angle : angle;
}

bool SmoothHueRing(TGamutBoundary& boundary, int elevationIndex, float minimumAngle) {
  const auto point = [&](int h) { return boundary[WrapHueIndex(h)][elevationIndex].Point(); };
  bool moved = false;
  for (int h = 0; h < kSegments; ++h) {
    for (const int i : {h - 1, h, h + 1})
      ClampSegmentPoint(boundary, WrapHueIndex(i), elevationIndex);
    // The reference lies far up the J axis, so a ring that bulges outwards turns in the positive
    // sense as the hue grows.
    if (!IsDent(point(h - 1), point(h), point(h + 1), {1000, 0, 0}, minimumAngle)) continue;
    // A point near the axis has no usable hue, so the centre of its segment supplies the plane.
    const auto plane = HuePlane<float>(
        IsNearNeutral(point(h)) ? PolarToJab(SegmentCentre(h, elevationIndex, 1)) : point(h));
    MovePoint(boundary, h, elevationIndex, plane.Crossing(point(h - 1), point(h + 1)));
    moved = true;
  }
  return moved;
}

bool SmoothElevationColumn(TGamutBoundary& boundary, int hueIndex, float minimumAngle,
                           float blackJ) {
  const auto point = [&](int e) { return ColumnPoint(boundary, hueIndex, e, 100, blackJ); };
  bool moved = false;
  for (int e = 0; e < kSegments; ++e) {
    for (const int i : {e - 1, e, e + 1}) ClampSegmentPoint(boundary, hueIndex, i);
    // Going up the column, an outward bulge turns positively as seen from the sideways reference.
    // The bottom and top segments have the black and white ends of the axis as neighbours.
    if (!IsDent(point(e - 1), point(e), point(e + 1), Sideways(hueIndex), minimumAngle)) continue;
    const auto plane = ElevationPlane<float>(point(e), hueIndex);
    MovePoint(boundary, hueIndex, e, plane.Crossing(point(e - 1), point(e + 1)));
    moved = true;
  }
  return moved;
}

}  // namespace pomvex
