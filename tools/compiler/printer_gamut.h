// The printer's gamut boundary, as the profile's "GBD" section stores it.
#pragma once

#include "color/gamut_boundary.h"
#include "ink_search.h"

namespace pomvex::compiler {

struct TPrinterGamut {
  TGamutBoundary Boundary;
  float BlackJ = 0;  // where the boundary meets the J axis below
};

// Samples the inks within the ink limit, and closes the segments that no sample reached.
TPrinterGamut DescribeGamut(const TInkSearch& search, double blackJ);

}  // namespace pomvex::compiler
