// Where a boundary lies between its stored points.
#pragma once

#include "color/gamut_boundary.h"

namespace pomvex {

// Where the ring of one elevation band passes a hue.
TJab BoundaryPointAtHue(const TGamutBoundary& boundary, int elevationIndex, double hue);

// The two bands at the poles take no part.
double MaxChromaAtHue(const TGamutBoundary& boundary, double hue);

// From the grey `focusJ`, along the ray through `color`, to the outermost point of the boundary.
// -1 when the ray misses it, as it can from a focus outside the gamut.
double BoundaryDistanceFromFocus(const TGamutBoundary& boundary, const TPolar& color, double focusJ,
                                 double blackJ);

// From mid grey towards `color`. Straight down, the distance is that of `printerBlackJ`.
double BoundaryDistanceFromCentre(const TGamutBoundary& boundary, const TPolar& color,
                                  double blackJ, double printerBlackJ);

}  // namespace pomvex
