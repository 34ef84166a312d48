#pragma once

#include <QAbstractSlider>
#include <functional>

namespace pomvex {

// Runs `done` once at the end of each scroll by the user, when the slider has its new position:
// when a dragged thumb is let go; when the mouse button held on an arrow or the groove, or the key
// held down, is let go, however many steps it repeated meanwhile; after a turn of the wheel (a
// quick run of wheel steps ends once); after a step chosen from the bar's menu. Never while a
// thumb is dragged or a button or key is still held, nor when the position is set by the program.
void OnScrollEnd(QAbstractSlider& slider, QObject& context, std::function<void()> done);

// How long the wheel rests before its steps count as one scroll that has ended.
inline constexpr int kWheelRestMs = 100;

}  // namespace pomvex
