// The benchmark's picture: a landscape with the detail of a photograph, the same bytes on every
// machine, which neither a screen nor a compressor can take a short cut through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pomvex::bench {

struct TRgbPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // red, green, blue; top row first

  const uint8_t* Row(int y) const { return Pixels.data() + size_t{3} * Width * y; }
};

// Smooth gradients (a sky, soft clouds, shaded balls, a face), sharp edges (a house, the discs,
// the horizon), saturated colours, and texture down to single pixels (foliage, rings, line pairs,
// grain). No part of it is white, so that every edge of the page carries ink.
TRgbPicture DrawReferencePicture(int width, int height);

// Binary PPM (P6).
void WritePpm(const TRgbPicture& picture, const std::string& path);
TRgbPicture ReadPpm(const std::string& path);

// One PostScript page of the given size in points, filled by the picture as a single colour image.
void WritePostScript(const TRgbPicture& picture, double pageWidth, double pageHeight,
                     const std::string& path);

}  // namespace pomvex::bench
