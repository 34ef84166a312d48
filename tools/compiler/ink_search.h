// The inks that print a colour, as the printer model tells, or the nearest colour that it can.
#pragma once

#include "monotone_curve.h"
#include "paper_colors.h"
#include "printer_model.h"

namespace pomvex::compiler {

struct TInkSearch {
  const TPrinterModel* Model = nullptr;
  const TPaperColors* Colors = nullptr;
  double InkLimit = kInks;           // the most of all inks together; 1 is one ink in full
  TMonotoneCurve BlackForLightness;  // J to the black alone that prints it
};

TInkSearch MakeInkSearch(const TPrinterModel& model, const TPaperColors& colors, double inkLimit);

struct TInkSolution {
  TInkAmounts Amounts{};
  TJab Printed;  // what the model says that they print
  double Cost = 0;
};

TJab PrintedJab(const TInkSearch& search, const TInkAmounts& amounts);

// The squared distance from the target in JAB, plus a small price for inks beside the preferred.
double CostOf(const TInkSearch& search, const TJab& target, const TInkAmounts& amounts,
              const TJab& printed);

// Damped Gauss-Newton from `start`, within 0..1 and the ink limit.
TInkSolution SolveInks(const TInkSearch& search, const TJab& target, const TInkAmounts& start);

}  // namespace pomvex::compiler
