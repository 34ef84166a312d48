// SliceDistanceFromFocus, several bands at a time. Every lane takes the same steps as the plain
// query: the candidates' offsets, the choice between them, the crossing and the ray's view of the
// point are the same products, sums, quotients and square roots, only side by side. Where the ray
// meets the edges, and the farthest of that, is then taken one by one, in the same order, for the
// edges that it may meet; the others give the plain query's -1, which changes no maximum.

#include "color/slice_kernel.h"

#include <algorithm>
#include <bit>
#include <cmath>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "color/slice_kernel.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace pomvex::slice_kernel::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using TD = hn::ScalableTag<double>;
using TV = hn::Vec<TD>;

struct TCandidates {
  TV J, A, B, Offset;
};

// From one point towards another: from + t (to - from), component by component.
TCandidates Between(const TCandidates& from, const TCandidates& to, TV t) {
  return {hn::Add(from.J, hn::Mul(t, hn::Sub(to.J, from.J))),
          hn::Add(from.A, hn::Mul(t, hn::Sub(to.A, from.A))),
          hn::Add(from.B, hn::Mul(t, hn::Sub(to.B, from.B))), from.Offset};
}

TCandidates Choose(hn::Mask<TD> which, const TCandidates& yes, const TCandidates& no) {
  return {hn::IfThenElse(which, yes.J, no.J), hn::IfThenElse(which, yes.A, no.A),
          hn::IfThenElse(which, yes.B, no.B), hn::IfThenElse(which, yes.Offset, no.Offset)};
}

// Bits of the bands whose point lies, whatever it is within its bounds, farther than `margin` to
// the left of the ray (`left`) or to its right (`right`). The ray's slope has a cosine of 0 or
// more.
void SureSides(const TBoundaryColumns& columns, int sector, double slopeCos, double slopeSin,
               double focusJ, double margin, uint32_t* left, uint32_t* right) {
  const TD d;
  const TV cos = hn::Set(d, slopeCos);
  const TV minusSin = hn::Set(d, -slopeSin);
  const TV focus = hn::Set(d, focusJ);
  // Rising, the ray leaves the most chroma farthest on its right.
  const bool rising = slopeSin >= 0;
  const double* rightmost = (rising ? columns.MostChroma : columns.LeastChroma)[sector].data();
  const double* leftmost = (rising ? columns.LeastChroma : columns.MostChroma)[sector].data();
  uint32_t leftBits = 0, rightBits = 0;
  for (size_t e = 0; e < TBoundaryColumns::kRows; e += hn::Lanes(d)) {
    const TV least =
        hn::Add(hn::Mul(hn::Load(d, rightmost + e), minusSin),
                hn::Mul(hn::Sub(hn::Load(d, columns.LeastJ[sector].data() + e), focus), cos));
    const TV most =
        hn::Add(hn::Mul(hn::Load(d, leftmost + e), minusSin),
                hn::Mul(hn::Sub(hn::Load(d, columns.MostJ[sector].data() + e), focus), cos));
    uint8_t bits[8] = {};
    hn::StoreMaskBits(d, hn::Gt(least, hn::Set(d, margin)), bits);
    leftBits |= uint32_t{bits[0]} << e;
    hn::StoreMaskBits(d, hn::Lt(most, hn::Set(d, -margin)), bits);
    rightBits |= uint32_t{bits[0]} << e;
  }
  *left = leftBits & columns.Bounded[sector];
  *right = rightBits & columns.Bounded[sector];
}

