#include "driver/driver.h"

#include <new>
#include <system_error>

#include "base/counted_string.h"
#include "base/number_text.h"
#include "base/paths.h"
#include "driver/settings.h"

namespace pomvex {
namespace {

// Only a trace for those who look for faults, so it is no matter when it cannot be written.
void LogProfileLoaderAddress(const std::string& configDir) {
  const std::string path = configDir + "DELVANTIXLOG.INI";
  const auto address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&LoadProfile));
  try {
    CreateFolder(configDir);
    TIniFile log = TIniFile::Load(path);
    log.WriteString("ADDRESS", "@GMA_LOAD_PROFILE", HexText(address));
    log.Save(path);
  } catch (const std::system_error&) {
  }
}

// Told once: the store that is set aside is no longer in the way of the next start.
void SetAsideDamagedStore(TDriver& driver) {
  try {
    if (const std::optional<std::string> aside = driver.Registry.SetAsideDamaged()) {
      driver.User.ShowMessage(TMessageKind::Warning,
                              "The stored settings could not be read, so the defaults are used. "
                              "The damaged file is kept as " +
                                  *aside + ".");
    }
  } catch (const std::system_error& error) {
    ReportFailure(driver, error, "The stored settings could not be read.\r\r");
  }
}

}  // namespace

TDriver::TDriver(const TSystemFolders& system, TSpooler& spooler, TUserInterface& user)
    : System(system),
      Registry(system.ConfigDir),
      Folders(system),
      Spooler(spooler),
      User(user),
      Color(system.HostDir) {}

void PluginStartup(TDriver& driver) {
  LogProfileLoaderAddress(driver.System.ConfigDir);
  SetAsideDamagedStore(driver);
  if (LoadSettingsFromRegistry(driver.Registry, driver.PrinterSettings)) return;
  ResetSettings(driver.Color, driver.PrinterSettings);
  try {
    SaveSettingsToRegistry(driver.Registry, driver.PrinterSettings);
  } catch (const std::system_error& error) {
    ReportFailure(driver, error, "Unable to store the printer settings.\r\r");
  }
}

void PluginShutdown(TDriver& driver) {
  FreeProfile(driver.Color);
  ClearPreview(driver.Color);
}

void LoadSettingsProfile(TDriver& driver) {
  LoadProfile(driver.Color, TextOf(driver.PrinterSettings.ProfilePath), /*withTable=*/false);
  SetGmaSettings(driver.Color, driver.PrinterSettings.GamutMapping);
}

void ReportFailure(TDriver& driver, const std::exception& failure, const char* lead) noexcept {
  const bool noMemory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
  try {
    driver.User.ShowMessage(TMessageKind::Error,
                            std::string(lead) + (noMemory ? "Out of memory." : failure.what()));
  } catch (...) {
    // There is no other way to reach the user; the caller's result still tells the host.
  }
}

}  // namespace pomvex
