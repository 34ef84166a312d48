#include "green_noise.h"

#include <algorithm>
#include <iterator>

#include "void_and_cluster.h"

namespace pomvex::screens {
namespace {

// Narrow: a dot only has to stay clear of the holes. Any wider costs both their even spacing.
constexpr int kClearanceSpread = 6;

// A higher relief makes rounder dots; a lower one lets them bend to even out the tone.
constexpr int64_t kReliefHeight = 14 * TPattern::kPeak;
constexpr int64_t kNeverFlooded = 1000 * kReliefHeight;

struct TCentres {
  TPattern Dots;
  TPattern Holes;
};

TPenalties KeepClearOf(const TPattern& others) {
  return others.WithSpread(kClearanceSpread).Densities();
}

// Dots and holes settle together: holes fitted among finished dots would be unevenly spaced.
TCentres PlaceCentres(int side, int clusters) {
  std::mt19937 random(kSeed);
  TPattern dots = Scatter(side, clusters, random);
  TPattern holes = Scatter(side, clusters, random);
  for (bool moved = true; moved;) {
    moved = Relax(dots, KeepClearOf(holes));
    moved |= Relax(holes, KeepClearOf(dots));
  }
  return {dots, holes};
}

// Measured in half cells to a corner of the centre's cell. A small dot around a corner is a compact
// block; around the middle of a cell it would be a cross.
int SquaredDistanceToNearest(int side, int cell, const TCells& centres) {
  int nearest = SquaredLength(side, side, 2 * side);
  for (int centre : centres) {
    const int x = 2 * (cell / side - centre / side) - 1;
    const int y = 2 * (cell % side - centre % side) - 1;
    nearest = std::min(nearest, SquaredLength(x, y, 2 * side));
  }
  return nearest;
}

// A landscape for the ink to flood: a round pit at each dot, a round hill at each hole.
TPenalties Relief(int side, const TCells& dots, const TCells& holes) {
  TPenalties relief(side * side);
  for (int cell = 0; cell < side * side; ++cell) {
    const int toDot = SquaredDistanceToNearest(side, cell, dots);
    const int toHole = SquaredDistanceToNearest(side, cell, holes);
    relief[cell] = kReliefHeight * toDot / (toDot + toHole);
  }
  for (int hole : holes) relief[hole] = kNeverFlooded;
  return relief;
}

}  // namespace

// The ink already laid counts against a cell too, so a dot with much room around it grows faster.
// That takes out the mottle which the irregular spacing would leave.
TCells GreenNoiseOrder(int side, int clusters) {
  const auto [dots, holes] = PlaceCentres(side, clusters);
  const TPenalties relief = Relief(side, dots.Dots(), holes.Dots());

  TCells order = ThinningOrder(dots);
  std::ranges::reverse(order);
  for (TPattern ink = dots; std::ssize(order) < ink.Area() - clusters;) {
    order.push_back(LargestVoid(ink, relief));
    ink.Flip(order.back());
  }
  std::ranges::copy(ThinningOrder(holes), std::back_inserter(order));
  return order;
}

}  // namespace pomvex::screens
