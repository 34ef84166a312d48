#include "ui/widgets/print_indicator.h"

#include <QPainter>
#include <array>
#include <cstdlib>

namespace pomvex {
namespace {

constexpr int kMillisecondsPerFrame = 125;
constexpr int kFramesPerPass = 6;
constexpr QRgb kSlate = 0x3B4657;

void DrawShape(QPainter& painter, const QRectF& area, QRgb color, double radius = 0) {
  painter.setBrush(QColor(color));
  painter.drawRoundedRect(area, radius, radius);
}

void DrawPrinter(QPainter& painter, int frame) {
  painter.setPen(Qt::NoPen);
  for (const int x : {7, 54}) {
    DrawShape(painter, QRectF(x, 26, 3, 25), kSlate);
    DrawShape(painter, QRectF(x - 4, 50, 11, 3), kSlate, 1.5);
  }
  DrawShape(painter, {1, 6, 62, 22}, kSlate, 4);
  DrawShape(painter, {6, 11, 52, 9}, 0xC9D2DE, 2);
  const int position = std::abs(frame - kFramesPerPass);
  DrawShape(painter, QRectF(8 + 6 * position, 12, 12, 7), 0x1D6FD1, 1.5);

  DrawShape(painter, {13, 23, 38, 25}, 0x9AA5B4);
  DrawShape(painter, {14, 23, 36, 24}, 0xFFFFFF);
  constexpr std::array<QRgb, 4> kInks = {0x00A9E6, 0xE6148C, 0xFFDD00, 0x222222};
  for (int band = 0; band < std::ssize(kInks); ++band) {
    DrawShape(painter, QRectF(16 + 8 * band, 23, 8, 21), kInks[band]);
  }
}

void DrawWarningSign(QPainter& painter) {
  const QColor red(0xD32F2F);
  painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(red);
  painter.drawPolygon(QPolygon({{43, 18}, {62, 53}, {24, 53}}));
  painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(43, 30, 43, 40);
  painter.drawPoint(43, 47);
}

}  // namespace

TPrintIndicator::TPrintIndicator(QWidget* parent) : QWidget(parent) { setFixedSize(64, 56); }

void TPrintIndicator::SetAnimated(bool animated) {
  if (!animated) {
    Ticks.stop();
  } else if (!Animated()) {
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
  DrawPrinter(painter, Frame);
  if (Error) DrawWarningSign(painter);
}

void TPrintIndicator::timerEvent(QTimerEvent* /*event*/) {
  Frame = (Frame + 1) % (2 * kFramesPerPass);
  update();
}

}  // namespace pomvex
