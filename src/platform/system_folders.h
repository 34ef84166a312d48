#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pomvex {

// Each ends in "/" and need not exist yet.
struct TSystemFolders {
  std::string HostDir;    // of the program that loaded the driver, not of the driver
  std::string ConfigDir;  // the registry, and INI files that are named without a folder
  std::string TempRoot;   // may be shared with other users

  // $XDG_CONFIG_HOME/Delvantix/ (else under ~/.config), and $TMPDIR (else /tmp).
  static TSystemFolders FromEnvironment();
};

// The user's own folder in TempRoot, made on first need. Nothing if it cannot be made, or if anyone
// else could have put files there.
std::optional<std::string> PrivateTempDir(const TSystemFolders& folders);

// On the drive that holds `folder`, counting what is reserved; 0 when that cannot be found out.
uint64_t FreeBytes(const std::string& folder);

}  // namespace pomvex
