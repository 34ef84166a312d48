/*
 * Opens the manual by trying the viewer beside the host program first and the desktop second.
 */
#include "driver/manual.h"

#include <QProcess>
#include <QStringList>

#include "base/paths.h"
#include "platform/desktop.h"

namespace pomvex {

bool OpenManual(const std::string& hostDir, const std::string& arguments) {
  const QStringList words = QString::fromStdString(arguments).split(' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return false;
  if (const std::optional<std::string> viewer = FindFile(hostDir + "Tolvira.exe")) {
    // A viewer that fails to start also leads to the desktop, which gets the file alone without
    // the page.
    if (QProcess::startDetached(QString::fromStdString(*viewer), words)) return true;
  }
  return OpenOnDesktop(InFolderIfBare(words.first().toStdString(), hostDir));
}

}  // namespace pomvex