// The points of the bands from `e` on, one vector of them.
void PlaceWindow(const TBoundaryColumns& columns, int sector, const TSliceRay& ray, size_t e,
                 TRayPoint* points) {
  const TD d;
  const TV cos = hn::Set(d, ray.HueCos);
  const TV sin = hn::Set(d, ray.HueSin);
  const TV zero = hn::Zero(d);
  const TV onLine = hn::Set(d, kOnLine);
  const auto load = [&](int hueIndex) {
    TCandidates c{hn::LoadU(d, columns.J[hueIndex].data() + e),
                  hn::LoadU(d, columns.A[hueIndex].data() + e),
                  hn::LoadU(d, columns.B[hueIndex].data() + e), zero};
    c.Offset = hn::Add(hn::Mul(hn::Neg(c.A), sin), hn::Mul(c.B, cos));
    return c;
  };
  const TCandidates early = load(WrapHueIndex(sector - 1));
  const TCandidates own = load(sector);
  const TCandidates late = load(WrapHueIndex(sector + 1));
  const auto lateAhead = hn::Gt(late.Offset, early.Offset);
  const TCandidates ahead = Choose(lateAhead, late, early);
  const TCandidates behind = Choose(lateAhead, early, late);

  // A crossing before the own point, else one after it, else half way between the outer two.
  const auto crossesBefore = hn::And(hn::Gt(ahead.Offset, zero), hn::Lt(own.Offset, zero));
  const auto crossesAfter = hn::And(hn::Gt(own.Offset, zero), hn::Lt(behind.Offset, zero));
  const auto crosses = hn::Or(crossesBefore, crossesAfter);
  const TCandidates from = Choose(hn::AndNot(crossesBefore, crossesAfter), own, ahead);
  const TCandidates to = Choose(crossesBefore, own, behind);
  const TV t = hn::IfThenElse(
      crosses, hn::Div(hn::Neg(from.Offset), hn::Sub(to.Offset, from.Offset)), hn::Set(d, 0.5));
  TCandidates point = Between(from, to, t);
  point = Choose(hn::Lt(hn::Abs(late.Offset), onLine), late, point);
  point = Choose(hn::Lt(hn::Abs(own.Offset), onLine), own, point);
  point = Choose(hn::Lt(hn::Abs(early.Offset), onLine), early, point);

  const TV x = hn::Sqrt(hn::Add(hn::Mul(point.A, point.A), hn::Mul(point.B, point.B)));
  const TV y = hn::Sub(point.J, hn::Set(d, ray.FocusJ));
  const TV along =
      hn::Add(hn::Mul(x, hn::Set(d, ray.SlopeCos)), hn::Mul(y, hn::Set(d, ray.SlopeSin)));
  const TV offset =
      hn::Add(hn::Mul(hn::Neg(x), hn::Set(d, ray.SlopeSin)), hn::Mul(y, hn::Set(d, ray.SlopeCos)));
  hn::StoreInterleaved2(along, offset, d, &points[e].Along);
}

// Where the next vector of the bands in `rest` starts: at the lowest band still wanted. Takes its
// bands out of `rest`.
size_t NextWindow(uint32_t& rest) {
  const size_t lanes = hn::Lanes(TD());
  const size_t e = std::min<size_t>(std::countr_zero(rest), TBoundaryColumns::kRows - lanes);
  rest &= ~(((uint32_t{1} << lanes) - 1) << e);
  return e;
}

TSliceEdges EdgesOf(const TBoundaryColumns& columns, int sector, const TSliceRay& ray) {
  uint32_t left = 0, right = 0;
  if (ray.Bounded) {
    SureSides(columns, sector, ray.SlopeCos, ray.SlopeSin, ray.FocusJ, ray.Margin, &left, &right);
  }
  return EdgesToMeet(left, right, ray.Top, ray.Black);
}

