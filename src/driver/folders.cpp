/*
 * Looks up folders through settings in the registry and writes them back. A read goes from
 * ReadPathSetting through Get to ExistingOr, which checks the disk anew on each call and keeps
 * nothing. The defaults go through the same check.
 */
#include "driver/folders.h"

#include <stdexcept>

#include "base/paths.h"

namespace pomvex {
namespace {

std::string ExistingOr(const std::string& folder, const std::string& fallback) {
  return FolderExists(folder) ? WithTrailingSlash(folder) : fallback;
}

}  // namespace

std::string TFolders::DefaultTempDir() const {
  return PrivateTempDir(System).value_or(System.HostDir);
}

std::string TFolders::DefaultCutDir() const {
  const std::string cutterSpool = "/KELDO/SPOOL/CURRENT";
  return FolderExists(cutterSpool) ? cutterSpool : BesideHost("Cutfiles");
}

std::string TFolders::DefaultSpoolDir() const { return ExistingOr("/var/spool", System.HostDir); }

std::string TFolders::ReadPathSetting(std::string_view name) const {
  const std::optional<TRegistryValue> value = Registry.Read(kDriverKey, name);
  if (value && value->Type != TValueType::String) {
    throw std::runtime_error("The stored setting " + std::string(name) + " is not a folder name.");
  }
  return value ? value->Data : "";
}

void TFolders::WritePathSetting(std::string_view name, const std::string& folder) const {
  const bool usable = !folder.empty() && CreateFolder(folder);
  // The type stays String even for an unusable folder, since ReadPathSetting throws on any other.
  Registry.Write(kDriverKey, name, {TValueType::String, usable ? WithTrailingSlash(folder) : ""});
}

std::string TFolders::Get(std::string_view name, const std::string& fallback) const {
  // A default may lack the last slash, as the literal in DefaultCutDir does.
  return ExistingOr(ReadPathSetting(name), WithTrailingSlash(fallback));
}

std::string TFolders::BesideHost(const std::string& name) const {
  // Joined without a separator, so HostDir has to end in "/".
  return ExistingOr(System.HostDir + name, System.HostDir);
}

}  // namespace pomvex
