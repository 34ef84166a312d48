/*
 * Keeps each preset as one binary registry value under kPresetKey, holding the raw bytes of the
 * settings block, so a change to the layout of TPrinterSettings changes what stored presets mean.
 */
#include "driver/settings_presets.h"

#include <cstring>

namespace pomvex {

std::vector<std::string> TSettingsPresets::Names() const { return Registry.ValueNames(kPresetKey); }

bool TSettingsPresets::Load(std::string_view name, TPrinterSettings& settings) const {
  const std::optional<TRegistryValue> value = Registry.Read(kPresetKey, name);
  // The size must match exactly, because the copy below reads sizeof settings bytes whatever the
  // value holds.
  if (!value || value->Type != TValueType::Binary || value->Data.size() != sizeof settings) {
    return false;
  }
  std::memcpy(&settings, value->Data.data(), sizeof settings);
  return true;
}

void TSettingsPresets::Store(std::string_view name, const TPrinterSettings& settings) const {
  const char* bytes = reinterpret_cast<const char*>(&settings);
  Registry.Write(kPresetKey, name, {TValueType::Binary, std::string(bytes, sizeof settings)});
}

void TSettingsPresets::Remove(std::string_view name) const { Registry.Delete(kPresetKey, name); }

}  // namespace pomvex
