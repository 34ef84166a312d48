// Carries a colour into the printer's gamut: first an adjustment of lightness and chroma, then a
// compression towards a grey. Hues are radians.
#pragma once

#include <array>
#include <memory>

#include "color/gamut_boundary.h"
#include "color/gamut_mapping.h"

namespace pomvex {

struct TBoundaryColumns;

// All that the transform reads.
struct TGamutTransform : TGamuts {
  TGamutTransform() { InitGmaSettings(CurrentGma); }

  TGamutMapping CurrentGma{};
  bool GmaReadFlag = false;  // until a mapping has been read, nothing is adjusted
};

// A per-hue parameter, interpolated between the anchors.
double HueParam(const TGamutMapping& gma, THueParam param, double hue);

// Every per-hue parameter at one hue, by THueParam.
inline constexpr int kHueParamCount = kPolarBlend + 1;
using THueParams = std::array<double, kHueParamCount>;
THueParams HueParamsAt(const TGamutMapping& gma, double hue);

// The grey towards which a colour is compressed: its own lightness, kept within the focal range.
double FocalLightness(const TGamutMapping& gma, double hue, double lightness);

// From 0..1 to 0..1 in three straight pieces.
double ContrastCurve(const TGamutMapping& gma, double x);

TLightnessChroma AdjustLightnessChroma(const TGamutTransform& transform, TLightnessChroma color,
                                       double hue);

// The compression by the mapping's method, with the hue shift; MapGamutKClip is the cusp clip.
TJab MapGamut(const TGamutTransform& transform, const TJab& color);
TJab MapGamutKClip(const TGamutTransform& transform, const TJab& color);

// The adjustment, then the compression.
TJab ApplyGma(const TGamutTransform& transform, const TJab& color);

// ApplyGma and MapGamut, with the same results, for many colours under a transform that stays as
// it is meanwhile: the boundaries are laid out for reading several of their bands at a time.
class TGamutMapper {
 public:
  explicit TGamutMapper(const TGamutTransform& transform);
  ~TGamutMapper();

  TJab Map(const TJab& color) const;
  TJab Apply(const TJab& color) const;

 private:
  struct TBoundaries;

  const TGamutTransform& Transform;
  std::unique_ptr<TBoundaryColumns> Source;
  std::unique_ptr<TBoundaryColumns> Printer;
};

// Due after every change of the mapping, the monitor's gamut or the printer's black.
void BuildAdjustedSourceGamut(TGamutTransform& transform);

}  // namespace pomvex
