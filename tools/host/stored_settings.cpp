/*
 * Keeps one settings block as raw bytes in a file under the user's configuration folder. Loading
 * and saving both take the path from AcceptedSettingsFile, so they agree on the place.
 */
#include "stored_settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "host_error.h"

namespace pomvex::host {

std::string AcceptedSettingsFile() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QFile::encodeName(folder + QStringLiteral("/pomvex-host/settings")).toStdString();
}

// A file that cannot be opened, for whatever reason, counts as no settings.
std::optional<std::string> LoadAcceptedSettings() {
  QFile file(QFile::decodeName(AcceptedSettingsFile().c_str()));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

void SaveAcceptedSettings(const TPrinterSettings& settings) {
  const QString name = QFile::decodeName(AcceptedSettingsFile().c_str());
  QSaveFile file(name);
  // The chain stops at the first step that fails, so commit, which replaces the old file, runs
  // only after a complete write.
  const bool saved =
      QDir().mkpath(QFileInfo(name).path()) && file.open(QIODevice::WriteOnly) &&
      file.write(reinterpret_cast<const char*>(&settings), sizeof settings) == sizeof settings &&
      file.commit();
  if (!saved) {
    throw THostError(kDriverRefused, "cannot keep the accepted settings in " + name.toStdString() +
                                         ": " + file.errorString().toStdString());
  }
}

}  // namespace pomvex::host
