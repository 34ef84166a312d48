/*
 * Builds the three screens. Two rank all cells of a tile by a noise order and then cut that
 * ranking into threshold steps; the third is a fixed table. The side must match the one the order
 * was made for, since both index cells as x * side + y.
 */
#include "screens.h"

#include <algorithm>

#include "blue_noise.h"
#include "green_noise.h"

namespace pomvex::screens {
namespace {

// Cuts `order` into equal steps. Step 0, the lowest threshold, gets the cells that are inked last.
std::vector<uint8_t> Thresholds(const TCells& order, int steps, int (*thresholdOf)(int step)) {
  const int area = static_cast<int>(order.size());
  std::vector<uint8_t> thresholds(area);
  for (int rank = 0; rank < area; ++rank) {
    // Multiplying before dividing keeps the steps equal. With 16384 cells and 256 steps, each step
    // takes 64 cells, and rank 0 gets 16383 * 256 / 16384 = step 255.
    thresholds[order[rank]] = static_cast<uint8_t>(thresholdOf((area - 1 - rank) * steps / area));
  }
  return thresholds;
}

}  // namespace

TScreen DispersedScreen() {
  constexpr int kSide = 128;
  // Without the cap, step 255 would give 256, which wraps to 0 in a byte and would make the first
  // cells print last.
  const auto thresholdOf = [](int step) { return std::min(step + 1, 255); };
  return {"Custom Screen", kSide, Thresholds(BlueNoiseOrder(kSide), 256, thresholdOf)};
}

TScreen ClusteredStochasticScreen() {
  constexpr int kSide = 120;
  constexpr int kClusters = 288;  // about 7 cells apart: 100 to the inch at 720 dpi
  // Steps run 0..99, so the highest threshold is 99 * 255 / 100 = 252 and a pixel of 255 gets no
  // dot.
  const auto thresholdOf = [](int percent) { return percent * 255 / 100; };
  return {"Clustered Stoch. Dot", kSide,
          Thresholds(GreenNoiseOrder(kSide, kClusters), 100, thresholdOf)};
}

TScreen ClusteredDotScreen() {
  return {"Clustered Dot",
          8,
          {
              252, 236, 204, 172, 156, 188, 220, 240,  //
              216, 136, 112, 80,  84,  116, 140, 224,  //
              200, 108, 52,  24,  28,  56,  120, 192,  //
              168, 76,  20,  0,   4,   32,  88,  144,  //
              152, 72,  16,  12,  8,   36,  92,  160,  //
              184, 104, 48,  44,  40,  60,  124, 176,  //
              232, 132, 100, 68,  64,  96,  128, 208,  //
              248, 212, 180, 164, 148, 196, 228, 244,
          }};
}

}  // namespace pomvex::screens
