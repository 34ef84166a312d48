/*
 * Converts colours between XYZ and the lightness and opponent coordinates of the appearance model,
 * in both directions. InitViewingConditions has to run first; it derives from a scene the factors
 * that both conversions share. The forward path adds flare, adapts in Bradford channels,
 * compresses the cone signals and then forms lightness and chroma. The inverse undoes these steps
 * in the opposite order with the same conditions, so a change to a formula or matrix on one side
 * needs its counterpart on the other.
 */
#include "color/appearance_model.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"

namespace pomvex {
namespace {

constexpr TMatrix3 kBradford = {{
    {0.8562, 0.3372, -0.1934},
    {-0.8360, 1.8327, 0.0033},
    {0.0357, -0.0469, 1.0112},
}};
constexpr TMatrix3 kBradfordInverse = {{
    {0.987399914919927, -0.1768250198556842, 0.1894251049357572},
    {0.4504351090445316, 0.4649328977527109, 0.0846319932027575},
    {-0.0139683251072516, 0.027806572501434, 0.9861617526058175},
}};
// From adapted Bradford channels to Hunt-Pointer-Estevez cones.
constexpr TMatrix3 kCones = {{
    {0.6962394300923846, 0.2492311682812913, 0.0545394016263241},
    {0.3054822636273227, 0.5921282520433844, 0.1023894843292929},
    {-0.0139683251072516, 0.027806572501434, 0.9861617526058175},
}};
constexpr TMatrix3 kConesInverse = {{
    {1.7605948990728097, -0.7400833814121892, -0.0205291236096116},
    {-0.9170843265341294, 2.0826033118941054, -0.1655098145167107},
    {0.0507964678367941, -0.0692054676442407, 1.0184084918427683},
}};
// From the weighted sum of the cone responses and the two opponent signals back to the responses.
constexpr TMatrix3 kSignalsToResponses = {{
    {20.0 / 61, 0.32145402708481824, 0.2052744119743407},
    {20.0 / 61, -0.6350677120456165, -0.18602993585174626},
    {20.0 / 61, -0.15680684248039914, -4.490377761938703},
}};

// What both weighted sums of the cone responses come to for black.
constexpr double kBlackSum = 3.05;
// Below this a signal counts as absent: a hue taken from it would be noise, and a division by it
// would blow up.
constexpr double kNegligible = 1e-10;

struct TSurroundFactors {
  double Impact, Nc, F;
};

struct TOpponents {
  double A, B;

