#pragma once

#include <cstdint>
#include <vector>

namespace pomvex::screens {

// Cells of a square tile, each as x * side + y.
using TCells = std::vector<int>;

// Of the step (x, y), each within -period..period, taken the short way round a repeating tile.
int SquaredLength(int x, int y, int period);

// Dots on a square tile, and how crowded each cell looks through a Gaussian blur. Opposite edges
// are neighbours, so whatever is built on it repeats without a seam. All of it is integer
// arithmetic: one differently rounded bit would decide a tie and change the whole screen.
class TPattern {
 public:
  // What a dot adds to the density of its own cell.
  static constexpr int64_t kPeak = 1 << 20;

  // `spread` is twice the variance of the blur, in square cells.
  TPattern(int side, int spread);

  int Side() const { return TileSide; }
  int Spread() const { return BlurSpread; }
  int Area() const { return TileSide * TileSide; }
  bool Has(int cell) const { return IsDot[cell]; }
  int64_t Density(int cell) const { return CellDensities[cell]; }
  const std::vector<int64_t>& Densities() const { return CellDensities; }
  TCells Dots() const;

  void Flip(int cell);
  TPattern WithSpread(int spread) const;
  TPattern Negative() const;

 private:
  struct TTap {
    int X, Y;  // 0..side - 1
    int64_t Weight;
  };

  int TileSide;
  int BlurSpread;
  std::vector<TTap> Blur;
  std::vector<uint8_t> IsDot;
  std::vector<int64_t> CellDensities;
};

}  // namespace pomvex::screens
