/*
 * Paints a half-round dial with ticks, a coloured arc up to the value, a needle and the number
 * below. SetPercent stores the value and asks for a repaint, and DrawRay places both ticks and
 * needle.
 */
#include "ui/widgets/needle_gauge.h"

#include <QPainter>

namespace pomvex {
namespace {

constexpr int kRadius = 56;
constexpr int kRim = 5;
constexpr double kDegreesPerPercent = 1.8;

void DrawRay(QPainter& painter, int percent, int from, int to) {
  // 0 % points left at 180 degrees, 50 % up at 90 and 100 % right at 0. The line has length 1, so
  // pointAt counts in pixels from the centre.
  const QLineF ray = QLineF::fromPolar(1, 180 - percent * kDegreesPerPercent);
  painter.drawLine(ray.pointAt(from), ray.pointAt(to));
}

}  // namespace

TNeedleGauge::TNeedleGauge(QWidget* parent) : QWidget(parent) {
  setFixedSize(2 * (kRadius + kRim), kRadius + 2 * kRim + fontMetrics().height());
}

void TNeedleGauge::SetPercent(int percent) {
  if (std::exchange(Percent, percent) != percent) update();
}

void TNeedleGauge::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignBottom, QString("%1%").arg(Percent));
  // Puts the origin at the dial's centre, on which the rays rely; the text above still needs the
  // widget's own coordinates.
  painter.translate(width() / 2.0, kRadius + kRim);

  const QRect dial(-kRadius, -kRadius, 2 * kRadius, 2 * kRadius);
  painter.setPen(palette().mid().color());
  painter.setBrush(palette().base());
  painter.drawPie(dial, 0, 180 * 16);
  for (int tick = 10; tick < 100; tick += 10) DrawRay(painter, tick, kRadius - 7, kRadius);

  painter.setPen(QPen(palette().highlight(), 3, Qt::SolidLine, Qt::FlatCap));
  // Angles count in sixteenths of a degree, and a negative span runs clockwise: 25 % gives -720,
  // or 45 degrees.
  painter.drawArc(dial, 180 * 16, -Percent * 180 * 16 / 100);

  painter.setPen(QPen(palette().text(), 2, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(palette().text());
  DrawRay(painter, Percent, 0, kRadius - 10);
  painter.drawEllipse(QPoint(), 3, 3);
}

}  // namespace pomvex
