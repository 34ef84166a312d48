// One colour walked down the whole way of a print job, step by step, for the editor's memo.
#pragma once

#include <string>
#include <vector>

#include "color/color_engine.h"

namespace pomvex {

struct TColorInspection {
  std::vector<std::string> Lines;
  TInks Inks;  // the amounts after black generation and the ink limit: the six bars
};

// Fixed numbers take `decimalSeparator`. Without a loaded ink table every ink is 0.
TColorInspection InspectColor(const TColorEngine& engine, TRgb color, char decimalSeparator);

}  // namespace pomvex
