#include "display.h"

#include <xcb/xcb.h>

#include <QApplication>

namespace pomvex::host {
namespace {

bool XDisplayAnswers() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

bool HasDisplay() {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").split(u':').front();
  if (platform == u"offscreen") return true;
  // The driver's windows are owned by X11 windows, so another platform is of no use to it.
  return (platform.isEmpty() || platform == u"xcb") && XDisplayAnswers();
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
  if (!HasDisplay()) return std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setAttribute(Qt::AA_DisableSessionManager);
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace pomvex::host
