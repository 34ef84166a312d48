// From a source row to the print engine's lines. These plain forms define every printed byte.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "color/color_engine.h"
#include "driver/color_tables.h"
#include "raster/line_scaling.h"
#include "raster/print_engine.h"

namespace pomvex {

// The lines of a source row at the engine's width, kept for all the rows that print it.
struct TScaledRow {
  TLineScaling Scaling;
  uint64_t FromVersion = UINT64_MAX;  // the version of the ink lines that they were scaled from
  std::vector<std::vector<uint8_t>> Lines;
  std::vector<uint8_t> Blank;          // for the channels beyond the colour channels
  std::vector<uint8_t> UnscaledBlank;  // the same as wide as the ink lines
};

// The converted source row: one line of ink values (255 is none) for each colour channel.
struct TInkLines {
  int Width = 0;
  std::vector<std::vector<uint8_t>> Lines;
  uint64_t Version = 0;  // counts the conversions into the lines
  TScaledRow Scaled = {};
  std::vector<uint8_t> Indices = {};  // of the nodes of the row being converted

  int Count() const { return static_cast<int>(Lines.size()); }
};

// Without ink.
TInkLines AllocInkLines(int width, int channels);

// The bytes 0 to 3 of every pixel, each in a plane of its own.
using TPlanes = std::array<const uint8_t*, 4>;

// A row wider than the lines is cut; a narrower one leaves the rest of them as it was. Throws for a
// missing plane, missing tables or a spot-colour code.
void ConvertRow(TInkLines& lines, const TColorEngine& color, const TColorTables& tables,
                int32_t pixelMode, const TPlanes& planes, int width);

// Three bytes a pixel: the amounts of K, C and M in `first`, of Y, orange and green in `second`.
void ConvertRgbPairRow(TInkLines& lines, const TColorEngine& color, const uint8_t* first,
                       const uint8_t* second, int width);

// The lines scaled by the nearest pixel for the engine's next row, which reads them in place of its
// own; the engine's further channels get no ink. The lines are scaled again only when a row has
// been converted into the ink lines since.
void ShareScaledRow(TInkLines& lines, TPrintEngine& engine);

}  // namespace pomvex
