// The settings block that the user last accepted in one of the driver's windows. The driver keeps
// only what its settings window confirms; a host keeps the block itself, as a RIP keeps it with
// its own preferences, so that what the other windows change lasts too.
#pragma once

#include <optional>
#include <string>

#include "pomvex/plugin.h"

namespace pomvex::host {

// $XDG_CONFIG_HOME/pomvex-host/settings, else under ~/.config: the block's bytes.
std::string AcceptedSettingsFile();

// Nothing when no block was ever accepted.
std::optional<std::string> LoadAcceptedSettings();

// Replaces the file atomically. Throws THostError when it cannot.
void SaveAcceptedSettings(const TPrinterSettings& settings);

}  // namespace pomvex::host
