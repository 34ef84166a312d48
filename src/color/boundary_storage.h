// A boundary as the base64 lines of a profile's section "GBD".
#pragma once

#include "base/ini_file.h"
#include "color/gamut_boundary.h"

namespace pomvex {

// Answers the boundary's black lightness. Segments that the profile lacks, or whose numbers are not
// finite, lie on the seed sphere. Throws, leaving that sphere, for a boundary of another size.
float LoadGbd(const TIniFile& profile, TGamutBoundary& boundary);

void SaveGbd(TIniFile& profile, const TGamutBoundary& boundary, float blackJ);

}  // namespace pomvex
