// The benchmark's picture: a landscape with the detail of a photograph, the same bytes on every
// machine, which neither a screen nor a compressor can take a short cut through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pomvex::bench {

// Red, green, blue; top row first.
struct TRgbPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // of a drawn picture
  // Of a picture read from a file: its bytes where the file is mapped, neither copied nor cleared.
  std::shared_ptr<const uint8_t> Mapped = nullptr;

  const uint8_t* Data() const { return Mapped ? Mapped.get() : Pixels.data(); }
  size_t Size() const { return size_t{3} * Width * Height; }
  const uint8_t* Row(int y) const { return Data() + size_t{3} * Width * y; }
};

// Smooth gradients (a sky, soft clouds, shaded balls, a face), sharp edges (a house, the discs,
// the horizon), saturated colours, and texture down to single pixels (foliage, rings, line pairs,
// grain). No part of it is white, so that every edge of the page carries ink.
TRgbPicture DrawReferencePicture(int width, int height);

// Binary PPM (P6). A picture that is read stays mapped as long as a copy of it lives.
void WritePpm(const TRgbPicture& picture, const std::string& path);
TRgbPicture ReadPpm(const std::string& path);

// One PostScript page of the given size in points, filled by the picture as a single colour image.
void WritePostScript(const TRgbPicture& picture, double pageWidth, double pageHeight,
                     const std::string& path);

}  // namespace pomvex::bench
