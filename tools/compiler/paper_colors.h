// Colours relative to the paper, as the driver takes them: the paper is CIELAB (100, 0, 0), and
// through LabToJab JAB (100, 0, 0).
#pragma once

#include "color/color_spaces.h"

namespace pomvex::compiler {

struct TPaperColors {
  explicit TPaperColors(const TColorTriple& paperXyz);

  TColorTriple Paper;    // as measured, Y 0..100
  TColorSpaces OnPaper;  // only its Lab white counts, which is the paper
  TColorSpaces Print;    // the driver's, with the paper as the profile's white point
};

TLab PaperLab(const TPaperColors& colors, const TColorTriple& xyz);
TJab PaperJab(const TPaperColors& colors, const TColorTriple& xyz);

double DeltaE76(const TLab& a, const TLab& b);

}  // namespace pomvex::compiler