  double Magnitude() const { return std::sqrt(A * A + B * B); }
};

// The zero cases are settled before the logarithm, which is infinite at 0. A negative x gives NaN,
// so a base that may be negative goes through SignedPower.
double Power(double x, double y) {
  if (y == 0) return 1;
  if (x == 0 && y > 0) return 0;
  return std::exp(y * std::log(x));
}

// Raises the magnitude and puts the sign back, so SignedPower(-8, 1.0 / 3) is about -2. Being odd,
// it is undone by the reciprocal exponent also for signals below black.
double SignedPower(double x, double y) { return std::copysign(Power(std::abs(x), y), x); }

double Finite(double value) { return std::isfinite(value) ? value : 0; }

// Average and any value not listed get the last row. FromRatio would too, which is why
// InitViewingConditions replaces it before it asks.
TSurroundFactors FactorsOf(TSurround surround) {
  if (surround == TSurround::Dark) return {0.525, 0.8, 0.9};
  if (surround == TSurround::Dim) return {0.59, 0.95, 0.9};
  if (surround == TSurround::CutSheet) return {0.41, 0.8, 0.9};
  return {0.69, 1.0, 1.0};
}

// 0..360.
double HueDegrees(TOpponents signals) {
  // atan2 gives -180..180, so a hue of -90 becomes 270. A tiny negative hue can round to exactly
  // 360, which the last node of Eccentricity covers.
  const double hue = Degrees(std::atan2(signals.B, signals.A));
  return hue < 0 ? hue + 360 : hue;
}

// Interpolates linearly between the nodes: 55.07 is half way from 20.14 to 90 and gives 0.75. The
// first and last factors are equal, so nothing jumps where the hue wraps, and i stops at 4 to keep
// i + 1 inside the arrays.
double Eccentricity(double hue) {
  constexpr double kHues[] = {0, 20.14, 90, 164.25, 237.53, 360};
  constexpr double kFactors[] = {0.8565, 0.8, 0.7, 1.0, 1.2, 0.8565};
  int i = 0;
  while (i < 4 && hue > kHues[i + 1]) ++i;
  return kFactors[i] +
         (kFactors[i + 1] - kFactors[i]) * (hue - kHues[i]) / (kHues[i + 1] - kHues[i]);
}

// Both branches give 1 for a cone signal of 0 and mirror each other around it: x = 2 gives 21 for
// a positive signal and -19 for a negative one. The result approaches 41 and -39 without passing
// them.
double Compress(double cone, double fl) {
  const double x = Power(fl * std::abs(cone), 0.73);
  return cone >= 0 ? (41 * x + 2) / (x + 2) : (2 - 39 * x) / (x + 2);
}

double Expand(double response, double fl) {
  // Inverts Compress: a response of 21 leads back to x = 40 / 20 = 2. The clamp keeps both
  // denominators at 1 or more, so a response beyond what Compress can give still yields a finite
  // signal.
  const double r = std::clamp(response, -38.0, 40.0);
  return r < 1 ? -(1 / fl) * Power((2 - 2 * r) / (39 + r), 1 / 0.73)
               : (1 / fl) * Power((2 * r - 2) / (41 - r), 1 / 0.73);
}

TColorTriple ConeResponses(const TViewingConditions& conditions, const TColorTriple& xyz) {
  const TColorTriple rgb = MulMatrix3(kBradford, xyz);
  const TColorTriple cones =
      MulMatrix3(kCones, MakeTriple([&](int i) { return conditions.Adaptation[i] * rgb[i]; }));
  return MakeTriple([&](int i) { return Compress(cones[i], conditions.FL); });
}

// Runs ConeResponses backwards: expand, leave the cones, divide by the gains, leave the Bradford
// channels. The result still contains the flare.
TColorTriple XyzOfResponses(const TViewingConditions& conditions, const TColorTriple& responses) {
  const TColorTriple adapted = MulMatrix3(
      kConesInverse, MakeTriple([&](int i) { return Expand(responses[i], conditions.FL); }));
  return MulMatrix3(kBradfordInverse,
                    MakeTriple([&](int i) { return adapted[i] / conditions.Adaptation[i]; }));
}

// A cone signal of 0 has the response 1, so black sums to 2 + 1 + 0.05 and comes out as 0.
double AchromaticResponse(const TViewingConditions& conditions, const TColorTriple& responses) {
  const auto [r, g, b] = responses;
  return (2 * r + g + 0.05 * b - kBlackSum) * conditions.Nbb;
}

// Only an XYZ with a negative component, which no light has, can bring the sum to 0 or below. Its
// magnitude keeps such a colour what its neighbours are: far outside every gamut, at its own hue.
double ChromaDenominator(const TColorTriple& responses, const TColorTriple& xyz) {
  // With kSignalsToResponses this sum equals p2 - 11/23 A - 108/23 B, the form that SolveOpponents
  // relies on.
  const double sum = responses[0] + responses[1] + 1.05 * responses[2];
  return std::ranges::min(xyz) >= 0 ? std::max(sum, kBlackSum)
                                    : std::max(std::abs(sum), kNegligible);
}

// The opponent signals at the hue of `color` whose saturation is `t`. Dividing by the larger of its
// two components keeps the ratio small.
TOpponents SolveOpponents(TOpponents color, double hue, double t, double p1, double p2) {
  // Solves t = p1 * sqrt(A² + B²) / (p2 - 11/23 A - 108/23 B), the forward saturation without its
  // floor. With the ratio r of the components known, the equation is linear in the larger one. The
  // weights follow from the columns of kSignalsToResponses and have to change with them.
  constexpr double kWeightA = 11.0 / 23;
  constexpr double kWeightB = 108.0 / 23;
  // Without a hue there is no ratio to form; 0 / 0 would be NaN.
  if (std::abs(color.A) < kNegligible && std::abs(color.B) < kNegligible) return color;
  if (std::abs(color.A) > std::abs(color.B)) {
    const double r = color.B / color.A;
    // The sign of A, which turns sqrt(1 + r * r) * A into a magnitude; the other branch does the
    // same with the sign of B.
    const double sign = hue > 90 && hue <= 270 ? -1 : 1;
    const double a = t * p2 / (std::sqrt(1 + r * r) * sign * p1 + (kWeightB * r + kWeightA) * t);
    return {a, a * r};
  }
  const double r = color.A / color.B;
  const double sign = hue > 180 ? -1 : 1;
  const double b = t * p2 / (std::sqrt(1 + r * r) * sign * p1 + (kWeightA * r + kWeightB) * t);
  return {b * r, b};
}

// Scales the flare colour to FlareRatio of the white's luminance, then shrinks the sum so that the
// white keeps its Y. With a ratio of 0.01 and a white Y of 1, k is 1 / 1.01, and black is seen at
// a Y of about 0.0099. FlareColor needs a Y other than 0 even for a ratio of 0, as 0 / 0 is NaN.
void InitFlare(TViewingConditions& conditions) {
  const TScene& scene = conditions.Scene;
  const double scale = scene.FlareRatio * scene.White[1] / scene.FlareColor[1];
  const double k = scene.White[1] / (scene.White[1] + scale * scene.FlareColor[1]);
  conditions.FlareScale = k;
  conditions.FlareScaleInverse = 1 / k;
  conditions.Flare = MakeTriple([&](int i) { return scale * scene.FlareColor[i] * k; });
}

TColorTriple AdaptationGains(const TScene& scene, double f) {
  // The degree of adaptation: 0 at LA = 0, where each gain is 1, rising towards f. At a degree of
  // 1 the gains would bring each channel of the white to 1.
  const double d = f - f / (1 + 2 * Power(scene.LA, 0.25) + scene.LA * scene.LA / 300);
  const TColorTriple white = MulMatrix3(kBradford, scene.White);
  return MakeTriple([&](int i) { return d / white[i] + 1 - d; });
}

// At la = 200 the first term vanishes and the second is 0.1 times the cube root of 1000, about 1.
// At la = 0 the result is 0, which Expand cannot divide by, so LA has to be positive.
double LuminanceAdaptation(double la) {
  const double k4 = Power(1 / (5 * la + 1), 4);
  return 0.2 * k4 * (5 * la) + 0.1 * (1 - k4) * (1 - k4) * Power(5 * la, 1.0 / 3);
}

}  // namespace

TSurround SurroundFromRatio(double la, double referenceLuminance) {
  // An LA of practically 0 counts as ratio 1 and so as Average. The limits belong to the brighter
  // class: exactly 0.01 is Dim and exactly 0.2 is Average.
  const double ratio = std::abs(la) < kNegligible ? 1 : la / referenceLuminance;
  if (ratio < 0.01) return TSurround::Dark;
  return ratio < 0.2 ? TSurround::Dim : TSurround::Average;
}

TViewingConditions InitViewingConditions(const TScene& scene) {
  TViewingConditions conditions{.Scene = scene};
  // The floor keeps N above 0 for a white of positive Y, because Nbb divides by it. For N = 0.2,
  // Nbb is about 1.000 and Z about 1.447.
  conditions.Scene.Yb = std::max(scene.Yb, 0.005);
  if (scene.Surround == TSurround::FromRatio) {
    conditions.Scene.Surround = SurroundFromRatio(scene.LA, scene.ReferenceLuminance);
  }
  const TSurroundFactors factors = FactorsOf(conditions.Scene.Surround);
  conditions.SurroundImpact = factors.Impact;
  conditions.Nc = factors.Nc;
  InitFlare(conditions);
  conditions.Adaptation = AdaptationGains(scene, factors.F);
  conditions.N = conditions.Scene.Yb / scene.White[1];
  conditions.ChromaFactor = Power(1.64 - Power(0.29, conditions.N), 1.41);
  conditions.FL = LuminanceAdaptation(scene.LA);
  conditions.Nbb = 0.725 * Power(1 / conditions.N, 0.2);
  conditions.Z = 1 + Power(conditions.N, 0.5);
  // Has to come last, since it reads Adaptation, FL and Nbb. The white goes in without flare; a
  // flare of the white's own chromaticity leaves it unchanged, so that such a white gets J = 100.
  conditions.Aw = AchromaticResponse(conditions, ConeResponses(conditions, scene.White));
  return conditions;
}

TJab ModelXyzToJab(const TViewingConditions& conditions, const TColorTriple& xyz) {
  const TColorTriple seen =
      MakeTriple([&](int i) { return conditions.FlareScale * xyz[i] + conditions.Flare[i]; });
  const TColorTriple responses = ConeResponses(conditions, seen);
  const double lightness = SignedPower(AchromaticResponse(conditions, responses) / conditions.Aw,
                                       conditions.SurroundImpact * conditions.Z);

  const auto [r, g, b] = responses;
  const TOpponents signals{r - 12 * g / 11 + b / 11, (r + g - 2 * b) / 9};
  const double magnitude = signals.Magnitude();
  // Equal responses, as for a grey, cancel in both signals. Returning here avoids a meaningless
  // hue and the division by magnitude below.
  if (magnitude <= kNegligible) return {Finite(100 * lightness), 0, 0};

  const double t = 50 * magnitude * 100 * Eccentricity(HueDegrees(signals)) * (10.0 / 13) *
                   conditions.Nc * conditions.Nbb / ChromaDenominator(responses, seen);
  const double chroma = 0.7487 * Power(t, 0.973) *
                        Power(std::abs(lightness), 0.945 * conditions.N) * conditions.ChromaFactor;
  // Dividing by magnitude leaves only the direction of the signals, so the result has exactly the
  // computed chroma.
  return {Finite(100 * lightness), Finite(chroma * signals.A / magnitude),
          Finite(chroma * signals.B / magnitude)};
}

TColorTriple ModelJabToXyz(const TViewingConditions& conditions, const TJab& color) {
  const double lightness = color.J / 100;
  const double hue = HueDegrees({color.A, color.B});
  const double achromatic =
      conditions.Aw * SignedPower(lightness, 1 / (conditions.SurroundImpact * conditions.Z));
  const double chromaScale =
      0.7487 * Power(std::abs(lightness), 0.945 * conditions.N) * conditions.ChromaFactor;
  // At J = 0 the scale is 0, and the lower bound keeps the quotient finite.
  const double t = Power(color.Chroma() / std::max(chromaScale, 1e-6), 1 / 0.973);
  const double p1 = 3846.153846153846 * Eccentricity(hue) * conditions.Nc * conditions.Nbb;
  const double p2 = achromatic / conditions.Nbb + kBlackSum;

  TOpponents signals = SolveOpponents({color.A, color.B}, hue, t, p1, p2);
  // Undoes the floor under the forward model's chroma denominator.
  const double reached = signals.Magnitude() * p1 / kBlackSum;
  // If the true sum was 2.44, the solved signals reach only 2.44 / 3.05 = 0.8 of t and are
  // enlarged by 1.25. Where the sum is at least kBlackSum, reached is not below t and nothing
  // changes.
  if (reached < t && reached > 0) signals = {signals.A * (t / reached), signals.B * (t / reached)};

  const TColorTriple seen =
      XyzOfResponses(conditions, MulMatrix3(kSignalsToResponses, {p2, signals.A, signals.B}));
  return MakeTriple([&](int i) {
    return Finite((seen[i] - conditions.Flare[i]) * conditions.FlareScaleInverse);
  });
}

}  // namespace pomvex
