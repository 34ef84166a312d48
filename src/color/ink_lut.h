// A profile's ".LUT" file: the six inks that print each of 65 x 65 x 65 colours.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "color/color_spaces.h"
#include "color/inks.h"

namespace pomvex {

inline constexpr int kLutSide = 65;
inline constexpr int kLutNodeCount = kLutSide * kLutSide * kLutSide;
inline constexpr int32_t kLutFileMark = 567;

constexpr int LutNodeNumber(int i, int j, int k) { return (i * kLutSide + j) * kLutSide + k; }

struct TLutFileHeader {
  int32_t Mark;
  uint8_t Reserved[100];
};

// The amounts of K, C, M, Y, orange and green, and two spare bytes.
using TLutNode = std::array<uint8_t, 8>;

struct TInkLut {
  TLutFileHeader Header;
  std::array<TLutNode, kLutNodeCount> Nodes;  // by A, then B, then J
  bool Valid;                                 // the header carries the mark
  bool Complete;                              // valid, and the file held every node
};

// Not valid, and all zero.
std::unique_ptr<TInkLut> NewInkLut();

// Nodes that a short file lacks get no ink. Throws when the file cannot be read.
std::unique_ptr<TInkLut> LoadInkLut(const std::string& path);

// Interpolates between the eight nodes around `coord`. A table that is not valid gives no ink.
TInks LookupInkLut(const TInkLut& table, const TLutCoord& coord);

// LookupInkLut with the same result, the inks of each node taken side by side.
TInks InterpolateInkLut(const TInkLut& table, const TLutCoord& coord);

// The eight nodes around a point, in the order in which their inks are summed, and their weights.
struct TLutCorners {
  std::array<const TLutNode*, 8> Nodes;
  std::array<double, 8> Weights;
};

TLutCorners LutCornersAround(const TInkLut& table, const TLutCoord& coord);

// The amounts of the six inks from their weighted sums.
inline constexpr int kLutInks = 6;
TInks RoundedInks(const double* sums);

}  // namespace pomvex
