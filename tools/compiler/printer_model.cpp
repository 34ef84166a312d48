/*
 * Predicts a printed colour by blending the nodes at the corners of the cell that holds the ink
 * amounts. LayOutNodes comes first, once the levels are known, since it sets the strides by which
 * VisitCorners finds a node. PredictXyz and CornerWeights share that walk, so the weights of the
 * one are those that the other blends with.
 */
#include "printer_model.h"

#include <algorithm>
#include <cmath>

namespace pomvex::compiler {
namespace {

struct TCellPosition {
  int Cell;
  double Coverage;  // 0..1 within the cell
};

TCellPosition PositionOf(const TInkResponse& response, double amount) {
  const int cells = CellCount(response);
  const double position = std::clamp(Evaluate(response.Coverage, amount), 0.0, double(cells));
  // The top position belongs to the last cell: of 4 cells, position 4 gives cell 3 at coverage 1,
  // as a cell 4 would have no upper corner.
  const int cell = std::min(static_cast<int>(position), cells - 1);
  return {cell, position - cell};
}

// Calls `visit` (node, weight) for every corner of the cell around `amounts`.
template <class TVisit>
void VisitCorners(const TPrinterModel& model, const TInkAmounts& amounts, TVisit visit) {
  int base = 0;
  std::array<int, kInks> strides{};
  std::array<double, kInks> coverages{};
  int active = 0;
  for (const int ink : model.Inks) {
    const TCellPosition at = PositionOf(model.Responses[ink], amounts[ink]);
    base += at.Cell * model.Strides[ink];
    // At coverage 0 the upper corner would weigh nothing, and leaving the ink out halves the
    // corners to visit.
    if (at.Coverage <= 0) continue;
    strides[active] = model.Strides[ink];
    coverages[active++] = at.Coverage;
  }
  for (int corner = 0; corner < 1 << active; ++corner) {
    int node = base;
    double weight = 1;
    for (int i = 0; i < active; ++i) {
      const bool upper = corner >> i & 1;
      node += upper ? strides[i] : 0;
      weight *= upper ? coverages[i] : 1 - coverages[i];
    }
    if (weight > 0) visit(node, weight);
  }
}

}  // namespace

void LayOutNodes(TPrinterModel& model) {
  int stride = 1;
  for (const int ink : model.Inks) {
    model.Strides[ink] = stride;
    // Inks of 5 and 3 levels get the strides 1 and 5, and 15 nodes in all.
    stride *= CellCount(model.Responses[ink]) + 1;
  }
  model.Nodes.assign(stride, {});
}

TColorTriple PredictXyz(const TPrinterModel& model, const TInkAmounts& amounts) {
  TColorTriple sum{};
  VisitCorners(model, amounts, [&](int node, double weight) {
    for (int i = 0; i < 3; ++i) sum[i] += weight * model.Nodes[node][i];
  });
  return MakeTriple([&](int i) { return std::pow(std::max(sum[i], 0.0), model.YuleNielsen); });
}

std::vector<TCornerWeight> CornerWeights(const TPrinterModel& model, const TInkAmounts& amounts) {
  std::vector<TCornerWeight> corners;
  VisitCorners(model, amounts, [&](int node, double weight) { corners.push_back({node, weight}); });
  return corners;
}

TInkAmounts AmountsOf(const TInkBytes& inks) {
  TInkAmounts amounts;
  for (int ink = 0; ink < kInks; ++ink) amounts[ink] = inks[ink] / 255.0;
  return amounts;
}

}  // namespace pomvex::compiler
