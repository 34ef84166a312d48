/*
 * Shows the printer with its head moving while a timer runs, and an error sign on top when one is
 * set. Each tick advances Frame and repaints.
 */
#include "ui/widgets/print_indicator.h"

#include <cmath>

#include "ui/widgets/icons.h"

namespace pomvex {
namespace {

constexpr int kMillisecondsPerFrame = 125;
constexpr int kFramesPerPass = 6;

}  // namespace

TPrintIndicator::TPrintIndicator(QWidget* parent) : QWidget(parent) { setFixedSize(64, 56); }

void TPrintIndicator::SetAnimated(bool animated) {
  if (!animated) {
    Ticks.stop();
  } else if (!Animated()) {
    // Started only when idle, as a restart would delay the next frame.
    Ticks.start(kMillisecondsPerFrame, this);
  }
}

void TPrintIndicator::SetErrorShown(bool shown) {
  if (std::exchange(Error, shown) == shown) return;
  setToolTip(shown ? "Crop area is larger than print meadia." : "");
  update();
}

void TPrintIndicator::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Frame 0 gives 1, frame 6 gives 0 and frame 11 about 0.83, so the head sweeps left and back in
  // 12 frames.
  DrawPrinter(painter, std::abs(1 - 1.0 * Frame / kFramesPerPass));
  // Moves the 40 x 40 sign into the bottom right corner of the 64 x 56 widget.
  painter.translate(24, 16);
  if (Error) DrawSign(painter, TMessageKind::Error);
}

void TPrintIndicator::timerEvent(QTimerEvent* /*event*/) {
  Frame = (Frame + 1) % (2 * kFramesPerPass);
  update();
}

}  // namespace pomvex
