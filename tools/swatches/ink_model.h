// The printer that the generic profiles describe. There is no printer to measure, so its colours
// come from a stated model of its inks and paper: modelled, not measured.
#pragma once

#include <array>

#include "color/matrix.h"

namespace pomvex::swatches {

// Black, cyan, magenta, yellow, orange and green, the columns of a swatch line.
inline constexpr int kInks = 6;
enum TInk { kBlack, kCyan, kMagenta, kYellow, kOrange, kGreen };

// Amounts, each 0..255.
using TInkBytes = std::array<int, kInks>;

// What a spectrophotometer would report for the inks printed on the paper: D50, Y 0..100.
TColorTriple ModelledXyz(const TInkBytes& inks);

inline constexpr TColorTriple kPaperXyz = {79.48, 82.35, 70.61};

}  // namespace pomvex::swatches
