#include "ui/proof/gamma_test_box.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace pomvex {

TGammaTestBox::TGammaTestBox(QWidget* parent) : QWidget(parent), PatchArea(new QWidget(this)) {
  PatchArea->setAutoFillBackground(true);
  SetLevel(128);
}

// The patch takes the new channel too: a slider that does not move afterwards (a gamma of 1 leaves
// it at 128, where it starts) would otherwise leave the patch in the channel before.
void TGammaTestBox::SetChannel(int channel) {
  Channel = channel;
  SetLevel(Level);
  update();
}

void TGammaTestBox::SetLevel(int level) {
  Level = level;
  QPalette colors = PatchArea->palette();
  colors.setColor(QPalette::Window, ChannelColor(level));
  PatchArea->setPalette(colors);
}

QSize TGammaTestBox::sizeHint() const { return {120, 72}; }

// Lines of the screen's own pixels: at 200 % scaling, lines twice as thick would still average to
// half the light, but would be seen as lines from farther away.
void TGammaTestBox::paintEvent(QPaintEvent* /*event*/) {
  const double ratio = devicePixelRatioF();
  QImage lines((size() * ratio).expandedTo({1, 1}), QImage::Format_RGB32);
  const QRgb full = ChannelColor(255).rgb();
  for (int y = 0; y < lines.height(); ++y) {
    const QRgb color = y % 2 == 1 ? full : qRgb(0, 0, 0);
    auto* row = reinterpret_cast<QRgb*>(lines.scanLine(y));
    std::fill(row, row + lines.width(), color);
  }
  lines.setDevicePixelRatio(ratio);
  QPainter(this).drawImage(0, 0, lines);
}

void TGammaTestBox::resizeEvent(QResizeEvent* /*event*/) {
  const QSize patch(width() * 2 / 5, height() * 2 / 5);
  PatchArea->setGeometry(
      {QPoint((width() - patch.width()) / 2, (height() - patch.height()) / 2), patch});
}

QColor TGammaTestBox::ChannelColor(int level) const {
  return QColor(Channel == 0 ? level : 0, Channel == 1 ? level : 0, Channel == 2 ? level : 0);
}

}  // namespace pomvex
