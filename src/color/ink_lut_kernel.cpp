// InterpolateInkLut: the weighted sums of a node's inks side by side, in the same order of corners,
// so that every ink's sum takes the same products and additions as in LookupInkLut, and their
// rounding side by side too.

#include "color/ink_lut.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "color/ink_lut_kernel.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace pomvex::ink_lut_kernel::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// All eight bytes of each node, the two spare ones included; `rounded` holds eight. Each sum is
// rounded as RoundToByte rounds it: limited to 0..255, NaN to 0, and halves to the even one.
void SumCorners(const TLutCorners& corners, int32_t* rounded) {
  const hn::ScalableTag<double> d;
  const hn::Rebind<int32_t, decltype(d)> di;
  const hn::Rebind<uint8_t, decltype(di)> d8;
  const size_t lanes = hn::Lanes(d);
  for (size_t first = 0; first < sizeof(TLutNode); first += lanes) {
    auto sum = hn::Zero(d);
    for (int corner = 0; corner < 8; ++corner) {
      const auto inks =
          hn::PromoteTo(d, hn::PromoteTo(di, hn::LoadU(d8, corners.Nodes[corner]->data() + first)));
      sum = hn::Add(sum, hn::Mul(hn::Set(d, corners.Weights[corner]), inks));
    }
    const auto limited =
        hn::IfThenElse(hn::Gt(sum, hn::Zero(d)), hn::Min(sum, hn::Set(d, 255.0)), hn::Zero(d));
    hn::StoreU(hn::DemoteTo(di, hn::Round(limited)), di, rounded + first);
  }
}

}  // namespace pomvex::ink_lut_kernel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex {
namespace ink_lut_kernel {
HWY_EXPORT(SumCorners);
}  // namespace ink_lut_kernel

TInks InterpolateInkLut(const TInkLut& table, const TLutCoord& coord) {
  if (!table.Valid) return {};
  int32_t rounded[sizeof(TLutNode)];
  HWY_DYNAMIC_DISPATCH(ink_lut_kernel::SumCorners)(LutCornersAround(table, coord), rounded);
  TInks inks;
  for (int ink = 0; ink < kLutInks; ++ink) inks[ink] = rounded[ink];
  return inks;
}

}  // namespace pomvex
#endif  // HWY_ONCE
