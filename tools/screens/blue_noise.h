#pragma once

#include "pattern.h"

namespace pomvex::screens {

// Every cell of a tile, first inked first, so that the dots of any tone lie as far apart as they
// can.
TCells BlueNoiseOrder(int side);

}  // namespace pomvex::screens
