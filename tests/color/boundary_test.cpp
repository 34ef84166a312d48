/*
 * Tests the gamut boundary, a grid of points indexed by hue and then elevation around a centre at
 * lightness 50. Most tests start from a sphere, where the right answer follows from simple
 * geometry: between neighbouring points the surface is a chord, so its distance is the radius
 * times a cosine. The tests go from building the grid, through smoothing and distance queries, to
 * storing it in a profile.
 */
#include <gmock/gmock.h>

#include "color/boundary_building.h"
#include "color/boundary_queries.h"
#include "color/boundary_storage.h"

namespace pomvex {
namespace {

constexpr int kEquator = 10;
constexpr auto kMinimumAngle = static_cast<float>(Radians(-45));

TGamutBoundary Sphere(float radius) {
  TGamutBoundary boundary;
  ResetBoundary(boundary, radius);
  return boundary;
}

// The stored point is Cartesian, so it is converted back to get its distance from the centre.
double RadiusAt(const TGamutBoundary& boundary, int h, int e) {
  return JabToPolar(boundary[h][e].Point()).Radius;
}

TEST(Boundary, KeepsTheFarthestSampleThatHasAHue) {
  TGamutBoundary boundary = Sphere(5);
  // The first sample lies inside the starting radius of 5, the third inside the second. The fourth
  // is too close to the grey axis to have a hue, and the last is not a number.
  for (const TJab& sample :
       {TJab{50, 4, 0.1}, {50, 30, 1}, {50, 20, 1}, {99, 0.49, 0}, {50, NAN, 1}}) {
    AddBoundarySample(boundary, sample);
  }
  EXPECT_EQ(boundary[0][kEquator].A, 30);
  // The samples that lost are not counted either.
  EXPECT_EQ(boundary[0][kEquator].Count, 1);
  EXPECT_EQ(boundary[0][20].Count, 0);
}

TEST(Boundary, GapsOfUpToSixSegmentsAreFilledOnTheChord) {
  TGamutBoundary boundary = Sphere(5);
  // Segments 20 and 1 are the neighbours of 0 across the seam, so 0 is a gap of one. The chord
  // between them passes 0 at 40 times the cosine of one sector.
  for (const int h : {20, 1, 8})
    AddBoundarySample(boundary, PolarToJab(SegmentCentre(h, kEquator, 40)));
  FillEmptyHueSegments(boundary, kEquator);
  EXPECT_NEAR(RadiusAt(boundary, 0, kEquator), 40 * std::cos(kSectorWidth), 1e-4);
  EXPECT_EQ(boundary[4][kEquator].Count, 0);
}

TEST(Boundary, ClampingTakesTheNearerEdgeAcrossTheSeam) {
  TGamutBoundary boundary = Sphere(5);
  // Just below hue 0. Measured without the seam, the angle would seem nearest to the far edge; the
  // right edge is hue 0, where B is 0.
  boundary[0][kEquator].SetPoint(PolarToJab({-0.01, 0, 30}));
  ClampSegmentPoint(boundary, 0, kEquator);
  EXPECT_THAT(boundary[0][kEquator].Point(),
              testing::FieldsAre(50, testing::DoubleNear(30, 1e-5), 0));
}

TEST(Boundary, SmoothingLiftsADentOntoTheChordAndLeavesTheRest) {
  TGamutBoundary ring = Sphere(50);
  ring[3][kEquator].SetPoint(PolarToJab(SegmentCentre(3, kEquator, 20)));
  // Copied before smoothing, so that ring and column both start from the same dent.
  TGamutBoundary column = ring;
  EXPECT_TRUE(SmoothHueRing(ring, kEquator, kMinimumAngle));
  // The second pass must find nothing left to lift, or a caller repeating until false would not
  // end.
  EXPECT_FALSE(SmoothHueRing(ring, kEquator, kMinimumAngle));
  EXPECT_NEAR(RadiusAt(ring, 3, kEquator), 50 * std::cos(kSectorWidth), 1e-3);
  EXPECT_TRUE(SmoothElevationColumn(column, 3, kMinimumAngle, 0));
  EXPECT_FALSE(SmoothElevationColumn(column, 3, kMinimumAngle, 0));
  EXPECT_NEAR(RadiusAt(column, 3, kEquator), 50 * std::cos(kBandWidth), 1e-3);
}

// At hue 0 the ring's chord passes half way between two points.
TEST(Boundary, DistancesOnASphere) {
  const TGamutBoundary sphere = Sphere(40);
  const double chord = 40 * std::cos(kSectorWidth / 2);
  EXPECT_NEAR(MaxChromaAtHue(sphere, 0), chord, 1e-4);
  EXPECT_NEAR(BoundaryDistanceFromFocus(sphere, {0, 0, 90}, 50, 10), chord, 1e-4);
  // Straight up or down the result is not the radius of 40: here 70 is 100 - 30, and the 38 below
  // is 50 - 12.
  EXPECT_EQ(BoundaryDistanceFromFocus(sphere, JabToPolar({80, 0, 0}), 30, 10), 70);
  EXPECT_EQ(BoundaryDistanceFromFocus(sphere, JabToPolar({2, 60, 0}), 2, 10), -1);
  EXPECT_NEAR(BoundaryDistanceFromCentre(sphere, {kSectorWidth / 2, kBandWidth / 2, 300}, 0, 12),
              40 * std::cos(kBandWidth / 2), 1e-4);
  EXPECT_EQ(BoundaryDistanceFromCentre(sphere, {0, -kPi / 2, 300}, 0, 12), 38);
}

TEST(Boundary, IsStoredIn119LinesAndReadBack) {
  TIniFile profile;
  SaveGbd(profile, Sphere(40), 12.5);
  const std::vector<std::string> lines = profile.ReadCountedList("GBD");
  // An assertion that stops the test, since front() and back() need lines to be there.
  ASSERT_EQ(lines.size(), 119);
  EXPECT_THAT(lines.front(), testing::StartsWith("FAAAABQAAAAAAEhB"));
  EXPECT_THAT(lines.back(), testing::MatchesRegex("...="));

  TGamutBoundary read;
  EXPECT_EQ(LoadGbd(profile, read), 12.5);
  EXPECT_NEAR(RadiusAt(read, 20, 20), 40, 1e-4);

  // With two lines left, the points they hold are restored, up to elevation 4 of hue 0; from 5 on
  // the radius is the default of 5, not what the earlier load left.
  profile.WriteInteger("GBD", "COUNT", 2);
  LoadGbd(profile, read);
  EXPECT_NEAR(RadiusAt(read, 0, 4), 40, 1e-4);
  EXPECT_NEAR(RadiusAt(read, 0, 5), 5, 1e-4);
  EXPECT_EQ(LoadGbd({}, read), 50);
}

}  // namespace
}  // namespace pomvex
