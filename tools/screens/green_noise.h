#pragma once

#include "pattern.h"

namespace pomvex::screens {

// Every cell of a tile, first inked first, so that `clusters` evenly spaced round dots grow, join
// in the middle tones and leave as many round holes in the shadows.
TCells GreenNoiseOrder(int side, int clusters);

}  // namespace pomvex::screens
