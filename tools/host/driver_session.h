// The driver beside this program, from loading to unloading, in the order of calls that it expects.
#pragma once

#include <filesystem>
#include <string>

#include "plugin/plugin_object.h"

namespace pomvex::host {

// The folder of this program: the driver and its Profiles/ lie here.
std::filesystem::path ProgramFolder();

class TDriverSession {
 public:
  // Loads and initialises the driver, and hands it the settings that were accepted last. Throws
  // THostError when there is no driver to load.
  TDriverSession();
  TDriverSession(const TDriverSession&) = delete;
  TDriverSession& operator=(const TDriverSession&) = delete;
  ~TDriverSession();

  const TPluginObject& Driver() const { return Plugin; }

  TPrinterSettings Settings() const;
  // Rebuilt from the settings; only outside a job.
  TPrintJobInfo JobRecord() const;

  // For this run only. Throws THostError, naming `what`, when the driver refuses the value.
  void Change(int32_t kind, const std::string& value, const std::string& what) const;

  // Keeps the settings as they are now for every later run.
  void KeepSettings() const;

 private:
  TPluginObject Plugin;
};

}  // namespace pomvex::host
