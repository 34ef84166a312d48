/*
 * Checks the conversions among display RGB, CIELAB, XYZ, Jab and table coordinates, and the angle,
 * matrix and polynomial helpers beside them. Most conversions read their viewing conditions and
 * profile points from a TColorSpaces, so a test builds a default one and sets a field before
 * converting. Known figures pin the forward model, and round trips then hold the inverse to it.
 */
#include "color/color_spaces.h"

#include <gmock/gmock.h>

#include <bit>
#include <random>

#include "base/angles.h"
#include "color/cubic_polynomial.h"

namespace pomvex {
namespace {

using testing::FieldsAre;

// Matches an aggregate of three numbers in the order of its members; error is an absolute
// distance, not a relative one.
auto IsNear(double first, double second, double third, double error = 1e-9) {
  using testing::DoubleNear;
  return FieldsAre(DoubleNear(first, error), DoubleNear(second, error), DoubleNear(third, error));
}

// The figures are those of a separate implementation of the model.
TEST(AppearanceModel, AgreesWithKnownColours) {
  const TColorSpaces spaces;
  EXPECT_THAT(RgbToJab(spaces, {255, 255, 255}), IsNear(100, 0, 0));
  EXPECT_THAT(RgbToJab(spaces, {255, 0, 0}),
              IsNear(46.36732652062731, 169.9063027943577, 82.56431430119127));
  EXPECT_THAT(RgbToJab(spaces, {0, 0, 0}),
              IsNear(4.774251988138706, -0.15518062622177556, -0.09333445012137083));
  EXPECT_THAT(LabToJab(spaces, {100, 0, 0}), IsNear(100, 0, 0));
  EXPECT_THAT(LabToJab(spaces, {50, 20, -30}),
              IsNear(38.266259125608755, 23.43481430671808, -47.516401983591976));
}

TEST(AppearanceModel, TheInverseLeadsBackAtEveryHue) {
  const TColorSpaces spaces;
  // The base 6 digits of n pick the channels from 0, 51 and so on to 255, so 215, with three
  // digits of 5, is white.
  for (int n = 0; n < 216; ++n) {
    const TRgb color = {n % 6 * 51, n / 6 % 6 * 51, n / 36 * 51};
    const TDisplayColor back = JabToRgb(spaces, RgbToJab(spaces, color));
    EXPECT_TRUE(back == color && !back.OutOfGamut) << n;
    const TLab lab = RgbToLab(spaces, color);
    EXPECT_THAT(JabToLab(spaces, LabToJab(spaces, lab)), IsNear(lab.L, lab.A, lab.B, 1e-6)) << n;
  }
}

TEST(AppearanceModel, IsFiniteForEveryInput) {
  // Held as a copy, because the TColorSpaces it comes from is a temporary that is gone after this
  // statement.
  const TViewingConditions conditions = TColorSpaces().PrintConditions;
  const double values[] = {0, -1, 0.5, 1e300, -1e300, INFINITY, NAN};
  for (int n = 0; n < 7 * 7 * 7; ++n) {
    const TColorTriple input = {values[n % 7], values[n / 7 % 7], values[n / 49]};
    const auto [j, a, b] = ModelXyzToJab(conditions, input);
    const auto [x, y, z] = ModelJabToXyz(conditions, {input[0], input[1], input[2]});
    for (const double result : {j, a, b, x, y, z}) EXPECT_TRUE(std::isfinite(result)) << n;
  }
}

TEST(AppearanceModel, DerivesTheSurroundFromTheLuminances) {
  EXPECT_EQ(SurroundFromRatio(0.9, 100), TSurround::Dark);
  EXPECT_EQ(SurroundFromRatio(19, 100), TSurround::Dim);
  // Zero is not taken as the smallest ratio, which would be dark, but as a case of its own.
  EXPECT_EQ(SurroundFromRatio(0, 100), TSurround::Average);
}

TEST(ColorSpaces, OnlyMoreThanARoundingErrorIsOutOfGamut) {
  const TColorSpaces spaces;
  // Green and blue stay well inside the range, so red alone decides: 0.00005 beyond 0 or 1 is
  // tolerated, 0.0002 is not.
  for (const auto& [red, out] :
       {std::pair{-0.00005, false}, {-0.0002, true}, {1.00005, false}, {1.0002, true}}) {
    EXPECT_EQ(
        XyzToRgb(spaces, MulMatrix3(spaces.StandardRgbSpace.Matrix, {red, 0.5, 0.5})).OutOfGamut,
        out);
  }
}

TEST(ColorSpaces, TableCoordinatesAreLimitedAndShifted) {
  EXPECT_THAT(JabToLutCoord({150, -200, 0}), FieldsAre(-1, 0, 1));
  EXPECT_THAT(JabToLutCoord({20, NAN, 90}), FieldsAre(0, 0, 1));
  TColorSpaces spaces;
  spaces.ProfileBlackPoint = {0.1, -0.05, 0};
  // At a third coordinate of -1 the black point is added in full.
  EXPECT_THAT(ApplyBlackPointShift(spaces, {0, 0, -1}), IsNear(0.1, -0.05, -1));
  EXPECT_THAT(ShiftedLutCoordToXyz(spaces, {0, 0, 1}), IsNear(0.968, 1, 0.8867));
}

// The colour engine takes both at once wherever it needs both, and its results must not change.
TEST(Angles, BothAtOnceAreEachOnItsOwn) {
  std::vector<double> angles = {0, -0.0, kPi / 2, -kPi, 2 * kPi, 1e-300, 1e22, NAN, INFINITY};
  std::mt19937 random(3);
  std::uniform_real_distribution<double> near(-7, 7), far(-1e6, 1e6);
  while (angles.size() < 20000) angles.push_back(angles.size() % 2 ? near(random) : far(random));
  // Called through pointers, which the compiler cannot merge into one call of both.
  double (*volatile cosine)(double) = std::cos;
  double (*volatile sine)(double) = std::sin;
  int differ = 0;
  for (const double angle : angles) {
    const TCosSin both = CosSin(angle);
    // Bits are compared because == would take NaN as unequal to itself and -0.0 as equal to 0.0.
    differ += std::bit_cast<uint64_t>(both.Cos) != std::bit_cast<uint64_t>(cosine(angle)) ||
              std::bit_cast<uint64_t>(both.Sin) != std::bit_cast<uint64_t>(sine(angle));
  }
  EXPECT_EQ(differ, 0);
}

TEST(Matrix, ASingularOneInvertsToZeros) {
  // The second row is twice the first, so the determinant is 0.
  EXPECT_EQ(InvertMatrix3({{{1, 2, 3}, {2, 4, 6}, {0, 1, 0}}}), TMatrix3{});
}

TEST(CubicPolynomial, TheFirstVariableRunsFastest) {
  std::array<double, 64> coefficients{1};
  // Entry 16 i + 4 j + k goes with x^k y^j z^i, so this one adds 2^3 3^2 5 = 360 to the constant
  // in entry 0.
  coefficients[16 * 1 + 4 * 2 + 3] = 1;
  EXPECT_EQ(EvalCubicPoly(coefficients, 2, 3, 5), 1 + 8 * 9 * 5);
  EXPECT_EQ(EvalCubicPoly(coefficients, 0, 0, 0), 1);
}

}  // namespace
}  // namespace pomvex
