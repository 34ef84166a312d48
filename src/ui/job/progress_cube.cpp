/*
 * Paints up to 64 small cubes in a slanted view, each coloured by its place. ShowUpTo sets how
 * many and asks for a repaint; paintEvent then draws them from number 0, back to front, so that
 * later cubes cover earlier ones.
 */
#include "ui/job/progress_cube.h"

#include <QPainter>
#include <algorithm>

#include "base/bitmap.h"

namespace pomvex {
namespace {

constexpr int kUnitHeight = 12;
constexpr int kHalfWidth = 10;

void DrawIsoCube(QPainter& painter, TRgb color, QPoint top) {
  const auto corner = [&](int across, int down) {
    return top + QPoint(2 * kHalfWidth * across, kUnitHeight * down);
  };
  const auto face = [&](const QPolygon& corners, auto shade) {
    painter.setBrush(QColor(shade(color.R), shade(color.G), shade(color.B)));
    painter.drawPolygon(corners);
  };
  const QPoint centre = corner(0, 2);
  const QPoint bottom = corner(0, 4);
  // The left face has the colour itself, the right one half of it, and the top lies half way to
  // white.
  face({centre, bottom, corner(-1, 3), corner(-1, 1)}, [](int v) { return v; });
  face({centre, corner(1, 1), corner(1, 3), bottom}, [](int v) { return v / 2; });
  face({corner(-1, 1), top, corner(1, 1), centre}, [](int v) { return (v + 255) / 2; });
}

void DrawProgressCube(QPainter& painter, int cube) {
  // The number is x + 4y + 16z: 27 gives 3, 2 and 1, and so the colour 255, 170, 85. A step in y
  // lifts the cube by 24 pixels, the height of its side.
  const int x = cube % 4;
  const int y = cube / 4 % 4;
  const int z = cube / 16;
  DrawIsoCube(painter, {x * 255 / 3, y * 255 / 3, z * 255 / 3},
              {80 + 20 * (x - z), 72 + 12 * (x + z) - 24 * y});
}

}  // namespace

TProgressCube::TProgressCube(QWidget* parent) : QWidget(parent) { setFixedSize(163, 192); }

void TProgressCube::ShowUpTo(int cube) {
  Count = std::min(cube, 63) + 1;
  update();
}

void TProgressCube::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  for (int cube = 0; cube < Count; ++cube) DrawProgressCube(painter, cube);
}

}  // namespace pomvex
