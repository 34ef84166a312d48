#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "pattern.h"

namespace pomvex::screens {

constexpr uint32_t kSeed = 1;

// For each cell, an amount added to its density: the higher, the less a dot wants to be there.
using TPenalties = std::vector<int64_t>;

// The blur that tells a good arrangement of `count` dots from a bad one.
int SpreadFor(int area, int count);

// `count` dots as white noise.
TPattern Scatter(int side, int count, std::mt19937& random);

// The least crowded cell without a dot. There must be one.
int LargestVoid(const TPattern& pattern, const TPenalties& penalties);

// Offers every dot one move to the largest void, and tells whether any took it.
bool Relax(TPattern& pattern, const TPenalties& penalties);

// All the dots, in the order of removal that leaves the remaining ones most evenly spaced.
TCells ThinningOrder(TPattern pattern);

}  // namespace pomvex::screens
