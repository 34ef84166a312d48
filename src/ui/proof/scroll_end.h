#pragma once

#include <QAbstractSlider>
#include <functional>

namespace pomvex {

// Runs `done` at the end of each scroll by the user: when a dragged thumb is let go, and after
// every step by key, arrow or page, once the slider has its new position. Never while a thumb is
// dragged, nor when the position is set by the program.
void OnScrollEnd(QAbstractSlider& slider, QObject& context, std::function<void()> done);

}  // namespace pomvex
