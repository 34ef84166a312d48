#include "driver_session.h"

#include "host_error.h"
#include "stored_settings.h"

namespace pomvex::host {

std::filesystem::path ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// A command-line program has no window of its own to own the driver's.
TDriverSession::TDriverSession() : Plugin((ProgramFolder() / "libpomvex_cj.so").string(), 0) {
  if (!Plugin.Valid()) {
    throw THostError(kDriverRefused,
                     "cannot load the driver " + (ProgramFolder() / "libpomvex_cj.so").string());
  }
  Plugin.Initialize_Plugin();
  // A block of another driver, or of another size, is refused by the driver and changes nothing.
  if (const std::optional<std::string> accepted = LoadAcceptedSettings()) {
    Plugin.Set_Plugin_Data(accepted->data(), static_cast<int32_t>(accepted->size()));
  }
}

TDriverSession::~TDriverSession() {
  if (Plugin.Valid()) Plugin.Finalize_Plugin();
}

TPrinterSettings TDriverSession::Settings() const {
  TPrinterSettings settings{};
  Plugin.Get_Plugin_Data(&settings);
  return settings;
}

TPrintJobInfo TDriverSession::JobRecord() const {
  TPrintJobInfo job{};
  Plugin.Get_Plugin_Settings(&job);
  return job;
}

void TDriverSession::Change(int32_t kind, const std::string& value, const std::string& what) const {
  if (value.size() > sizeof(TString255::Chars)) {
    throw THostError(kBadRequest, what + " is longer than the driver's 255 bytes: " + value);
  }
  if (!Plugin.SetDatatype(kind, value)) {
    throw THostError(kBadRequest, "the driver does not take " + value + " as " + what);
  }
}

void TDriverSession::KeepSettings() const { SaveAcceptedSettings(Settings()); }

}  // namespace pomvex::host
