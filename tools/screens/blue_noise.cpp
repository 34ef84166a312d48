#include "blue_noise.h"

#include <algorithm>
#include <iterator>

#include "void_and_cluster.h"

namespace pomvex::screens {

// Only one tone can be arranged freely, since all others must nest with it. That tone is a light
// one, where single drops show most.
TCells BlueNoiseOrder(int side) {
  std::mt19937 random(kSeed);
  TPattern tint = Scatter(side, side * side / 10, random);
  const TPenalties none(tint.Area());
  while (Relax(tint, none)) continue;

  TCells order = ThinningOrder(tint);
  std::ranges::reverse(order);
  std::ranges::copy(ThinningOrder(tint.Negative()), std::back_inserter(order));
  return order;
}

}  // namespace pomvex::screens
