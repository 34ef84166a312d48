#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace pomvex {

// A little printer whose head runs while a job does, with a sign for a failed write.
class TPrintIndicator : public QWidget {
 public:
  explicit TPrintIndicator(QWidget* parent);

  bool Animated() const { return Ticks.isActive(); }
  void SetAnimated(bool animated);

  bool ErrorShown() const { return Error; }
  void SetErrorShown(bool shown);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QBasicTimer Ticks;
  int Frame = 0;
  bool Error = false;
};

}  // namespace pomvex
