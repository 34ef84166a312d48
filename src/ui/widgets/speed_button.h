#pragma once

#include <QToolButton>

namespace pomvex {

// A flat button that fills with a colour, and lifts its picture, under the pointer.
class TSpeedButton1 : public QToolButton {
 public:
  explicit TSpeedButton1(QWidget* parent = nullptr);

  bool XPStyle = true;  // else it looks like any flat tool button
  QColor HotColor{173, 173, 209};
  QColor BorderColor{Qt::darkBlue};

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace pomvex
