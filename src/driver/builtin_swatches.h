// The swatches that "Print Profile" puts on the profile sheet, in their order.
#pragma once

#include <string>
#include <vector>

namespace pomvex {

// The settings dialog's string holder `strSwatches`: 334 swatch lines, the amounts of black, cyan,
// magenta, yellow, orange and green in hexadecimal, a type letter (S for a blank place), X, Y and Z
// of the generic profiles' modelled printer, and a display colour.
std::vector<std::string> StrSwatches();

}  // namespace pomvex
