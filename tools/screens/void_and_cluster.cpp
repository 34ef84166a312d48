#include "void_and_cluster.h"

#include <algorithm>
#include <limits>

namespace pomvex::screens {

// The blur widens with the distance between dots. A fixed one is blind in the extreme tones, where
// no dot reaches its neighbour.
int SpreadFor(int area, int count) {
  constexpr int kFewestDots = 64;
  const int minority = std::max(kFewestDots, std::min(count, area - count));
  return 2 + area / (2 * minority);
}

TPattern Scatter(int side, int count, std::mt19937& random) {
  TPattern pattern(side, SpreadFor(side * side, count));
  while (count > 0) {
    // The engine's numbers are the same in every standard library; a distribution's are not.
    const int cell = static_cast<int>(random() % pattern.Area());
    if (pattern.Has(cell)) continue;
    pattern.Flip(cell);
    --count;
  }
  return pattern;
}

int LargestVoid(const TPattern& pattern, const TPenalties& penalties) {
  int best = 0;
  int64_t lowest = std::numeric_limits<int64_t>::max();
  for (int cell = 0; cell < pattern.Area(); ++cell) {
    const int64_t cost = pattern.Density(cell) + penalties[cell];
    if (cost < lowest && !pattern.Has(cell)) {
      best = cell;
      lowest = cost;
    }
  }
  return best;
}

bool Relax(TPattern& pattern, const TPenalties& penalties) {
  bool moved = false;
  for (int dot : pattern.Dots()) {
    pattern.Flip(dot);
    const int target = LargestVoid(pattern, penalties);
    pattern.Flip(target);
    moved |= target != dot;
  }
  return moved;
}

TCells ThinningOrder(TPattern pattern) {
  TCells order;
  TCells left = pattern.Dots();
  while (!left.empty()) {
    const int spread = SpreadFor(pattern.Area(), static_cast<int>(left.size()));
    if (spread != pattern.Spread()) pattern = pattern.WithSpread(spread);
    const auto tightest =
        std::ranges::max_element(left, {}, [&](int dot) { return pattern.Density(dot); });
    pattern.Flip(*tightest);
    order.push_back(*tightest);
    left.erase(tightest);
  }
  return order;
}

}  // namespace pomvex::screens
