/*
 * Converts colours between RGB, XYZ, CIELAB, JAB and ink table coordinates, with XYZ as the common
 * ground. For the standard RGB space and the print, XYZ is scaled from the medium's white to the
 * one that the appearance model gives for JAB (100, 0, 0), and scaled back on the way out, so
 * white meets white. These model whites follow from the viewing conditions, so
 * UpdateViewingConditions has to run after ProfileWhite changes. SetMonitorModel does the like for
 * the calibrated monitor.
 */
#include "color/color_spaces.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"

namespace pomvex {
namespace {

constexpr TMatrix3 kStandardMatrix = {{
    {0.4124, 0.3576, 0.1805},
    {0.2126, 0.7152, 0.0722},
    {0.0193, 0.1192, 0.9505},
}};
// Close to the row sums of the matrix, 0.9505, 1 and 1.089, which are the XYZ of RGB white, but
// not equal to them; ChangeWhite bridges the gap.
constexpr TColorTriple kStandardWhite = {0.95, 1.0, 1.09};
constexpr TColorTriple kD50 = {0.9642, 1.0, 0.8249};
constexpr TJab kWhiteJab = {100, 0, 0};

TRgbSpace MakeRgbSpace(const TMatrix3& matrix, const TColorTriple& gammas) {
  return {.Matrix = matrix,
          .Inverse = InvertMatrix3(matrix),
          .Gammas = gammas,
          .RgbWhite = MulMatrix3(matrix, {1, 1, 1})};
}

TViewingConditions StandardConditions(const TColorTriple& white) {
  return InitViewingConditions({.White = white, .LA = 80, .FlareRatio = 0.01, .FlareColor = white});
}

// Scales each component on its own, so that `from` itself lands on `to`. No component of `from`
// may be zero.
TColorTriple ChangeWhite(const TColorTriple& xyz, const TColorTriple& from,
                         const TColorTriple& to) {
  return MakeTriple([&](int i) { return xyz[i] * to[i] / from[i]; });
}

TDisplayColor Display(const TRgbSpace& space, const TColorTriple& xyz) {
  const TColorTriple linear = MulMatrix3(space.Inverse, xyz);
  const auto channel = [&](int i) {
    // The limit has to come before the power: a negative base with a fractional exponent gives
    // NAN.
    return RoundToByte(255 * std::pow(Limit(linear[i], 0, 1), 1 / space.Gammas[i]));
  };
  // Judged on the values before limiting. A linear 1.00005 is clipped without a mark, while 1.01
  // marks the colour.
  const auto [lowest, highest] = std::ranges::minmax(linear);
  return {{channel(0), channel(1), channel(2)}, lowest < -1e-4 || highest > 1.0001};
}

// At J = 0 the inverse model cannot tell one chroma from another.
TJab AboveBlack(TJab color) {
  color.J = std::max(color.J, 0.01);
  return color;
}

TColorTriple JabToPrintXyz(const TColorSpaces& spaces, const TJab& color) {
  return ChangeWhite(ModelJabToXyz(spaces.PrintConditions, color), spaces.PrintModelWhite,
                     spaces.LabWhite);
}

// The cube root and the straight line meet at t = (6/29)^3, about 0.008856, where both give 6/29.
// The line keeps the slope finite near zero.
double LabCurve(double t) {
  return t >= 0.008856451679035631 ? std::cbrt(t) : 7.787037037037037 * t + 16.0 / 116;
}

// Undoes LabCurve, so the branch is chosen by the curve's value at the joint, 6/29, and the factor
// is 1 / 7.787037.
double InverseLabCurve(double t) {
  return t >= 6.0 / 29 ? t * t * t : (t - 16.0 / 116) * 0.12841854934601665;
}

// TLinearLevels is filled through this function too, which is why a looked-up level equals a
// computed one.
double LinearLevel(const TRgbSpace& space, int channel, int level) {
  return std::pow(level / 255.0, space.Gammas[channel]);
}

TJab XyzToMonitorJab(const TColorSpaces& spaces, const TColorTriple& xyz) {
  const TRgbSpace& space = spaces.StandardRgbSpace;
  return ModelXyzToJab(spaces.MonitorConditions,
                       ChangeWhite(xyz, space.RgbWhite, space.MonitorModelWhite));
}

}  // namespace

// The standard space must exist before the call below, which writes its model white.
// CalibratedRgbSpace stays all zero until SetMonitorModel runs, so JabToMonitorRgb needs that call
// first.
TColorSpaces::TColorSpaces()
    : StandardRgbSpace(MakeRgbSpace(kStandardMatrix, {2.2, 2.2, 2.2})),
      CalibratedConditions(InitViewingConditions({.White = kD50, .LA = 33, .FlareColor = kD50})) {
  UpdateViewingConditions(*this);
}

void UpdateViewingConditions(TColorSpaces& spaces) {
  spaces.MonitorConditions = StandardConditions(kStandardWhite);
  spaces.StandardRgbSpace.MonitorModelWhite = ModelJabToXyz(spaces.MonitorConditions, kWhiteJab);

  const auto [x, y, z] = spaces.ProfileWhite;
  // Normalised in place to Y = 1, so a second call changes nothing more; y must not be zero.
  // LabWhite is left alone, and CIELAB stays relative to it.
  spaces.ProfileWhite = {x / y, 1, z / y};
  spaces.PrintConditions = StandardConditions(spaces.ProfileWhite);
  spaces.PrintModelWhite = ModelJabToXyz(spaces.PrintConditions, kWhiteJab);
}

void SetMonitorModel(TColorSpaces& spaces, const std::array<TColorTriple, 3>& primaries,
                     const TColorTriple& gammas, const TScene& scene) {
  // Turns the list of primaries into matrix rows: row 0 holds the X of red, green and blue, so
  // that the matrix times linear RGB gives XYZ.
  const auto row = [&](int i) { return MakeTriple([&](int j) { return primaries[j][i]; }); };
  spaces.CalibratedRgbSpace = MakeRgbSpace({row(0), row(1), row(2)}, gammas);
  spaces.CalibratedConditions = InitViewingConditions(scene);
  spaces.CalibratedRgbSpace.MonitorModelWhite =
      ModelJabToXyz(spaces.CalibratedConditions, kWhiteJab);
}

TColorTriple RgbToXyz(const TColorSpaces& spaces, TRgb color) {
  const TRgbSpace& space = spaces.StandardRgbSpace;
  const int channels[] = {color.R, color.G, color.B};
  return MulMatrix3(space.Matrix,
                    MakeTriple([&](int i) { return LinearLevel(space, i, channels[i]); }));
}

TDisplayColor XyzToRgb(const TColorSpaces& spaces, const TColorTriple& xyz) {
  return Display(spaces.StandardRgbSpace, xyz);
}

TLab XyzToLab(const TColorSpaces& spaces, const TColorTriple& xyz) {
  const auto [fx, fy, fz] =
      MakeTriple([&](int i) { return LabCurve(xyz[i] / spaces.LabWhite[i]); });
  // At LabWhite all three curve values are 1, which gives L = 116 - 16 = 100 and A = B = 0.
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

TColorTriple LabToXyz(const TColorSpaces& spaces, const TLab& color) {
  const double fy = (color.L + 16) / 116;
  const TColorTriple f = {fy + color.A / 500, fy, fy - color.B / 200};
  return MakeTriple([&](int i) { return InverseLabCurve(f[i]) * spaces.LabWhite[i]; });
}

TLab RgbToLab(const TColorSpaces& spaces, TRgb color) {
  return XyzToLab(spaces, RgbToXyz(spaces, color));
}

TDisplayColor LabToRgb(const TColorSpaces& spaces, const TLab& color) {
  return XyzToRgb(spaces, LabToXyz(spaces, color));
}

TJab RgbToJab(const TColorSpaces& spaces, TRgb color) {
  return XyzToMonitorJab(spaces, RgbToXyz(spaces, color));
}

TLinearLevels::TLinearLevels(const TColorSpaces& spaces) {
  for (int channel = 0; channel < 3; ++channel) {
    for (int level = 0; level < 256; ++level) {
      Channels[channel][level] = LinearLevel(spaces.StandardRgbSpace, channel, level);
    }
  }
}

TJab RgbToJab(const TColorSpaces& spaces, const TLinearLevels& levels, TRgb color) {
  const int channels[] = {color.R, color.G, color.B};
  // The channels are plain ints, and a level such as 256 would index past the table; it is
  // computed directly instead.
  if (std::ranges::any_of(channels, [](int level) { return level < 0 || level > 255; })) {
    return RgbToJab(spaces, color);
  }
  const TColorTriple linear = MakeTriple([&](int i) { return levels.Channels[i][channels[i]]; });
  return XyzToMonitorJab(spaces, MulMatrix3(spaces.StandardRgbSpace.Matrix, linear));
}

TDisplayColor JabToRgb(const TColorSpaces& spaces, const TJab& color) {
  const TRgbSpace& space = spaces.StandardRgbSpace;
  const TColorTriple xyz = ModelJabToXyz(spaces.MonitorConditions, AboveBlack(color));
  return Display(space, ChangeWhite(xyz, space.MonitorModelWhite, space.RgbWhite));
}

TJab LabToJab(const TColorSpaces& spaces, const TLab& color) {
  const TColorTriple xyz = LabToXyz(spaces, color);
  return ModelXyzToJab(spaces.PrintConditions,
                       ChangeWhite(xyz, spaces.LabWhite, spaces.PrintModelWhite));
}

TLab JabToLab(const TColorSpaces& spaces, const TJab& color) {
  return XyzToLab(spaces, JabToPrintXyz(spaces, color));
}

// J 75, A 90, B -180 gives (0.5, -1, 0.5). The NAN test comes first and answers Z = 1, which is J
// = 100.
TLutCoord JabToLutCoord(const TJab& color) {
  if (std::isnan(color.J) || std::isnan(color.A) || std::isnan(color.B)) return {0, 0, 1};
  return {Limit(color.A / 180, -1, 1), Limit(color.B / 180, -1, 1),
          Limit((color.J - 50) / 50, -1, 1)};
}

// Undoes JabToLutCoord only within its limits: an A of 200 comes back as 180.
TJab LutCoordToJab(const TLutCoord& coord) {
  return {50 + 50 * coord.Z, 180 * coord.X, 180 * coord.Y};
}

// The shift fades with lightness: full at Z = -1, half at Z = 0 and none at Z = 1. It is in table
// units, so 0.1 moves A by 18. The sum is not limited again.
TLutCoord ApplyBlackPointShift(const TColorSpaces& spaces, const TLutCoord& coord) {
  return {coord.X + 0.5 * spaces.ProfileBlackPoint[0] * (1 - coord.Z),
          coord.Y + 0.5 * spaces.ProfileBlackPoint[1] * (1 - coord.Z), coord.Z};
}

TColorTriple LutCoordToXyz(const TColorSpaces& spaces, const TLutCoord& coord) {
  return JabToPrintXyz(spaces, LutCoordToJab(coord));
}

TColorTriple ShiftedLutCoordToXyz(const TColorSpaces& spaces, const TLutCoord& coord) {
  return LutCoordToXyz(spaces, ApplyBlackPointShift(spaces, coord));
}

// Passing through the table's coordinates limits the colour to what the table covers before the
// shift is added.
TDisplayColor JabToMonitorRgb(const TColorSpaces& spaces, const TJab& color) {
  const TJab shifted = LutCoordToJab(ApplyBlackPointShift(spaces, JabToLutCoord(color)));
  return Display(spaces.CalibratedRgbSpace,
                 ModelJabToXyz(spaces.CalibratedConditions, AboveBlack(shifted)));
}

}  // namespace pomvex
