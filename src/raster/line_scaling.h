// Widens or narrows lines by the nearest pixel: pixel x of a line of `width` takes pixel
// ScaleIndex(x, width, sourceWidth) of its source, so that the first and last pixels meet.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pomvex {

class TLineScaling {
 public:
  TLineScaling() = default;
  TLineScaling(int sourceWidth, int width);

  int SourceWidth() const { return FromWidth; }
  int Width() const { return ToWidth; }

  // `source` holds SourceWidth() pixels and `line` Width().
  void Scale(std::span<const uint8_t> source, std::span<uint8_t> line) const;
  void Scale(std::span<const uint16_t> source, std::span<uint16_t> line) const;

  // A block of 16 bytes reads 16 source bytes from Start and picks from those: 16 pixels of a
  // byte, or 8 of two.
  struct TBlock {
    int32_t Start;
    std::array<uint8_t, 16> Picks;
  };

 private:
  int FromWidth = 0;
  int ToWidth = 0;
  std::vector<int32_t> Index;      // of every pixel
  std::vector<TBlock> Blocks;      // of the leading pixels, when every block's pixels fit in 16
  std::vector<TBlock> WordBlocks;  // the same for pixels of two bytes
};

}  // namespace pomvex
