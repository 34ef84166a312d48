/*
 * Runs one stored drawing function both for painting on screen and for rendering into an image,
 * and passes mouse points on to callbacks.
 */
#include "ui/proof/paint_box.h"

#include <QMouseEvent>

namespace pomvex {

// Without tracking, Qt sends move events only while a button is held, so Moved would miss plain
// hovering.
TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void TPaintBox::SetDraw(TDraw draw) {
  Draw = std::move(draw);
  update();
}

QImage TPaintBox::Render() const {
  QImage picture(size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled even when nothing is drawn.
  picture.fill(palette().color(backgroundRole()));
  if (Draw) {
    QPainter painter(&picture);
    Draw(painter, size());
  }
  return picture;
}

void TPaintBox::paintEvent(QPaintEvent*) {
  if (!Draw) return;
  QPainter painter(this);
  Draw(painter, size());
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Clicked(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
  Moved(event->position().toPoint());
  QWidget::mouseMoveEvent(event);
}

}  // namespace pomvex