// For each of one or two slices, the points that the edges the ray may meet run between, and those
// edges. The vectors of two are taken in turn, so that the work on one fills the other's waits.
void PlaceSlices(const TSliceQuery* queries, int count, TSliceEdges* edges) {
  for (int n = 0; n < count; ++n) {
    edges[n] = EdgesOf(*queries[n].Columns, queries[n].Sector, queries[n].Ray);
  }
  uint32_t first = edges[0].Bands, second = count > 1 ? edges[1].Bands : 0;
  while (first != 0 || second != 0) {
    if (first != 0) {
      PlaceWindow(*queries[0].Columns, queries[0].Sector, queries[0].Ray, NextWindow(first),
                  queries[0].Points);
    }
    if (second != 0) {
      PlaceWindow(*queries[1].Columns, queries[1].Sector, queries[1].Ray, NextWindow(second),
                  queries[1].Points);
    }
  }
}

}  // namespace pomvex::slice_kernel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex {
namespace slice_kernel {
HWY_EXPORT(PlaceSlices);
}  // namespace slice_kernel

namespace {

struct TPlanePoint {
  double A, B;
};

double Norm(TPlanePoint p) { return std::sqrt(p.A * p.A + p.B * p.B); }

// Of the segment from `p` to `q`, the point nearest the origin, and how far that is.
double NearestOnSegment(TPlanePoint p, TPlanePoint q) {
  const TPlanePoint d = {q.A - p.A, q.B - p.B};
  const double length = d.A * d.A + d.B * d.B;
  const double t = length > 0 ? std::clamp(-(p.A * d.A + p.B * d.B) / length, 0.0, 1.0) : 0;
  return Norm({p.A + t * d.A, p.B + t * d.B});
}

// The least chroma of the triangle of three points: 0 when it holds the grey axis.
double LeastChromaOf(const std::array<TPlanePoint, 3>& p) {
  const auto side = [&](int i, int j) { return p[i].A * p[j].B - p[i].B * p[j].A; };
  const double s0 = side(0, 1), s1 = side(1, 2), s2 = side(2, 0);
  if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return 0;
  return std::min(
      {NearestOnSegment(p[0], p[1]), NearestOnSegment(p[1], p[2]), NearestOnSegment(p[2], p[0])});
}

// Room for the rounding of a point worked out between others of this size, and of the offsets.
double RoundingRoom(double size) { return 1e-6 + 1e-9 * size; }

}  // namespace

TBoundaryColumns::TBoundaryColumns(const TGamutBoundary& boundary) : Boundary(boundary) {
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      J[h][e] = boundary[h][e].J;
      A[h][e] = boundary[h][e].A;
      B[h][e] = boundary[h][e].B;
    }
  }
  for (int sector = 0; sector < kSegments; ++sector) {
    for (int e = 0; e < kSegments; ++e) {
      std::array<TPlanePoint, 3> points;
      std::array<double, 3> lightness;
      double size = 0;
      bool finite = true;
      for (int n = 0; n < 3; ++n) {
        const int h = WrapHueIndex(sector - 1 + n);
        points[n] = {A[h][e], B[h][e]};
        lightness[n] = J[h][e];
        for (const double v : {A[h][e], B[h][e], J[h][e]}) {
          finite = finite && std::isfinite(v);
          size = std::max(size, std::abs(v));
        }
      }
      if (!finite) continue;
      const double room = RoundingRoom(size);
      LeastJ[sector][e] = std::ranges::min(lightness) - room;
      MostJ[sector][e] = std::ranges::max(lightness) + room;
      LeastChroma[sector][e] = std::max(LeastChromaOf(points) - room, 0.0);
      MostChroma[sector][e] = std::max({Norm(points[0]), Norm(points[1]), Norm(points[2])}) + room;
      Bounded[sector] |= uint32_t{1} << e;
    }
  }
}

namespace slice_kernel {

TSliceEdges EdgesToMeet(uint32_t left, uint32_t right, const TRayPoint& top,
                        const TRayPoint& black) {
  constexpr uint32_t kBands = (uint32_t{1} << kSegments) - 1;
  left = (left & kBands) | uint32_t{top.Offset >= kOnLine} << kSegments;
  right = (right & kBands) | uint32_t{top.Offset <= -kOnLine} << kSegments;
  // Edge e, from the point above band e to band e, can be met unless both ends lie on one side.
  TSliceEdges edges;
  edges.Edges = ~((left & left >> 1) | (right & right >> 1)) & kBands;
  edges.Lowest =
      !((left & 1) != 0 && !(black.Offset < 0)) && !((right & 1) != 0 && !(black.Offset > 0));
  edges.Bands = (edges.Edges | edges.Edges << 1 | uint32_t{edges.Lowest}) & kBands;
  return edges;
}

}  // namespace slice_kernel

