// What the plots share. They are drawn without antialiasing, and need no window or display.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

namespace pomvex {

// In the one format that QPainter fills without starting threads. Throws when there is no room.
QImage NewCanvas(QSize size, QColor background);

// The vertical and the horizontal line at `tenths` of the picture's width and height.
void DrawGridLines(QPainter& painter, int tenths, QColor color);

// Black, on the outermost pixels.
void DrawFrame(QPainter& painter);

}  // namespace pomvex
