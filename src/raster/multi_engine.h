#pragma once

#include <vector>

#include "raster/generic_engine.h"

namespace pomvex {

// The styles V1, V2 and V3 have three drop sizes.
constexpr int BitsPerDotOf(int dotStyle) { return dotStyle >= 3 && dotStyle <= 5 ? 2 : 1; }

// Writes the command stream of the Pomvex CJ: PJL around an RTL raster and HP-GL/2 cuts.
class TPrintEngine_Multi : public TPrintEngine_Generic {
 public:
  void SetColorMode(int inkSet) override;
  void StartDoc() override;
  void PrintRow() override;
  void StartCut() override;
  // Throws, and writes nothing, for a point that has no plotter coordinates.
  void PrintVector(int flags, float a, float b) override;
  void EndCut() override;
  void EndDoc() override;

 private:
  std::string JobControlHeader() const;
  std::string RasterHeader() const;

  // Kept from row to row with room for every plane's worst case, so that the planes are
  // compressed straight into it; only its start holds a row.
  std::string RowBytes;
  // The digits of each plane's byte count in the last row, where its data is put before its count
  // is known.
  std::vector<size_t> CountDigits;
};

}  // namespace pomvex
