#pragma once

#include <QWidget>

namespace pomvex {

// A half-round dial from 0 to 100 %.
class TNeedleGauge : public QWidget {
 public:
  explicit TNeedleGauge(QWidget* parent);

  void SetPercent(int percent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int Percent = 0;
};

}  // namespace pomvex
