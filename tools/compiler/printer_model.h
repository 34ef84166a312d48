// What the printer prints: a cellular Yule-Nielsen modified Neugebauer model. Each ink's amounts
// are cut into cells at a few levels; within a cell the inks' effective coverages weight the
// colours of the cell's corners, taken to the power 1/n, as the Demichel equations do.
#pragma once

#include <array>
#include <vector>

#include "color/matrix.h"
#include "monotone_curve.h"
#include "swatches.h"

namespace pomvex::compiler {

// Each 0..1, in the order of the swatches.
using TInkAmounts = std::array<double, kInks>;

struct TInkResponse {
  std::vector<double> Levels;  // amounts of the grid's nodes, 0 first and 1 last
  TMonotoneCurve Coverage;     // amount to the cell's number plus the coverage within it
};

struct TPrinterModel {
  double YuleNielsen = 1;  // n
  std::vector<int> Inks;   // those that it knows; the others are taken as none
  std::array<TInkResponse, kInks> Responses;
  std::array<int, kInks> Strides{};  // of the ink's levels among the nodes
  std::vector<TColorTriple> Nodes;   // XYZ to the power 1/n
};

inline int CellCount(const TInkResponse& response) {
  return static_cast<int>(response.Levels.size()) - 1;
}

// Puts the node count and the strides in place for these levels.
void LayOutNodes(TPrinterModel& model);

// Y 0..100.
TColorTriple PredictXyz(const TPrinterModel& model, const TInkAmounts& amounts);

// Each corner of the cell that holds `amounts`, with its weight. Corners of weight 0 are left out.
struct TCornerWeight {
  int Node;
  double Weight;
};
std::vector<TCornerWeight> CornerWeights(const TPrinterModel& model, const TInkAmounts& amounts);

TInkAmounts AmountsOf(const TInkBytes& inks);

}  // namespace pomvex::compiler
