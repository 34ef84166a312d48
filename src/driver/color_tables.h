// The colour engine is far too slow for every pixel, so an RGB or Lab job first runs it over a grid
// of 65 x 65 x 65 colours, and its rows only look those up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "color/color_spaces.h"
#include "color/ink_lut.h"
#include "color/inks.h"
#include "pomvex/plugin.h"

namespace pomvex {

struct TDriver;

// Pixel bytes 4 n to 4 n + 3 read index n of their axis: red, green, blue, or L, a, b.
inline constexpr int kLevelsPerNode = 4;

struct TColorTables {
  // Ink values (255 is none), one whole table after the other, as in the cache file.
  std::vector<uint8_t> Nodes;
  // The same node by node, Stride bytes to a node, so that one read gives all the inks of a node.
  // Empty until Interleave; SetLutNode keeps both alike.
  std::vector<uint8_t> ByNode = {};
  int Stride = 0;

  int Channels() const { return static_cast<int>(Nodes.size() / kLutNodeCount); }
  uint8_t At(int channel, int node) const { return Nodes[channel * kLutNodeCount + node]; }

  void Interleave();
  bool Interleaved() const {
    return Stride >= Channels() && Stride <= 8 && ByNode.size() == size_t{kLutNodeCount} * Stride;
  }
  // Only when Interleaved.
  const uint8_t* NodeInks(int node) const { return &ByNode[static_cast<size_t>(node) * Stride]; }
};

constexpr bool UsesColorTables(int32_t pixelMode) {
  return pixelMode >= POMVEX_PIXELS_RGB0 && pixelMode <= POMVEX_PIXELS_LAB;
}

void SetLutNode(TColorTables& tables, int node, const TInks& values);

// Builds the job's tables or reads them from the cache; a failure throws and leaves none.
// Afterwards the settings' profile is loaded without its table, and their gamut mapping is current.
void BuildColorLut(TDriver& driver, int32_t pixelMode, int channels);
void FreeColorLut(TDriver& driver);

// Gives the nodes that the pixels around `centre` read, and those nearest to them, the inks of an
// unmapped colour. Does nothing without tables.
void InsertSpotColor(TDriver& driver, const std::array<int32_t, 3>& centre, int32_t radius,
                     const TLab& color);

}  // namespace pomvex
