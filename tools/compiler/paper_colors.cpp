/*
 * Takes XYZ colours to Lab and on to Jab with the measured paper as white in both steps, and gives
 * the straight-line distance between two Lab colours.
 */
#include "paper_colors.h"

#include <cmath>

namespace pomvex::compiler {

TPaperColors::TPaperColors(const TColorTriple& paperXyz) : Paper(paperXyz) {
  OnPaper.LabWhite = paperXyz;
  Print.ProfileWhite = paperXyz;
  UpdateViewingConditions(Print);
}

TLab PaperLab(const TPaperColors& colors, const TColorTriple& xyz) {
  return XyzToLab(colors.OnPaper, xyz);
}

TJab PaperJab(const TPaperColors& colors, const TColorTriple& xyz) {
  return LabToJab(colors.Print, PaperLab(colors, xyz));
}

double DeltaE76(const TLab& a, const TLab& b) {
  return std::hypot(a.L - b.L, a.A - b.A, a.B - b.B);
}

}  // namespace pomvex::compiler
