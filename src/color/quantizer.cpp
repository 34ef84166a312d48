/*
 * Chooses a palette with an octree that branches on one bit each of red, green and blue per level.
 * ScanBitmap inserts the pixels and merges nodes as soon as there are more than MaxColors leaves,
 * so the tree's size depends on the palette and not on the picture. BuildPalette then returns the
 * mean colour of each leaf. LeafCount and Reducible must follow every change to the tree: an inner
 * node is listed once under its level until it is merged. A second scan adds to the same tree.
 */
#include "color/quantizer.h"

#include <algorithm>
#include <stdexcept>

namespace pomvex {
namespace {

constexpr int kMaxSide = (1 << 20) - 1;

void Require(bool condition) {
  if (!condition) throw std::invalid_argument(R"(Assertion failure (Shared\ColorQuantization))");
}

// Level 0 looks at the highest bit. For (200, 100, 50) the bits there are 1, 0, 0, giving child 4;
// at level 1 they are 1, 1, 0, giving child 6.
int ChildIndex(TRgb color, int level) {
  const auto bit = [level](int component) { return component >> (7 - level) & 1; };
  return bit(color.R) << 2 | bit(color.G) << 1 | bit(color.B);
}

}  // namespace

TColorQuantizer::TColorQuantizer(int maxColors, int depth) : MaxColors(maxColors), Depth(depth) {
  Require(maxColors >= 1 && depth >= 0 && depth <= 8);
}

void TColorQuantizer::ScanBitmap(const QImage& image) {
  Require(std::max(image.width(), image.height()) <= kMaxSide);
  // Other depths add nothing to the tree.
  if (image.depth() != 24 && image.depth() > 8) return;
  const QImage pixels = WithBgrBytes(image);
  for (int y = pixels.height() - 1; y >= 0; --y) {
    for (int x = 0; x < pixels.width(); ++x) {
      // A pixel adds one leaf at most, but merging a node with a single child leaves the count
      // unchanged, so it may take several merges to get back to the limit.
      InsertPixel(ColorAt(pixels, x, y));
      while (LeafCount > MaxColors) MergeDeepestNode();
    }
  }
}

std::unique_ptr<TColorQuantizer::TOctreeNode> TColorQuantizer::NewNode(int level) {
  auto node = std::make_unique<TOctreeNode>();
  node->IsLeaf = level == Depth;
  if (node->IsLeaf) {
    ++LeafCount;
  } else {
    Reducible[level].push_back(node.get());
  }
  return node;
}

void TColorQuantizer::InsertPixel(TRgb color) {
  if (!Root) Root = NewNode(0);
  TOctreeNode* node = Root.get();
  // Descent also ends at a merged node above the full depth, so later pixels of that region join
  // its mean instead of growing new children.
  for (int level = 0; !node->IsLeaf; ++level) {
    std::unique_ptr<TOctreeNode>& child = node->Children[ChildIndex(color, level)];
    if (!child) child = NewNode(level + 1);
    node = child.get();
  }
  ++node->PixelCount;
  node->RedTotal += color.R;
  node->GreenTotal += color.G;
  node->BlueTotal += color.B;
}

// With no inner node below it, all of that node's children are leaves.
void TColorQuantizer::MergeDeepestNode() {
  // The search finds a node before level falls below 0: merging starts only with two or more
  // leaves, so at least the root is still an inner node.
  int level = Depth - 1;
  while (Reducible[level].empty()) --level;
  TOctreeNode& node = *Reducible[level].back();
  Reducible[level].pop_back();

  for (std::unique_ptr<TOctreeNode>& child : node.Children) {
    if (!child) continue;
    // An inner node has gathered no pixels of its own, so its totals become exactly those of its
    // children.
    node.PixelCount += child->PixelCount;
    node.RedTotal += child->RedTotal;
    node.GreenTotal += child->GreenTotal;
    node.BlueTotal += child->BlueTotal;
    child.reset();
    --LeafCount;
  }
  node.IsLeaf = true;
  ++LeafCount;
}

std::vector<TRgb> TColorQuantizer::BuildPalette() const {
  std::vector<TRgb> palette;
  CollectLeaves(Root.get(), palette);
  return palette;
}

void TColorQuantizer::CollectLeaves(const TOctreeNode* node, std::vector<TRgb>& palette) {
  if (!node) return;
  if (node->IsLeaf) {
    // A leaf holds at least one pixel, as nodes are created only on the way to inserting one, so
    // the divisor is not 0. The mean is rounded down.
    const auto mean = [node](int64_t total) { return static_cast<int>(total / node->PixelCount); };
    palette.push_back({mean(node->RedTotal), mean(node->GreenTotal), mean(node->BlueTotal)});
  }
  for (const auto& child : node->Children) CollectLeaves(child.get(), palette);
}

}  // namespace pomvex
