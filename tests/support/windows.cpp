/*
 * Plays the user at Qt windows that live in the test's own process. Clicks and keys go to a native
 * window handle, so Qt's own dispatch decides which widget gets them. When a test's call blocks in
 * a modal dialog's loop, the timer of a TScript still fires there, and its next step can answer
 * the dialog.
 */
#include "support/windows.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace pomvex::test {
namespace {

// Null when no modal widget is open, and also when the open one is not a message box.
QMessageBox* ShownMessage() {
  return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

}  // namespace

std::unique_ptr<QApplication> MakeApplication() {
  static char name[] = "host", option[] = "-platform", platform[] = "offscreen";
  // QApplication keeps a reference to the count and a pointer to the words, so both must outlive
  // this function.
  static char* words[] = {name, option, platform, nullptr};
  static int count = 0;
  // Qt takes the words that it knows out of the list.
  count = 3, words[1] = option, words[2] = platform;
  auto application = std::make_unique<QApplication>(count, words);
  QLocale::setDefault(QLocale::c());
  return application;
}

QWidget* FindWindow(const QString& title) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowTitle() == title) return window;
  }
  return nullptr;
}

std::string Shown(const char* name) {
  if (auto* gauge = qobject_cast<QProgressBar*>(&Control(name)))
    return std::to_string(gauge->value());
  return Control<QLabel>(name).text().toStdString();
}

// Through the window, so that a control which is hidden, disabled or blocked gets nothing.
void Click(QWidget& widget, QPoint position) {
  QWidget* window = widget.window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget.mapTo(window, position));
}

// Near the left edge, not in the centre: a check box wider than its label takes clicks on its mark
// and text alone.
void Click(QWidget& widget) { Click(widget, {8, widget.height() / 2}); }

void PressKey(QWidget& window, Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }

std::string Answer(QMessageBox::StandardButton button) {
  QMessageBox* message = ShownMessage();
  if (!message) return "no message";
  std::string text = message->text().toStdString();
  if (!message->button(button)) {
    // Left open, the wrong message would hold the test for ever.
    message->done(QMessageBox::NoButton);
    return "no such button on the message: " + text;
  }
  Click(*message->button(button));
  return text;
}

TScript::TScript() {
  Ticks.callOnTimeout([this] {
    if (Steps.empty() || !Steps.front().first()) return;
    // The copy stays alive after the erase, and with the step already gone from the list, it may
    // add further steps while it runs.
    const auto step = Steps.front().second;
    Steps.erase(Steps.begin());
    step();
  });
  Ticks.start(0);
}

TScript::~TScript() { EXPECT_EQ(Steps.size(), 0) << "steps whose moment never came"; }

TScript& TScript::When(std::function<bool()> moment, std::function<void()> step) {
  Steps.emplace_back(std::move(moment), std::move(step));
  return *this;
}

TScript& TScript::Then(std::function<void()> step) {
  return When([] { return true; }, std::move(step));
}

TScript& TScript::Answer(const std::string& text, QMessageBox::StandardButton button) {
  // The pointer serves as the moment: null means not yet. The free Answer needs its qualifier, as
  // the member of that name hides it.
  return When(ShownMessage, [=] { EXPECT_THAT(test::Answer(button), testing::HasSubstr(text)); });
}

}  // namespace pomvex::test
