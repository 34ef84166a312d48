#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pomvex::screens {

// A pixel (255 = no ink) gets a dot where it does not exceed the threshold, so the highest
// thresholds print first.
struct TScreen {
  std::string Name;
  int Side;
  std::vector<uint8_t> Thresholds;  // at x * Side + y
};

TScreen DispersedScreen();
TScreen ClusteredStochasticScreen();
TScreen ClusteredDotScreen();

}  // namespace pomvex::screens
