#include "ui/proof/scroll_end.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace pomvex {
namespace {

// Follows the presses and releases on one slider. A step taken while a button or key is held
// belongs to a scroll that ends with the release; a step with nothing held (the wheel, the bar's
// menu) is a scroll of its own.
class TScrollEndWatch : public QObject {
  Q_OBJECT

 public:
  TScrollEndWatch(QAbstractSlider& slider, QObject& context, std::function<void()> done)
      : QObject(&slider), Slider(slider), Context(&context), Done(std::move(done)) {
    WheelRest.setSingleShot(true);
    WheelRest.setInterval(kWheelRestMs);
    connect(&WheelRest, &QTimer::timeout, this, [this] { End(); });
    // The thumb's own press may have stepped first, as a click that moves it there does.
    connect(&slider, &QAbstractSlider::sliderReleased, this, [this] {
      Stepped = false;
      End();
    });
    connect(&slider, &QAbstractSlider::actionTriggered, this, [this](int /*action*/) { Step(); });
    slider.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &Slider) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (Holds(static_cast<QMouseEvent*>(event)->button())) Hold(MouseHeld);
        break;
      case QEvent::MouseButtonRelease:
        if (Holds(static_cast<QMouseEvent*>(event)->button())) Release(MouseHeld);
        break;
      case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) Hold(KeysHeld);
        break;
      case QEvent::KeyRelease:
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && KeysHeld > 0) Release(KeysHeld);
        break;
      // The release of a key goes elsewhere once the focus has left.
      case QEvent::FocusOut:
        while (KeysHeld > 0) Release(KeysHeld);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The right button opens the bar's menu, whose steps come with no button held.
  static bool Holds(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::MiddleButton;
  }

  void Hold(int& held) {
    if (MouseHeld == 0 && KeysHeld == 0) Stepped = false;
    ++held;
  }

  // The slider handles the release after this, with its position already taken.
  void Release(int& held) {
    --held;
    if (MouseHeld > 0 || KeysHeld > 0 || !Stepped || Slider.isSliderDown()) return;
    Stepped = false;
    End();
  }

  // The action is announced before the position changes.
  void Step() {
    if (Slider.isSliderDown()) return;
    if (MouseHeld > 0 || KeysHeld > 0) {
      Stepped = true;
    } else {
      WheelRest.start();
    }
  }

  void End() {
    WheelRest.stop();
    if (Context) QMetaObject::invokeMethod(this, "Finish", Qt::QueuedConnection);
  }

  // Once the events of the scroll are handled, unless the context has gone meanwhile.
  Q_INVOKABLE void Finish() {
    if (Context) Done();
  }

  QAbstractSlider& Slider;
  QPointer<QObject> Context;
  std::function<void()> Done;
  QTimer WheelRest;
  int MouseHeld = 0;
  int KeysHeld = 0;
  bool Stepped = false;
};

}  // namespace

void OnScrollEnd(QAbstractSlider& slider, QObject& context, std::function<void()> done) {
  new TScrollEndWatch(slider, context, std::move(done));
}

}  // namespace pomvex

#include "scroll_end.moc"
