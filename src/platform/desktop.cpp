#include "platform/desktop.h"

#include <xcb/xcb.h>

#include <QProcess>

#include "base/quiet_writes.h"

namespace pomvex {

bool DisplayAnswers() {
  const TQuietWrites quiet;
  int screen = 0;  // asking for it has its number checked too
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

bool OpenOnDesktop(const std::string& target) {
  return QProcess::startDetached("xdg-open", {QString::fromStdString(target)});
}

}  // namespace pomvex
