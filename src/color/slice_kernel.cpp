// SliceDistanceFromFocus, several bands at a time. Every lane takes the same steps as the plain
// query: the candidates' offsets, the choice between them, the crossing, the ray's view of the
// point and where the ray meets each edge are the same products, sums, quotients and square roots,
// only side by side. The farthest of the hits is then taken one by one, in the same order.

#include "color/slice_kernel.h"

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

void PlaceSlicePoints(const TBoundaryColumns& columns, int sector, double hueCos, double hueSin,
                      double slopeCos, double slopeSin, double focusJ, TRayPoint* points) {
  const TD d;
  const TV cos = hn::Set(d, hueCos);
  const TV sin = hn::Set(d, hueSin);
  const TV zero = hn::Zero(d);
  const TV onLine = hn::Set(d, kOnLine);
  const auto load = [&](int hueIndex, size_t e) {
    const double* a = columns.A[hueIndex].data() + e;
    const double* b = columns.B[hueIndex].data() + e;
    TCandidates c{hn::Load(d, columns.J[hueIndex].data() + e), hn::Load(d, a), hn::Load(d, b),
                  zero};
    c.Offset = hn::Add(hn::Mul(hn::Neg(c.A), sin), hn::Mul(c.B, cos));
    return c;
  };
  const int before = WrapHueIndex(sector - 1);
  const int after = WrapHueIndex(sector + 1);
  for (size_t e = 0; e < TBoundaryColumns::kRows; e += hn::Lanes(d)) {
    const TCandidates early = load(before, e);
    const TCandidates own = load(sector, e);
    const TCandidates late = load(after, e);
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
    const TV y = hn::Sub(point.J, hn::Set(d, focusJ));
    const TV along = hn::Add(hn::Mul(x, hn::Set(d, slopeCos)), hn::Mul(y, hn::Set(d, slopeSin)));
    const TV offset =
        hn::Add(hn::Mul(hn::Neg(x), hn::Set(d, slopeSin)), hn::Mul(y, hn::Set(d, slopeCos)));
    hn::StoreInterleaved2(along, offset, d, &points[e].Along);
  }
}

// EdgeHit of every edge, from the point above to the one below.
void EdgeHits(const TRayPoint* points, double* hits) {
  const TD d;
  const TV zero = hn::Zero(d);
  const TV onLine = hn::Set(d, kOnLine);
  for (size_t e = 0; e < TBoundaryColumns::kRows; e += hn::Lanes(d)) {
    TV fromAlong, fromOffset, toAlong, toOffset;
    hn::LoadInterleaved2(d, &points[e + 1].Along, fromAlong, fromOffset);
    hn::LoadInterleaved2(d, &points[e].Along, toAlong, toOffset);
    const auto crosses = hn::Or(hn::And(hn::Gt(fromOffset, zero), hn::Lt(toOffset, zero)),
                                hn::And(hn::Lt(fromOffset, zero), hn::Gt(toOffset, zero)));
    const TV crossing = hn::Sub(fromAlong, hn::Div(hn::Mul(fromOffset, hn::Sub(toAlong, fromAlong)),
                                                   hn::Sub(toOffset, fromOffset)));
    TV hit = hn::IfThenElse(crosses, crossing, hn::Set(d, -1.0));
    hit = hn::IfThenElse(hn::Lt(hn::Abs(toOffset), onLine), toAlong, hit);
    hit = hn::IfThenElse(hn::Lt(hn::Abs(fromOffset), onLine), fromAlong, hit);
    hn::StoreU(hit, d, hits + e);
  }
}

// The slice's points as the ray sees them, and where the ray meets each edge between them.
void SliceHits(const TBoundaryColumns& columns, int sector, double hueCos, double hueSin,
               double slopeCos, double slopeSin, double focusJ, TRayPoint top, TRayPoint* points,
               double* hits) {
  PlaceSlicePoints(columns, sector, hueCos, hueSin, slopeCos, slopeSin, focusJ, points);
  points[kSegments] = top;
  EdgeHits(points, hits);
}

}  // namespace pomvex::slice_kernel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex {
namespace slice_kernel {
HWY_EXPORT(SliceHits);
}  // namespace slice_kernel

TBoundaryColumns::TBoundaryColumns(const TGamutBoundary& boundary) : Boundary(boundary) {
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      J[h][e] = boundary[h][e].J;
      A[h][e] = boundary[h][e].A;
      B[h][e] = boundary[h][e].B;
    }
  }
}

double SliceDistanceFromFocus(const TBoundaryColumns& columns, const TTurn& hue,
                              const TFocusRay& ray, double blackJ) {
  if (ray.Chroma <= 1.5) return BoundaryDistanceFromFocus(columns.Boundary, hue, ray, blackJ);
  // Room for the white point after the bands, and for reading one vector past the last.
  std::array<TRayPoint, TBoundaryColumns::kRows + 1> points;
  points.back() = {};
  std::array<double, TBoundaryColumns::kRows> hits;
  HWY_DYNAMIC_DISPATCH(slice_kernel::SliceHits)
  (columns, SegmentIndex(hue.Angle, 0).Hue, hue.Cos, hue.Sin, ray.Slope.Cos, ray.Slope.Sin,
   ray.FocusJ, PlaceOnRay(ray.Slope, 0, 100 - ray.FocusJ), points.data(), hits.data());
  return FarthestCrossing(ray, std::span(hits).first<kSegments>(), points[0], blackJ);
}

}  // namespace pomvex
#endif  // HWY_ONCE
