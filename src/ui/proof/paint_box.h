// A box of fixed size that a drawing function fills at every paint. The function reads the state
// that it shows and changes nothing.
#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

namespace pomvex {

class TPaintBox : public QWidget {
 public:
  using TDraw = std::function<void(QPainter& painter, QSize size)>;

  explicit TPaintBox(QWidget* parent = nullptr);

  void SetDraw(TDraw draw);
  // Called with the point of a press of the left button.
  std::function<void(QPoint)> Clicked = [](QPoint) {};
  // Called with the point under the pointer as it moves.
  std::function<void(QPoint)> Moved = [](QPoint) {};

  // What the box shows now, at its own size, for a caller that needs a pixel of it.
  QImage Render() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TDraw Draw;
};

}  // namespace pomvex
