// Making a boundary from samples, closing its gaps, and ironing out its dents.
#pragma once

#include "color/color_spaces.h"
#include "color/gamut_boundary.h"

namespace pomvex {

// The colour, in single precision, takes over its segment if it is the farthest there so far.
// Near-neutral colours, which have no reliable hue, are ignored.
void AddBoundarySample(TGamutBoundary& boundary, const TJab& color);

// Each puts the empty segments of one column or ring on the chord between their filled neighbours,
// provided that those are at most six segments apart. A column ends on the J axis.
void FillEmptyElevationSegments(TGamutBoundary& boundary, int hueIndex, double topJ,
                                double bottomJ);
void FillEmptyHueSegments(TGamutBoundary& boundary, int elevationIndex);

// Samples the six faces of the RGB cube into MonitorGamut, and sets MonitorBlackJ.
void BuildMonitorGamut(TColorSpaces& spaces, TGamuts& gamuts);

// How far the path from `a` through `b` to `c` turns, 0..pi; negative when `reference` lies on the
// negative side of their plane.
double BendAngle(const TJab& a, const TJab& b, const TJab& c, const TJab& reference);

// One pass that puts every point whose bend is below `minimumAngle` (a dent's is negative) on the
// chord between its neighbours. Each answers whether it moved a point.
bool SmoothHueRing(TGamutBoundary& boundary, int elevationIndex, float minimumAngle);
bool SmoothElevationColumn(TGamutBoundary& boundary, int hueIndex, float minimumAngle,
                           float blackJ);

}  // namespace pomvex
