// The Qt application of the host, which the driver uses for its windows when there is a display.
#pragma once

#include <QCoreApplication>
#include <memory>

namespace pomvex::host {

// True for an X11 display that answers, and for Qt's offscreen platform.
bool HasDisplay();

// A QApplication when there is a display, else a QCoreApplication: Qt would abort the process if
// it could not open its platform.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv);

}  // namespace pomvex::host
