#pragma once

#include <QLabel>

namespace pomvex {

// Bold and navy, or in the palette's own colour on a dark desktop.
class THeading : public QLabel {
 public:
  explicit THeading(QWidget* parent);
};

// One line of changing text that never changes the layout. What does not fit is left out in the
// middle, and shows in the hint.
class TValueLabel : public QLabel {
 public:
  explicit TValueLabel(QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextArea() const;
  QString FittingText() const;
};

}  // namespace pomvex
