// The inks that print a colour, as the printer model tells, or the nearest colour that it can.
#pragma once

#include <vector>

#include "monotone_curve.h"
#include "paper_colors.h"
#include "printer_model.h"

namespace pomvex::compiler {

struct TInkSearch {
  const TPrinterModel* Model = nullptr;
  const TPaperColors* Colors = nullptr;
  double InkLimit = kInks;           // the most of all inks together; 1 is one ink in full
  TMonotoneCurve BlackForLightness;  // J to the black alone that prints it
  TJab Darkest;                      // the darkest colour that the inks print
  TInkAmounts DarkestAmounts{};      // and the inks that print it
  TJab FullBlack;                    // what black alone prints in full
};

TInkSearch MakeInkSearch(const TPrinterModel& model, const TPaperColors& colors, double inkLimit);

struct TInkSolution {
  TInkAmounts Amounts{};
  TJab Printed;  // what the model says that they print
  double Cost = 0;
};

TJab PrintedJab(const TInkSearch& search, const TInkAmounts& amounts);

// Every ink of the model at `levels` even steps from none to full, in all combinations within the
// ink limit; the first ink changes fastest.
std::vector<TInkAmounts> InkGrid(const TInkSearch& search, int levels);

// The grey at a node's lightness. Towards the darkest colour the greys take on the tint of the
// black that prints them, which a printer's black seldom lacks: to keep the greys neutral right
// down to it would take ever more of the other inks under ever more black, where they hardly show.
// Colours darker than the darkest take its lightness.
TJab GreyOf(const TInkSearch& search, const TJab& node);

// What the table is asked to print for a node's colour: its chroma about its grey. Just above the
// darkest colour, where the gamut narrows to a point, the chroma asked for shrinks towards the
// grey.
TJab TargetOf(const TInkSearch& search, const TJab& node);

// How far a node's colour, when it lies beyond the gamut, is brought in towards its grey until it
// can be printed, 0..1: in full for dark colours near the greys, not at all for light colours and
// for those far out, which take the nearest printable colour.
double ClipWeightOf(const TJab& node);

// The squared distance from the target in JAB, plus a small price for inks beside the preferred.
double CostOf(const TInkSearch& search, const TJab& target, const TInkAmounts& amounts,
              const TJab& printed);

// Damped Gauss-Newton from `start`, within 0..1 and the ink limit.
TInkSolution SolveInks(const TInkSearch& search, const TJab& target, const TInkAmounts& start);

}  // namespace pomvex::compiler
