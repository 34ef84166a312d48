// Where the window list puts its sample windows. Positions are in the list panel's coordinates.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <span>
#include <vector>

namespace pomvex {

// A moved window's edge jumps to another's when nearer than this, in pixels.
inline constexpr int kSnapDistance = 6;

// The placement offset after a window was added (`hasWindows`) or the list was cleared. It steps
// by 18 pixels and starts again at 0 once it would pass 200 pixels short of the list's width.
int NextPlacementOffset(int offset, int listWidth, bool hasWindows);

// Left to right in rows; a window that does not fit goes to the next row, which lies as far down
// as that window is high. The sizes are those of the visible windows, in list order.
std::vector<QPoint> TilePositions(std::span<const QSize> sizes, int panelWidth);

// The i-th visible window, counted from 0.
QPoint CascadePosition(int index);

// Where a window of `size` that the user drags towards `proposed` goes. It cannot leave the panel
// to the left or the top (nothing holds it to the right or the bottom), and its edges snap to those
// of `others`, the other visible windows in list order.
QPoint SnapMovingWindow(QPoint proposed, QSize size, std::span<const QRect> others);

}  // namespace pomvex
