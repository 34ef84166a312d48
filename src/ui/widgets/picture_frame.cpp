/*
 * Shows an image unscaled and centred, with a shadow and an optional black border. PictureArea
 * gives the place both for painting and for the partial repaint after an edit.
 */
#include "ui/widgets/picture_frame.h"

#include <QPainter>

namespace pomvex {
namespace {

constexpr int kShadow = 3;
constexpr QMargins kSurround = {8, 8, 8, 8};

}  // namespace

TPictureFrame::TPictureFrame(QWidget* parent) : QFrame(parent) {
  setFrameStyle(StyledPanel | Sunken);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPictureFrame::SetPicture(const QImage& picture) {
  Shown = picture;
  updateGeometry();
  update();
}

QImage& TPictureFrame::EditPicture() {
  // The repaint is only scheduled here and runs later from the event loop, so the caller's changes
  // made right after this call still show.
  update(PictureArea());
  return Shown;
}

// A picture of 100 x 50 asks for 116 x 66, which leaves room for border and shadow.
QSize TPictureFrame::minimumSizeHint() const { return Shown.size().grownBy(kSurround); }

QRect TPictureFrame::PictureArea() const {
  return {QPoint((width() - Shown.width()) / 2, (height() - Shown.height()) / 2), Shown.size()};
}

void TPictureFrame::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (Shown.isNull()) return;
  QPainter painter(this);
  const QRect area = PictureArea();
  painter.fillRect(area.translated(kShadow, kShadow), Qt::gray);
  if (Bordered) painter.fillRect(area.adjusted(-1, -1, 1, 1), Qt::black);
  painter.drawImage(area, Shown);
}

}  // namespace pomvex