namespace {

slice_kernel::TSliceRay SliceRay(const TTurn& hue, const TFocusRay& ray, double blackJ) {
  return {.HueCos = hue.Cos,
          .HueSin = hue.Sin,
          .SlopeCos = ray.Slope.Cos,
          .SlopeSin = ray.Slope.Sin,
          .FocusJ = ray.FocusJ,
          .Margin = kOnLine + RoundingRoom(std::abs(ray.FocusJ)),
          .Bounded = ray.Slope.Cos >= 0 && std::isfinite(ray.Slope.Cos) &&
                     std::isfinite(ray.Slope.Sin) && std::isfinite(ray.FocusJ),
          .Top = PlaceOnRay(ray.Slope, 0, 100 - ray.FocusJ),
          .Black = PlaceOnRay(ray.Slope, 0, blackJ - ray.FocusJ)};
}

// The points of the bands, then the white point, and room for reading one vector past the last.
using TSlicePoints = std::array<TRayPoint, TBoundaryColumns::kRows + 1>;

double FarthestHit(const slice_kernel::TSliceRay& ray, const slice_kernel::TSliceEdges& edges,
                   TSlicePoints& points) {
  points[kSegments] = ray.Top;
  double farthest = kMissed;
  for (uint32_t rest = edges.Edges; rest != 0;) {
    const int e = std::bit_width(rest) - 1;  // from the top down, as the plain query goes
    farthest = std::max(farthest, EdgeHit(points[e + 1], points[e]));
    rest &= ~(uint32_t{1} << e);
  }
  return edges.Lowest ? std::max(farthest, EdgeCrossing(points[0], ray.Black)) : farthest;
}

template <size_t kCount>
std::array<double, kCount> DistancesFromFocus(const std::array<TSliceOfBoundary, kCount>& slices,
                                              const TFocusRay& ray) {
  std::array<double, kCount> distances;
  if (ray.Chroma <= 1.5) {
    for (size_t n = 0; n < kCount; ++n) {
      distances[n] = BoundaryDistanceFromFocus(slices[n].Columns.Boundary, slices[n].Hue, ray,
                                               slices[n].BlackJ);
    }
    return distances;
  }
  std::array<TSlicePoints, kCount> points;
  std::array<slice_kernel::TSliceQuery, kCount> queries;
  for (size_t n = 0; n < kCount; ++n) {
    queries[n] = {&slices[n].Columns, SegmentIndex(slices[n].Hue.Angle, 0).Hue,
                  SliceRay(slices[n].Hue, ray, slices[n].BlackJ), points[n].data()};
  }
  std::array<slice_kernel::TSliceEdges, kCount> edges;
  HWY_DYNAMIC_DISPATCH(slice_kernel::PlaceSlices)(queries.data(), kCount, edges.data());
  for (size_t n = 0; n < kCount; ++n)
    distances[n] = FarthestHit(queries[n].Ray, edges[n], points[n]);
  return distances;
}

}  // namespace

std::array<double, 2> SliceDistancesFromFocus(const std::array<TSliceOfBoundary, 2>& slices,
                                              const TFocusRay& ray) {
  return DistancesFromFocus(slices, ray);
}

double SliceDistanceFromFocus(const TBoundaryColumns& columns, const TTurn& hue,
                              const TFocusRay& ray, double blackJ) {
  return DistancesFromFocus<1>({{{columns, hue, blackJ}}}, ray)[0];
}

}  // namespace pomvex
#endif  // HWY_ONCE
