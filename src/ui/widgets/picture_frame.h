#pragma once

#include <QFrame>
#include <QImage>

namespace pomvex {

// A picture, pixel for pixel, in the middle of a frame and above its own shadow.
class TPictureFrame : public QFrame {
 public:
  explicit TPictureFrame(QWidget* parent);

  const QImage& Picture() const { return Shown; }
  void SetPicture(const QImage& picture);
  // For changing the picture in place.
  QImage& EditPicture();

  void SetBordered(bool bordered) { Bordered = bordered; }

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect PictureArea() const;

  QImage Shown;
  bool Bordered = false;
};

}  // namespace pomvex
