// A user at the windows of this process, whose clicks and keys come in as the display's would.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>
#include <stdexcept>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
QT_END_NAMESPACE

namespace pomvex::test {

// An application that needs no display.
std::unique_ptr<QApplication> MakeApplication();

// Null unless a window with this title is shown.
QWidget* FindWindow(const QString& title);

// By its name, in any window that is shown.
template <class TWidget = QWidget>
TWidget& Control(const char* name) {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    auto* control = dynamic_cast<TWidget*>(window->findChild<QWidget*>(name));
    if (control && window->isVisible()) return *control;
  }
  throw std::runtime_error(std::string("No window has the control ") + name);
}

// The text of a label, or the value of a gauge.
std::string Shown(const char* name);

void Click(QWidget& widget, QPoint position);
void Click(QWidget& widget);
inline void Click(const char* name) { Click(Control(name)); }
void PressKey(QWidget& window, Qt::Key key);

// Clicks a button of the message that is shown, and answers the message's text.
std::string Answer(QMessageBox::StandardButton button);

// Takes its steps in order, each when its moment has come, from whatever loop handles events.
class TScript {
 public:
  TScript();
  // Fails the test if a step is left.
  ~TScript();

  TScript& When(std::function<bool()> moment, std::function<void()> step);
  TScript& Then(std::function<void()> step);
  // Expects a message that holds `text`.
  TScript& Answer(const std::string& text, QMessageBox::StandardButton button);

 private:
  QTimer Ticks;
  std::vector<std::pair<std::function<bool()>, std::function<void()>>> Steps;
};

}  // namespace pomvex::test
