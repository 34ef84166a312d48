#include "color/gamut_transform.h"

#include <algorithm>

#include "color/boundary_queries.h"

namespace pomvex {
namespace {

double Distance(double x, double y) { return std::sqrt(x * x + y * y); }

double SquaredDistance(const TJab& from, const TJab& to) {
  const TJab d = {to.J - from.J, to.A - from.A, to.B - from.B};
  return d.J * d.J + d.A * d.A + d.B * d.B;
}

double ApplyGamma(const TGamutMapping& gma, double lightness, double blackJ) {
  const double gamma = gma.Gma[kGamma] == 0 ? 1 : 1.5 * gma.Gma[kGamma] + 0.25;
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

// The ray from a grey through a colour, along which the colour is moved.
class TFocalRay {
 public:
  TFocalRay(const TGamutTransform& transform, const TJab& color, const TPolar& polar, double focusJ)
      : Reach(Distance(color.J - focusJ, color.Chroma())),
        Transform(transform),
        Polar(polar),
        FocusJ(focusJ),
        Slope(std::atan2(color.J - focusJ, color.Chroma())),
        PrintedHue(polar.Hue + Radians(50) * HueParam(transform.CurrentGma, kHueShift, polar.Hue)) {
  }

  // At least as far as the colour itself, which CIELAB input can put outside the source gamut.
  double SourceReach() const {
    return std::max({Reach, 1.0,
                     BoundaryDistanceFromFocus(Transform.AdjustedSourceGamut, Polar, FocusJ,
                                               Transform.AdjustedSourceBlackJ)});
  }

  double PrinterReach() const {
    return BoundaryDistanceFromFocus(Transform.PrinterGamut,
                                     {PrintedHue, Polar.Elevation, Polar.Radius}, FocusJ,
                                     Transform.PrinterBlackJ);
  }

  TJab ColorAt(double reach) const {
    return AtHue({FocusJ + reach * std::sin(Slope), reach * std::cos(Slope)}, PrintedHue);
  }

  const double Reach;  // of the colour

 private:
  const TGamutTransform& Transform;
  TPolar Polar;
  double FocusJ;
  double Slope;
  double PrintedHue;
};

// Squeezes what lies between `core` and the source boundary into the printer's boundary.
TJab Compress(const TFocalRay& ray, double core, double clipping) {
  const double source = ray.SourceReach();
  const double printer = std::max(ray.PrinterReach(), 1.0);
  if (printer < core) return ray.ColorAt(printer);
  if (printer >= source) return ray.ColorAt(ray.Reach);
  const double squeezed =
      Knee((ray.Reach - core) / (source - core), (printer - core) / (source - core), clipping);
  return ray.ColorAt(core + squeezed * (printer - core));
}

TJab Clip(const TFocalRay& ray) {
  const double printer = ray.PrinterReach();
  return ray.ColorAt(printer > 0 ? std::min(ray.Reach, printer) : ray.Reach);
}

// The triangle of black, white and the cusp, inside which the cusp clip compresses nothing.
struct TCuspTriangle {
  TCuspTriangle(const TGamutTransform& transform, double hue)
      : BlackJ(transform.PrinterBlackJ),
        Cusp{50 * HueParam(transform.CurrentGma, kTarget, hue) + 50,
             std::max(50 * HueParam(transform.CurrentGma, kTargetSpread, hue) + 50, 1.0)},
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

}  // namespace

double HueParam(const TGamutMapping& gma, THueParam param, double hue) {
  if (hue < 0) {
    hue += 2 * kPi;
  } else if (hue > 2 * kPi) {
    hue -= 2 * kPi;
  }
  double fromHue = gma.Hues[kHueAnchors - 1].Hue - 2 * kPi;
  double from = gma.Hues[kHueAnchors - 1].Params[param];
  for (int i = 0; i <= kHueAnchors; ++i) {
    const TGmaHue& anchor = gma.Hues[i % kHueAnchors];
    const double toHue = i < kHueAnchors ? anchor.Hue : anchor.Hue + 2 * kPi;
    if (fromHue <= hue && hue <= toHue) {
      const double t = toHue == fromHue ? 0.5 : (hue - fromHue) / (toHue - fromHue);
      return from + (anchor.Params[param] - from) * t;
    }
    fromHue = toHue;
    from = anchor.Params[param];
  }
  return 0;
}

double FocalLightness(const TGamutMapping& gma, double hue, double lightness) {
  const double middle = 50 * HueParam(gma, kTarget, hue) + 50;
  const double spread = 50 * HueParam(gma, kTargetSpread, hue);
  const double lowest = std::max(middle - spread, 1.0);
  const double highest = std::min(middle + spread, 99.0);
  return lightness < lowest ? lowest : std::min(lightness, highest);
}

double ContrastCurve(const TGamutMapping& gma, double x) {
  const double toe = 0.25 * gma.Gma[kContrast];
  x = std::clamp(x, 0.0, 1.0);
  if (x < toe) return 0.1 * x / toe;
  if (x > 1 - toe) return 0.9 + 0.1 * (x - (1 - toe)) / toe;
  return 0.1 + 0.8 * (x - toe) / (1 - 2 * toe);
}

TLightnessChroma PolarBlend(const TGamutMapping& gma, TLightnessChroma color, double hue) {
  const double cube = color.C * color.C * color.C;
  const double neutrality = 1 - std::sqrt(cube / (cube + 500000));
  const double height = (std::atan2(color.J - 50, color.C) + kPi / 2) / kPi;
  const double bend = HueParam(gma, kPolarBlend, hue) + 1;
  const double bent = height * height * (1 - bend) + height * bend;
  const double elevation = kPi * ((1 - neutrality) * bent + neutrality * height) - kPi / 2;
  const TPolar moved = {hue, elevation, Distance(color.C, color.J - 50)};
  return {moved.Lightness(), moved.Chroma()};
}

TLightnessChroma AdjustLightnessChroma(const TGamutTransform& transform, TLightnessChroma color,
                                       double hue) {
  if (!transform.GmaReadFlag) return color;
  const TGamutMapping& gma = transform.CurrentGma;
  const double monitorBlack = transform.MonitorBlackJ;
  color = PolarBlend(gma, {ApplyGamma(gma, color.J, monitorBlack), color.C}, hue);
  const double chroma = 2 * gma.Gma[kSaturation] * color.C;

  const double base = monitorBlack - 50 * gma.Gma[kBrightness] + 25;
  const double offMiddle = (ContrastCurve(gma, (color.J - base) / (100 - base)) - 0.5) *
                           (1 + chroma / 50 * HueParam(gma, kLightnessRange, hue));
  const double range = 100.0 - transform.PrinterBlackJ;
  return {100 - range / 2 + offMiddle * range + 0.25 * chroma * HueParam(gma, kLightnessSkew, hue),
          chroma * (1 + chroma * HueParam(gma, kChromaRange, hue) / 180)};
}

TJab MapGamut(const TGamutTransform& transform, const TJab& color) {
  const TGamutMapping& gma = transform.CurrentGma;
  if (gma.Method == kCuspClipMethod) return MapGamutKClip(transform, color);
  const TPolar polar = JabToPolar(color);
  const TFocalRay ray(transform, color, polar, FocalLightness(gma, polar.Hue, color.J));
  return Compress(ray, 0, gma.Gma[kClipping]);
}

TJab MapGamutKClip(const TGamutTransform& transform, const TJab& color) {
  const TLightnessChroma point = {color.J, color.Chroma()};
  if (point.C < 1) return color;
  const TPolar polar = JabToPolar(color);
  const TCuspTriangle triangle(transform, polar.Hue);
  const bool below = (point.J - triangle.BlackJ) / point.C <= triangle.DarkSlope;
  const bool above = (point.J - 100) / point.C >= triangle.LightSlope;
  if (!below && !above) return Clip(TFocalRay(transform, color, polar, triangle.Cusp.J));
  if (!above && point.J > 98) return {point.J, 0, 0};

  const auto focus = !below   ? triangle.ForLightSide(point)
                     : !above ? triangle.ForDarkSide(point)
                              : triangle.BeyondCusp(point);
  const TJab mapped = Compress(TFocalRay(transform, color, polar, focus.J), focus.Core,
                               transform.CurrentGma.Gma[kClipping]);
  // The line from near white (or black) can leave a printer gamut that is narrower there than the
  // triangle, and meet no boundary near the colour: a dark blue would land by the paper white. When
  // the colour is carried past the cusp's lightness to the other side, the clip towards the cusp's
  // lightness, as inside the triangle, is taken instead if it lands nearer.
  if ((mapped.J - triangle.Cusp.J) * (point.J - triangle.Cusp.J) >= 0) return mapped;
  const TJab clipped = Clip(TFocalRay(transform, color, polar, triangle.Cusp.J));
  return SquaredDistance(clipped, color) < SquaredDistance(mapped, color) ? clipped : mapped;
}

TJab ApplyGma(const TGamutTransform& transform, const TJab& color) {
  return MapGamut(transform, Adjust(transform, color));
}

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
