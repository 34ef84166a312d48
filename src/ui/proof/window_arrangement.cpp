/*
 * Works out positions for sample windows from sizes and rectangles alone; the caller does the
 * moving and keeps the placement offset between calls. Snapping takes the other windows in order,
 * and each turn starts from the position the turn before it left.
 */
#include "ui/proof/window_arrangement.h"

#include <algorithm>
#include <cstdlib>

namespace pomvex {
namespace {

constexpr int kOffsetStep = 18;
constexpr int kOffsetMargin = 200;
constexpr int kCascadeStep = 50;

bool Near(int a, int b) { return std::abs(a - b) < kSnapDistance; }

// Tops or bottoms, then lefts or rights, lined up with those of `other`.
void Align(int& x, int& y, QSize size, const QRect& other) {
  // Summed because QRect::right() is one less than x plus width, which would make neighbours
  // overlap by a pixel.
  const int right = other.x() + other.width();
  const int bottom = other.y() + other.height();
  if (Near(y, other.y())) {
    y = other.y();
  } else if (Near(y + size.height(), bottom)) {
    y = bottom - size.height();
  }
  if (Near(x, other.x())) {
    x = other.x();
  } else if (Near(x + size.width(), right)) {
    x = right - size.width();
  }
}

}  // namespace

int NextPlacementOffset(int offset, int listWidth, bool hasWindows) {
  if (!hasWindows) return 0;
  offset += kOffsetStep;
  // With a width of 447 the limit is 247: 234 is still used, and the next step, 252, becomes 0.
  return offset > listWidth - kOffsetMargin ? 0 : offset;
}

std::vector<QPoint> TilePositions(std::span<const QSize> sizes, int panelWidth) {
  std::vector<QPoint> positions;
  int x = 0;
  int y = 0;
  for (const QSize& size : sizes) {
    // In a panel 300 wide, three windows of 120 by 100 go to 0, 0, then 120, 0, then 0, 100.
    if (x + size.width() > panelWidth) {
      x = 0;
      y += size.height();
    }
    positions.emplace_back(x, y);
    x += size.width();
  }
  return positions;
}

QPoint CascadePosition(int index) { return {kCascadeStep * index, kCascadeStep * index}; }

QPoint SnapMovingWindow(QPoint proposed, QSize size, std::span<const QRect> others) {
  const int w = size.width();
  const int h = size.height();
  int x = std::max(0, proposed.x());
  int y = std::max(0, proposed.y());
  for (const QRect& other : others) {
    const int left = other.x();
    const int top = other.y();
    const int right = left + other.width();
    const int bottom = top + other.height();
    // Taken before any step of this window's turn moves x or y.
    const bool besideLeft = Near(x, right);
    const bool besideRight = Near(x + w, left);
    const bool below = Near(y, bottom);
    const bool above = Near(y + h, top);
    const bool vOverlap = y + h + kSnapDistance >= top && bottom >= y - kSnapDistance;
    // Not x - 6 <= right: a window standing right of the other one only snaps beside it.
    const bool hOverlap = x + w + kSnapDistance >= left && x + kSnapDistance <= right;
    // A 50 by 50 window dragged to 153, 104 beside one of the same size at 100, 100 first gets x
    // 150, the other's right edge, and then y 100 from Align.
    if (vOverlap) {
      if (besideLeft) {
        x = right;
      } else if (besideRight) {
        x = left - w;
      }
      Align(x, y, size, other);
    }
    if (hOverlap) {
      if (above) {
        y = top - h;
      } else if (below) {
        y = bottom;
      }
      Align(x, y, size, other);
    }
  }
  return {x, y};
}

}  // namespace pomvex
