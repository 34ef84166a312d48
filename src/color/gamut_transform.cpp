#include "color/gamut_transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "color/boundary_queries.h"
#include "color/slice_kernel.h"

namespace pomvex {
namespace {

double Distance(double x, double y) { return std::sqrt(x * x + y * y); }

double SquaredDistance(const TJab& from, const TJab& to) {
  const TJab d = {to.J - from.J, to.A - from.A, to.B - from.B};
  return d.J * d.J + d.A * d.A + d.B * d.B;
}

// The controls are shares, 0..1. One far beyond would turn every colour black or white, as an
// infinite gamma does; what is not a number is left to do what it does.
double Control(const TGamutMapping& gma, int control) {
  const double value = gma.Gma[control];
  return std::isnan(value) ? value : std::clamp(value, 0.0, 1.0);
}

double ApplyGamma(const TGamutMapping& gma, double lightness, double blackJ) {
  const double gamma = Control(gma, kGamma) == 0 ? 1 : 1.5 * Control(gma, kGamma) + 0.25;
  if (lightness <= blackJ) return lightness;
  return blackJ + (100 - blackJ) * std::pow((lightness - blackJ) / (100 - blackJ), gamma);
}

TJab Adjust(const TGamutTransform& transform, const TJab& color) {
  const TPolar polar = JabToPolar(color);
  return AtHue(AdjustLightnessChroma(transform, {color.J, polar.Chroma()}, polar.Hue), polar.Hue);
}

// Squeezes 0..1 into 0..ratio and answers in units of `ratio`. The share `clipping` of the room is
// left to the colours that are there already; the rest takes all the others.
double Knee(double x, double ratio, double clipping) {
  const double knee = clipping * ratio;
  return x <= knee ? x / ratio : clipping + (x - knee) * (1 - clipping) / (1 - knee);
}

// The boundaries that a colour is moved between, straight from the transform.
struct TPlainBoundaries {
  double Source(const TTurn& hue, const TFocusRay& ray) const {
    return BoundaryDistanceFromFocus(Transform.AdjustedSourceGamut, hue, ray,
                                     Transform.AdjustedSourceBlackJ);
  }
  double Printer(const TTurn& hue, const TFocusRay& ray) const {
    return BoundaryDistanceFromFocus(Transform.PrinterGamut, hue, ray, Transform.PrinterBlackJ);
  }
  std::array<double, 2> Both(const TTurn& printerHue, const TTurn& sourceHue,
                             const TFocusRay& ray) const {
    return {Printer(printerHue, ray), Source(sourceHue, ray)};
  }

  const TGamutTransform& Transform;
};

TFocusRay RayThrough(const TPolar& polar, double focusJ) {
  const TLightnessChroma point = polar.InHalfPlane();
  return {point.C, point.J, focusJ};
}

// The ray from a grey through a colour, along which the colour is moved. The printed colour lies
// at the shifted hue; where the shift is none, both hues share their angles.
template <class TBoundaries>
class TFocalRay {
 public:
  TFocalRay(const TBoundaries& boundaries, const TJab& color, const TPolar& polar,
            double printedHue, double focusJ)
      : Reach(Distance(color.J - focusJ, color.Chroma())),
        Boundaries(boundaries),
        Polar(polar),
        FocusJ(focusJ),
        Slope(std::atan2(color.J - focusJ, color.Chroma())),
        PrintedHue(printedHue),
        Ray(RayThrough(polar, focusJ)) {}

  // At least as far as the colour itself, which CIELAB input can put outside the source gamut.
  double SourceReach() const {
    const bool shifted =
        std::bit_cast<uint64_t>(Polar.Hue) != std::bit_cast<uint64_t>(PrintedHue.Angle);
    const double source = Boundaries.Source(shifted ? TTurn(Polar.Hue) : PrintedHue, Ray);
    return std::max({Reach, 1.0, source});
  }

  double PrinterReach() const { return Boundaries.Printer(PrintedHue, Ray); }

  // PrinterReach and SourceReach, asked together.
  std::array<double, 2> Reaches() const {
    const bool shifted =
        std::bit_cast<uint64_t>(Polar.Hue) != std::bit_cast<uint64_t>(PrintedHue.Angle);
    const auto [printer, source] =
        Boundaries.Both(PrintedHue, shifted ? TTurn(Polar.Hue) : PrintedHue, Ray);
    return {printer, std::max({Reach, 1.0, source})};
  }

