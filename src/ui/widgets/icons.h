// The driver's small pictures, drawn so that they are sharp at any scaling.
#pragma once

#include <QIcon>
#include <QPainter>
#include <functional>

#include "driver/user_interface.h"

namespace pomvex {

// The palette of every picture of the driver's own.
inline constexpr QRgb kIconSlate = 0x3B4657;
inline constexpr QRgb kIconBlue = 0x1D6FD1;
inline constexpr QRgb kIconAmber = 0xE89B0C;
inline constexpr QRgb kIconRed = 0xD32F2F;

// Within 64 x 56. The head stands at `position` from 0, left, to 1.
void DrawPrinter(QPainter& painter, double position);

// Within 40 x 40; nothing for a plain message.
void DrawSign(QPainter& painter, TMessageKind kind);

// A transparent square of `side` pixels at the ratio, with `draw`'s antialiased picture in it.
QPixmap DrawnPixmap(int side, double pixelRatio, const std::function<void(QPainter&)>& draw);

QIcon PrinterIcon();
QPixmap SignPixmap(TMessageKind kind, double pixelRatio);

}  // namespace pomvex
