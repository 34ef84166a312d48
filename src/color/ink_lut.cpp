/*
 * Loads a grid of ink amounts and interpolates it linearly along three axes. LutCornersAround
 * picks the eight nodes around a point and their weights, LookupInkLut sums each ink over them,
 * and RoundedInks rounds once at the end. The corners point into the table, so it must outlive
 * them. Their order is part of the result, since floating-point sums depend on it and
 * InterpolateInkLut has to arrive at the same ones.
 */
#include "color/ink_lut.h"

#include <fcntl.h>

#include <algorithm>

#include "base/bytes.h"
#include "base/files.h"
#include "base/rounding.h"

namespace pomvex {
namespace {

struct TWeightedIndex {
  int Index;
  double Weight;
};

std::array<TWeightedIndex, 2> NodesAround(double coordinate) {
  // Maps -1..1 to 0..64: 0.26 gives 40.32, that is node 40 with weight 0.68 and node 41 with
  // weight 0.32.
  const double position = 32 * Limit(coordinate, -1, 1) + 32;
  const int index = static_cast<int>(position);
  const double fraction = position - index;
  // At coordinate 1 the index is already 64, the last node; the limit keeps its neighbour inside
  // the grid, with weight 0.
  return {{{index, 1 - fraction}, {std::min(index + 1, kLutSide - 1), fraction}}};
}

}  // namespace

std::unique_ptr<TInkLut> NewInkLut() { return std::make_unique<TInkLut>(); }

std::unique_ptr<TInkLut> LoadInkLut(const std::string& path) {
  const TFile file = TFile::Open(path, O_RDONLY);
  std::unique_ptr<TInkLut> table = NewInkLut();
  // Header and nodes follow each other in the file, so these two reads must stay in this order.
  file.Read(WritableBytesOf(table->Header));
  const size_t nodeBytes = file.Read(WritableBytesOf(table->Nodes)).size();
  table->Valid = table->Header.Mark == kLutFileMark;
  table->Complete = table->Valid && nodeBytes == sizeof table->Nodes;
  return table;
}

TLutCorners LutCornersAround(const TInkLut& table, const TLutCoord& coord) {
  const std::array<TWeightedIndex, 2> xs = NodesAround(coord.X);
  const std::array<TWeightedIndex, 2> ys = NodesAround(coord.Y);
  const std::array<TWeightedIndex, 2> zs = NodesAround(coord.Z);
  TLutCorners corners;
  int corner = 0;
  for (const TWeightedIndex& x : xs) {
    for (const TWeightedIndex& y : ys) {
      // The last index varies fastest in LutNodeNumber, so the two z nodes are found by stepping
      // along one row.
      const TLutNode* row = &table.Nodes[LutNodeNumber(x.Index, y.Index, 0)];
      const double weight = x.Weight * y.Weight;
      for (const TWeightedIndex& z : zs) {
        corners.Nodes[corner] = row + z.Index;
        corners.Weights[corner] = weight * z.Weight;
        ++corner;
      }
    }
  }
  return corners;
}

TInks RoundedInks(const double* sums) {
  TInks inks;
  // Red and blue are not in the table and keep the 0 that TInks starts with.
  for (int ink = 0; ink < kLutInks; ++ink) inks[ink] = RoundToByte(sums[ink]);
  return inks;
}

TInks LookupInkLut(const TInkLut& table, const TLutCoord& coord) {
  if (!table.Valid) return {};
  const TLutCorners corners = LutCornersAround(table, coord);
  std::array<double, kLutInks> sums{};
  for (int corner = 0; corner < 8; ++corner) {
    const TLutNode& node = *corners.Nodes[corner];
    for (int ink = 0; ink < kLutInks; ++ink) sums[ink] += corners.Weights[corner] * node[ink];
  }
  return RoundedInks(sums.data());
}

}  // namespace pomvex