  TJab ColorAt(double reach) const {
    const double chroma = reach * Slope.Cos;
    return {FocusJ + reach * Slope.Sin, chroma * PrintedHue.Cos, chroma * PrintedHue.Sin};
  }

  const double Reach;  // of the colour

 private:
  const TBoundaries& Boundaries;
  TPolar Polar;
  double FocusJ;
  TTurn Slope;
  TTurn PrintedHue;
  TFocusRay Ray;
};

// Squeezes what lies between `core` and the source boundary into the printer's boundary.
template <class TBoundaries>
TJab Compress(const TFocalRay<TBoundaries>& ray, double core, double clipping) {
  double printer, source;
  if (core < 1) {
    // The printer's reach is never below the core, so both reaches are wanted.
    const std::array<double, 2> reaches = ray.Reaches();
    printer = std::max(reaches[0], 1.0);
    source = reaches[1];
  } else {
    printer = std::max(ray.PrinterReach(), 1.0);
    if (printer < core) return ray.ColorAt(printer);
    source = ray.SourceReach();
  }
  if (printer >= source) return ray.ColorAt(ray.Reach);
  const double squeezed =
      Knee((ray.Reach - core) / (source - core), (printer - core) / (source - core), clipping);
  return ray.ColorAt(core + squeezed * (printer - core));
}

template <class TBoundaries>
TJab Clip(const TFocalRay<TBoundaries>& ray) {
  const double printer = ray.PrinterReach();
  return ray.ColorAt(printer > 0 ? std::min(ray.Reach, printer) : ray.Reach);
}

// The triangle of black, white and the cusp, inside which the cusp clip compresses nothing.
struct TCuspTriangle {
  TCuspTriangle(const TGamutTransform& transform, const THueParams& params)
      : BlackJ(transform.PrinterBlackJ),
        Cusp{50 * params[kTarget] + 50, std::max(50 * params[kTargetSpread] + 50, 1.0)},
        DarkSlope((Cusp.J - BlackJ) / Cusp.C),
        LightSlope((Cusp.J - 100) / Cusp.C) {}

  // Where a colour outside is compressed to, and how far from there the triangle ends.
  struct TFocus {
    double J, Core;
  };

  TFocus ForLightSide(TLightnessChroma color) const {
    const double edge = 100 / (color.J / color.C - LightSlope);
    return {BlackJ, Distance(edge, edge * color.J / color.C - BlackJ)};
  }

  TFocus ForDarkSide(TLightnessChroma color) const {
    constexpr double kFocusJ = 99;
    const double edge = (100 - BlackJ) / (DarkSlope - (color.J - 100) / color.C);
    return {kFocusJ, Distance(edge, edge * (color.J - 100) / color.C + 100 - kFocusJ)};
  }

  TFocus BeyondCusp(TLightnessChroma color) const {
    if (color.C == Cusp.C) color.C += 0.01;
    const double focusJ = color.J - (color.J - Cusp.J) * color.C / (color.C - Cusp.C);
    return {focusJ, Distance(Cusp.C, Cusp.J - focusJ)};
  }

