// How the driver's windows live in the host's process, which may or may not be a Qt program.
//
// Qt outlives the driver and keeps some of what it is given. So nothing in this folder may leave it
// a pointer into the library: no QStringLiteral, no type of ours in a QVariant, no deleteLater.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

namespace pomvex {

// Takes the host's application object, or makes one for good. False without a display, and where
// the host's object cannot show widgets from this thread.
bool CanShowWindows();

// Handles the events that are waiting, the host's too if it is a Qt program.
void LetMessagesThrough();

// Handles events, and sleeps between them, for as long as `condition` holds.
void WaitWhile(const std::function<bool()>& condition);

// Keeps a window that has no parent above the modal window of the moment, else above the host's X11
// window `owner` (0 for none).
void AdoptWindow(QWidget& window, int32_t owner);

// Tells whether Qt can still be used. A host may end its application, or exit, with a job open, and
// close the job from an exit handler.
class TApplicationWatch {
 public:
  bool Alive() const;

 private:
  QPointer<QCoreApplication> Application = QCoreApplication::instance();
};

// Owns a window that stays open while the driver works, and disables the host's other windows.
template <class TWindow>
class TOpenWindow {
 public:
  TOpenWindow(std::unique_ptr<TWindow> window, int32_t owner) : Window(window.release()) {
    AdoptWindow(*Window, owner);
    Window->setWindowModality(Qt::ApplicationModal);
    Window->show();
    LetMessagesThrough();
  }
  TOpenWindow(const TOpenWindow&) = delete;
  TOpenWindow& operator=(const TOpenWindow&) = delete;

  // A host without an event loop would go on showing the window until its next call.
  ~TOpenWindow() {
    if (!Get()) return;
    delete Window;
    LetMessagesThrough();
  }

  // Null once Qt is gone; the window is then left as it is.
  TWindow* Get() const { return Watch.Alive() ? Window : nullptr; }

 private:
  TWindow* Window;
  TApplicationWatch Watch;
};

}  // namespace pomvex
