// The settings block as a whole: its defaults, its store, and its way in from the host.
#pragma once

#include <string_view>

#include "color/color_engine.h"
#include "platform/registry.h"
#include "pomvex/plugin.h"

namespace pomvex {

// Only the fields that describe the printer, its media and its queue.
void SetDriverDefaults(TPrinterSettings& settings);

// Everything but the screen angles. The gamut mapping is that of the profile loaded last.
void ResetSettings(TColorEngine& color, TPrinterSettings& settings);

// True when a whole block was stored. A shorter one is still read over the start of `settings`.
bool LoadSettingsFromRegistry(const TRegistry& registry, TPrinterSettings& settings);
void SaveSettingsToRegistry(const TRegistry& registry, const TPrinterSettings& settings);

// Copies `bytes` over the start of the block, unless they are too many or another driver's.
void AcceptSettings(TPrinterSettings& settings, std::string_view bytes);

}  // namespace pomvex
