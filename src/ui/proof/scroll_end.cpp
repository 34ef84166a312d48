#include "ui/proof/scroll_end.h"

#include <QMetaObject>

namespace pomvex {

void OnScrollEnd(QAbstractSlider& slider, QObject& context, std::function<void()> done) {
  QObject::connect(&slider, &QAbstractSlider::sliderReleased, &context, done);
  // The action is announced before the position changes.
  QObject::connect(&slider, &QAbstractSlider::actionTriggered, &context,
                   [&context, &slider, done](int action) {
                     if (action == QAbstractSlider::SliderMove || slider.isSliderDown()) return;
                     QMetaObject::invokeMethod(&context, done, Qt::QueuedConnection);
                   });
}

}  // namespace pomvex
