// Reduces a picture to a palette with an octree: each level splits the RGB cube into eighths.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/bitmap.h"

namespace pomvex {

class TColorQuantizer {
 public:
  // Throws for a maximum below 1 or a depth outside 0..8.
  TColorQuantizer(int maxColors, int depth);

  // From the bottom row up; the order decides which colours are merged. A picture of 16 or 32 bits
  // a pixel offers nothing. Throws for a side of 2^20 pixels or more.
  void ScanBitmap(const QImage& image);

  // The mean colour of every leaf, in the order of the tree.
  std::vector<TRgb> BuildPalette() const;

 private:
  struct TOctreeNode {
    bool IsLeaf = false;
    int64_t PixelCount = 0;
    int64_t RedTotal = 0, GreenTotal = 0, BlueTotal = 0;
    std::array<std::unique_ptr<TOctreeNode>, 8> Children;
  };

  std::unique_ptr<TOctreeNode> NewNode(int level);
  void InsertPixel(TRgb color);
  void MergeDeepestNode();
  static void CollectLeaves(const TOctreeNode* node, std::vector<TRgb>& palette);

  int MaxColors;
  int Depth;
  int LeafCount = 0;
  std::unique_ptr<TOctreeNode> Root;
  std::array<std::vector<TOctreeNode*>, 8> Reducible;  // the inner nodes of each level, newest last
};

}  // namespace pomvex
