/*
 * Keeps a running blurred density for each cell of a wrapping tile. The constructor works out the
 * blur once as a list of weighted steps, and each flip adds or subtracts that list around one
 * cell, so densities are never recomputed in full. Copies with another blur or with dots and gaps
 * exchanged are built by replaying flips on an empty tile.
 */
#include "pattern.h"

#include <algorithm>
#include <cstdlib>

namespace pomvex::screens {
namespace {

// Indexed by the squared distance, in which a Gaussian is a geometric series.
std::vector<int64_t> GaussianWeights(int spread) {
  std::vector<int64_t> weights;
  // Rounding down makes each weight smaller than the last, so the loop ends. With a spread of 2
  // the ratio is 3/5: 1048576, 629145 and so on.
  for (int64_t weight = TPattern::kPeak; weight > 0;) {
    weights.push_back(weight);
    weight = weight * (2 * spread - 1) / (2 * spread + 1);
  }
  return weights;
}

}  // namespace

int SquaredLength(int x, int y, int period) {
  // On a tile of side 8, a step of 7 counts as 1 the other way.
  x = std::min(std::abs(x), period - std::abs(x));
  y = std::min(std::abs(y), period - std::abs(y));
  return x * x + y * y;
}

TPattern::TPattern(int side, int spread)
    : TileSide(side), BlurSpread(spread), IsDot(Area()), CellDensities(Area()) {
  const std::vector<int64_t> weights = GaussianWeights(spread);
  for (int cell = 0; cell < Area(); ++cell) {
    const int x = cell / side;
    const int y = cell % side;
    const int distance = SquaredLength(x, y, side);
    if (distance < std::ssize(weights)) Blur.push_back({x, y, weights[distance]});
  }
}

TCells TPattern::Dots() const {
  TCells dots;
  for (int cell = 0; cell < Area(); ++cell) {
    if (Has(cell)) dots.push_back(cell);
  }
  return dots;
}

void TPattern::Flip(int cell) {
  IsDot[cell] = !Has(cell);
  // Read after the toggle: a new dot adds its weights, and a removed one takes away exactly what
  // it had added.
  const int sign = Has(cell) ? 1 : -1;
  const int x = cell / TileSide;
  const int y = cell % TileSide;
  for (const TTap& tap : Blur) {
    CellDensities[(x + tap.X) % TileSide * TileSide + (y + tap.Y) % TileSide] += sign * tap.Weight;
  }
}

TPattern TPattern::WithSpread(int spread) const {
  TPattern pattern(TileSide, spread);
  for (int dot : Dots()) pattern.Flip(dot);
  return pattern;
}

TPattern TPattern::Negative() const {
  TPattern negative(TileSide, BlurSpread);
  for (int cell = 0; cell < Area(); ++cell) {
    if (!Has(cell)) negative.Flip(cell);
  }
  return negative;
}

}  // namespace pomvex::screens
