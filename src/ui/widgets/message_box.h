#pragma once

#include <QMessageBox>
#include <exception>
#include <string>

#include "driver/user_interface.h"

namespace pomvex {

// Shows the text as it is, whatever a file's name in it may look like. "\r" breaks a line.
class TMessageBox : public QMessageBox {
 public:
  TMessageBox(TMessageKind kind, const std::string& text, StandardButtons buttons,
              QWidget* parent = nullptr);
};

// A slot that runs `step` and shows the user what it throws, such as a folder getter's complaint
// about a folder that the store holds as another type of value: nothing may unwind through Qt's
// event loop, and the window stays usable.
template <class TStep>
auto Reporting(TUserInterface& user, TStep step) {
  return [&user, step] {
    try {
      step();
    } catch (const std::exception& error) {
      user.ShowMessage(TMessageKind::Error, error.what());
    }
  };
}

}  // namespace pomvex