  double BlackJ;
  TLightnessChroma Cusp;
  double DarkSlope;
  double LightSlope;
};

// Where a hue lies between two anchors: the one before it, the one after and how far along.
struct THueBlend {
  int From = 0, To = 0;
  double T = 0;
  bool Found = false;  // not for a hue that is no number
};

THueBlend LocateHue(const TGamutMapping& gma, double hue) {
  if (hue < 0) {
    hue += 2 * kPi;
  } else if (hue > 2 * kPi) {
    hue -= 2 * kPi;
  }
  double fromHue = gma.Hues[kHueAnchors - 1].Hue - 2 * kPi;
  for (int i = 0; i <= kHueAnchors; ++i) {
    const double toHue = i < kHueAnchors ? gma.Hues[i].Hue : gma.Hues[0].Hue + 2 * kPi;
    if (fromHue <= hue && hue <= toHue) {
      const double t = toHue == fromHue ? 0.5 : (hue - fromHue) / (toHue - fromHue);
      return {(i + kHueAnchors - 1) % kHueAnchors, i % kHueAnchors, t, true};
    }
    fromHue = toHue;
  }
  return {};
}

double Blend(const TGamutMapping& gma, const THueBlend& at, int param) {
  if (!at.Found) return 0;
  const double from = gma.Hues[at.From].Params[param];
  return from + (gma.Hues[at.To].Params[param] - from) * at.T;
}

double FocalLightnessOf(const THueParams& params, double lightness) {
  const double middle = 50 * params[kTarget] + 50;
  const double spread = 50 * params[kTargetSpread];
  const double lowest = std::max(middle - spread, 1.0);
  const double highest = std::min(middle + spread, 99.0);
  return lightness < lowest ? lowest : std::min(lightness, highest);
}

// Bends a colour up or down around mid grey, the more the stronger its chroma.
TLightnessChroma PolarBlend(TLightnessChroma color, double blend) {
  const double cube = color.C * color.C * color.C;
  const double neutrality = 1 - std::sqrt(cube / (cube + 500000));
  const double height = (std::atan2(color.J - 50, color.C) + kPi / 2) / kPi;
  const double bend = blend + 1;
  const double bent = height * height * (1 - bend) + height * bend;
  const double elevation = kPi * ((1 - neutrality) * bent + neutrality * height) - kPi / 2;
  const TPolar moved = {0, elevation, Distance(color.C, color.J - 50)};
  return {moved.Lightness(), moved.Chroma()};
}

template <class TBoundaries>
TJab MapGamutKClipWith(const TGamutTransform& transform, const TBoundaries& boundaries,
                       const TJab& color, const TPolar& polar, const THueParams& params,
                       double printedHue) {
  const TLightnessChroma point = {color.J, color.Chroma()};
  const TCuspTriangle triangle(transform, params);
  const auto ray = [&](double focusJ) {
    return TFocalRay(boundaries, color, polar, printedHue, focusJ);
  };
  const bool below = (point.J - triangle.BlackJ) / point.C <= triangle.DarkSlope;
  const bool above = (point.J - 100) / point.C >= triangle.LightSlope;
  if (!below && !above) return Clip(ray(triangle.Cusp.J));
  if (!above && point.J > 98) return {point.J, 0, 0};

  const auto focus = !below   ? triangle.ForLightSide(point)
                     : !above ? triangle.ForDarkSide(point)
                              : triangle.BeyondCusp(point);
  const TJab mapped = Compress(ray(focus.J), focus.Core, Control(transform.CurrentGma, kClipping));
  // The line from near white (or black) can leave a printer gamut that is narrower there than the
  // triangle, and meet no boundary near the colour: a dark blue would land by the paper white. When
  // the colour is carried past the cusp's lightness to the other side, the clip towards the cusp's
  // lightness, as inside the triangle, is taken instead if it lands nearer.
  if ((mapped.J - triangle.Cusp.J) * (point.J - triangle.Cusp.J) >= 0) return mapped;
  const TJab clipped = Clip(ray(triangle.Cusp.J));
  return SquaredDistance(clipped, color) < SquaredDistance(mapped, color) ? clipped : mapped;
}

template <class TBoundaries>
TJab MapGamutWith(const TGamutTransform& transform, const TBoundaries& boundaries,
                  const TJab& color, bool cuspClip) {
  if (cuspClip && color.Chroma() < 1) return color;
  const TGamutMapping& gma = transform.CurrentGma;
  const TPolar polar = JabToPolar(color);
  const THueParams params = HueParamsAt(gma, polar.Hue);
  const double printedHue = polar.Hue + Radians(50) * params[kHueShift];
  if (cuspClip) {
    return MapGamutKClipWith(transform, boundaries, color, polar, params, printedHue);
  }
  const TFocalRay ray(boundaries, color, polar, printedHue, FocalLightnessOf(params, color.J));
  return Compress(ray, 0, Control(gma, kClipping));
}

}  // namespace

double HueParam(const TGamutMapping& gma, THueParam param, double hue) {
  return Blend(gma, LocateHue(gma, hue), param);
}

THueParams HueParamsAt(const TGamutMapping& gma, double hue) {
  const THueBlend at = LocateHue(gma, hue);
  THueParams params{};
  if (!at.Found) return params;
  const double* from = gma.Hues[at.From].Params;
  const double* to = gma.Hues[at.To].Params;
  for (int param = 0; param < kHueParamCount; ++param) {
    params[param] = from[param] + (to[param] - from[param]) * at.T;
  }
  return params;
}

double FocalLightness(const TGamutMapping& gma, double hue, double lightness) {
  return FocalLightnessOf(HueParamsAt(gma, hue), lightness);
}

double ContrastCurve(const TGamutMapping& gma, double x) {
  const double toe = 0.25 * Control(gma, kContrast);
  x = std::clamp(x, 0.0, 1.0);
  if (x < toe) return 0.1 * x / toe;
  if (x > 1 - toe) return 0.9 + 0.1 * (x - (1 - toe)) / toe;
  return 0.1 + 0.8 * (x - toe) / (1 - 2 * toe);
}

TLightnessChroma AdjustLightnessChroma(const TGamutTransform& transform, TLightnessChroma color,
                                       double hue) {
  if (!transform.GmaReadFlag) return color;
  const TGamutMapping& gma = transform.CurrentGma;
  const THueParams params = HueParamsAt(gma, hue);
  const double monitorBlack = transform.MonitorBlackJ;
  color = PolarBlend({ApplyGamma(gma, color.J, monitorBlack), color.C}, params[kPolarBlend]);
  const double chroma = 2 * Control(gma, kSaturation) * color.C;

  const double base = monitorBlack - 50 * Control(gma, kBrightness) + 25;
  const double offMiddle = (ContrastCurve(gma, (color.J - base) / (100 - base)) - 0.5) *
                           (1 + chroma / 50 * params[kLightnessRange]);
  const double range = 100.0 - transform.PrinterBlackJ;
  return {100 - range / 2 + offMiddle * range + 0.25 * chroma * params[kLightnessSkew],
          chroma * (1 + chroma * params[kChromaRange] / 180)};
}

TJab MapGamut(const TGamutTransform& transform, const TJab& color) {
  if (transform.CurrentGma.Method == kCuspClipMethod) return MapGamutKClip(transform, color);
  return MapGamutWith(transform, TPlainBoundaries{transform}, color, false);
}

TJab MapGamutKClip(const TGamutTransform& transform, const TJab& color) {
  return MapGamutWith(transform, TPlainBoundaries{transform}, color, true);
}

TJab ApplyGma(const TGamutTransform& transform, const TJab& color) {
  return MapGamut(transform, Adjust(transform, color));
}

TGamutMapper::TGamutMapper(const TGamutTransform& transform)
    : Transform(transform),
      Source(std::make_unique<TBoundaryColumns>(transform.AdjustedSourceGamut)),
      Printer(std::make_unique<TBoundaryColumns>(transform.PrinterGamut)) {}

TGamutMapper::~TGamutMapper() = default;

// The boundaries that a colour is moved between, each slice worked out several bands at a time.
struct TGamutMapper::TBoundaries {
  double Source(const TTurn& hue, const TFocusRay& ray) const {
    return SliceDistanceFromFocus(*Mapper.Source, hue, ray, Mapper.Transform.AdjustedSourceBlackJ);
  }
  double Printer(const TTurn& hue, const TFocusRay& ray) const {
    return SliceDistanceFromFocus(*Mapper.Printer, hue, ray, Mapper.Transform.PrinterBlackJ);
  }
  std::array<double, 2> Both(const TTurn& printerHue, const TTurn& sourceHue,
                             const TFocusRay& ray) const {
    return SliceDistancesFromFocus(
        {{{*Mapper.Printer, printerHue, Mapper.Transform.PrinterBlackJ},
          {*Mapper.Source, sourceHue, Mapper.Transform.AdjustedSourceBlackJ}}},
        ray);
  }

  const TGamutMapper& Mapper;
};

TJab TGamutMapper::Map(const TJab& color) const {
  return MapGamutWith(Transform, TBoundaries{*this}, color,
                      Transform.CurrentGma.Method == kCuspClipMethod);
}

TJab TGamutMapper::Apply(const TJab& color) const { return Map(Adjust(Transform, color)); }

void BuildAdjustedSourceGamut(TGamutTransform& transform) {
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      const TGamutSegment& source = transform.MonitorGamut[h][e];
      TGamutSegment& adjusted = transform.AdjustedSourceGamut[h][e];
      adjusted.SetPoint(Adjust(transform, source.Point()));
      adjusted.SetPolar({source.Hue, source.Elevation, JabToPolar(adjusted.Point()).Radius});
    }
  }
  transform.AdjustedSourceBlackJ =
      static_cast<float>(AdjustLightnessChroma(transform, {transform.MonitorBlackJ, 0}, 0).J);
}

}  // namespace pomvex
