#pragma once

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

  std::string RowBytes;  // kept from row to row, so that its room is taken once
};

}  // namespace pomvex
