// The hourglass over the application for as long as the object lives, or until it is released.
#pragma once

#include <QApplication>

namespace pomvex {

class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { Release(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

  void Release() {
    if (Active) QApplication::restoreOverrideCursor();
    Active = false;
  }

 private:
  bool Active = true;
};

}  // namespace pomvex
