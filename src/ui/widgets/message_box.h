#pragma once

#include <QMessageBox>
#include <string>

#include "driver/user_interface.h"

namespace pomvex {

// Shows the text as it is, whatever a file's name in it may look like. "\r" breaks a line.
class TMessageBox : public QMessageBox {
 public:
  TMessageBox(TMessageKind kind, const std::string& text, StandardButtons buttons,
              QWidget* parent = nullptr);
};

}  // namespace pomvex
