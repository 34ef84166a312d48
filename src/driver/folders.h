// The ten folders that the user can choose.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry.h"
#include "platform/system_folders.h"

namespace pomvex {

// A getter answers the stored folder if that exists, else the default; a default that does not
// exist gives way to the host program's folder. A getter's answer ends in "/".
class TFolders {
 public:
  explicit TFolders(const TSystemFolders& system) : System(system), Registry(system.ConfigDir) {}

  std::string GetDocumentDir() const { return Get("DocumentDir", DefaultDocumentDir()); }
  std::string GetImageDir() const { return Get("ImageDir", DefaultImageDir()); }
  std::string GetEMFDir() const { return Get("EMFDir", DefaultEMFDir()); }
  std::string GetProfileDir() const { return Get("ProfileDir", DefaultProfileDir()); }
  std::string GetDataDir() const { return Get("DataDir", DefaultDataDir()); }
  std::string GetCacheDir() const { return Get("CacheDir", DefaultCacheDir()); }
  std::string GetTempDir() const { return Get("TempDir", DefaultTempDir()); }
  std::string GetRipDir() const { return Get("RipDir", DefaultRipDir()); }
  std::string GetCutDir() const { return Get("CutDir", DefaultCutDir()); }
  std::string GetSpoolDir() const { return Get("SpoolDir", DefaultSpoolDir()); }

  std::string DefaultDocumentDir() const { return BesideHost("Documents"); }
  std::string DefaultImageDir() const { return BesideHost("Images"); }
  std::string DefaultEMFDir() const { return BesideHost("Layers"); }
  std::string DefaultProfileDir() const { return BesideHost("Profiles"); }
  std::string DefaultDataDir() const { return BesideHost("Data"); }
  std::string DefaultCacheDir() const { return BesideHost("Cache"); }
  std::string DefaultTempDir() const;
  std::string DefaultRipDir() const { return BesideHost("Ripped"); }
  std::string DefaultCutDir() const;
  std::string DefaultSpoolDir() const;

  // Empty when nothing is stored. Throws for a value that is not a string.
  std::string ReadPathSetting(std::string_view name) const;

  // Creates the folder. An empty one, or one that cannot be created, brings the default back.
  void WritePathSetting(std::string_view name, const std::string& folder) const;

 private:
  std::string Get(std::string_view name, const std::string& fallback) const;
  std::string BesideHost(const std::string& name) const;

  TSystemFolders System;
  TRegistry Registry;
};

}  // namespace pomvex
