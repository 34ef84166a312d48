// Fitting the printer model to measured swatches.
#pragma once

#include <vector>

#include "paper_colors.h"
#include "printer_model.h"
#include "swatches.h"

namespace pomvex::compiler {

struct TFitQuality {
  double MeanError = 0,
         MaxError = 0;  // CIE76 on the paper, over the swatches that it was fitted to
  int SwatchCount = 0;
  // Of a model without the middle levels, on the swatches that lie between its nodes, which chose
  // n.
  double CheckError = 0;
  int CheckCount = 0;
};

struct TFittedModel {
  TPrinterModel Model;
  TColorTriple Paper{};  // as measured, Y 0..100
  double InkLimit = 0;   // the most ink of any swatch, where the model still knows the printer
  TFitQuality Quality;
};

// Swatches that carry an ink outside `inks` are left out. Throws TSwatchError when the swatches do
// not tell enough: the paper, and for each ink its full amount and two steps below it alone.
TFittedModel FitPrinterModel(const std::vector<TSwatch>& swatches, const std::vector<int>& inks);

// With a given n, for comparison.
TFittedModel FitPrinterModel(const std::vector<TSwatch>& swatches, const std::vector<int>& inks,
                             double yuleNielsen);

}  // namespace pomvex::compiler
