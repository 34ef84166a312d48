// A window test at a chosen scaling of the screen, which leaves a picture of each window it looks
// at in the test folder for a person to see, and finds text that has no room.
#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QLabel>

#include "support/window_test.h"

namespace pomvex::test {

// Set before the application starts; each test runs in a process of its own.
struct TScaleFactor {
  explicit TScaleFactor(int scale) : Scale(scale) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  }
  ~TScaleFactor() { qunsetenv("QT_SCALE_FACTOR"); }
  int Scale;
};

class TWindowsLook : public TScaleFactor, public TWindowTest {
 protected:
  explicit TWindowsLook(int scale) : TScaleFactor(scale) {}

  // A label, button or check box whose text needs more room than it has is cut off.
  static std::vector<std::string> Clipped(const QWidget& window) {
    std::vector<std::string> clipped;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(&window)) continue;
      QString text;
      QSize needed;
      if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
        text = label->text();
        needed = label->minimumSizeHint();
      } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) continue;
        text = button->text();
        needed = button->minimumSizeHint();
      } else {
        continue;
      }
      if (widget->width() < needed.width() || widget->height() < needed.height()) {
        clipped.push_back(widget->objectName().toStdString() + " \"" + text.toStdString() + "\" " +
                          std::to_string(widget->width()) + "x" + std::to_string(widget->height()) +
                          " < " + std::to_string(needed.width()) + "x" +
                          std::to_string(needed.height()));
      }
    }
    return clipped;
  }

  void Look(QWidget& window, const std::string& name) {
    window.show();
    QApplication::processEvents();
    const QString folder = QStringLiteral(TEST_DIR "/looks");
    QDir().mkpath(folder);
    window.grab().save(folder + "/" + QString::fromStdString(name) + "@" +
                       QString::number(Scale * 100) + ".png");
    EXPECT_THAT(Clipped(window), testing::IsEmpty()) << name;
  }
};

// A look at a scaling of its own, as a test suite: `using WindowsAtTwoHundred = TAtScale<TLook,
// 2>;`.
template <class Look, int Scale>
class TAtScale : public Look {
 protected:
  TAtScale() : Look(Scale) {}
};

}  // namespace pomvex::test
