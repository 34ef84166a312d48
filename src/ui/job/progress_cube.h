#pragma once

#include <QWidget>

namespace pomvex {

// A colour cube that grows from 4 x 4 x 4 small ones.
class TProgressCube : public QWidget {
 public:
  explicit TProgressCube(QWidget* parent = nullptr);

  // The small cubes are numbered from 0; a number above 63 counts as 63.
  void ShowUpTo(int cube);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int Count = 0;
};

}  // namespace pomvex
