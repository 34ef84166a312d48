/*
 * Fills the settings block from three sources: defaults, the registry and the host. Stored or
 * offered bytes are laid over the start of an existing block, so fields past a shorter input keep
 * their values.
 */
#include "driver/settings.h"

#include "base/bytes.h"
#include "base/counted_string.h"
#include "driver/printer.h"
#include "raster/screens.h"

namespace pomvex {

void SetDriverDefaults(TPrinterSettings& settings) {
  settings.Size = sizeof settings;
  Assign(settings.DriverId, kDriverId);
  settings.ModelFJ42 = false;
  settings.Roll = true;
  settings.ResolutionX = settings.ResolutionY = 720;
  settings.InkSet = 0;
  settings.DotStyle = 0;
  settings.Passes = 4;
  settings.PrinterIndex = -1;
  Assign(settings.OutputFile, "");
  settings.MediaWidth = 1320;
  settings.MediaLength = 0;
}

void ResetSettings(TColorEngine& color, TPrinterSettings& settings) {
  Assign(settings.ProfilePath, "");
  ResetBlackGen(color.CurrentBlackGen);
  // Copied only after ResetBlackGen, so that the block and the colour engine hold the same black
  // generation.
  settings.BlackGeneration = color.CurrentBlackGen;
  try {
    // This takes the engine's own profile path, since the one in the settings has just been
    // emptied.
    SetRenderingIntent(color, settings.GamutMapping, 0, color.ProfilePath);
  } catch (const TProfileError&) {
    // A reset is how the user gets rid of a faulty profile, so it must not stop at one.
    InitGmaSettings(settings.GamutMapping);
  }
  settings.DitherMethod = kErrorDiffusion;
  settings.Noise = 5;
  SetDriverDefaults(settings);
}

bool LoadSettingsFromRegistry(const TRegistry& registry, TPrinterSettings& settings) {
  const std::optional<TRegistryValue> value = registry.Read(kDriverKey, kDriverId);
  if (!value || value->Type != TValueType::Binary || value->Data.size() > sizeof settings)
    return false;
  // A shorter block changes `settings` even though the answer is then false.
  ReadOver(settings, value->Data);
  return value->Data.size() == sizeof settings;
}

void SaveSettingsToRegistry(const TRegistry& registry, const TPrinterSettings& settings) {
  registry.Write(kDriverKey, kDriverId, {TValueType::Binary, std::string(BytesOf(settings))});
}

void AcceptSettings(TPrinterSettings& settings, std::string_view bytes) {
  if (bytes.size() > sizeof settings) return;
  // The bytes go over a copy first, because the driver's id can be checked only once they are in
  // place. Input too short to reach DriverId is judged by the id already in the block.
  TPrinterSettings offered = settings;
  ReadOver(offered, bytes);
  if (TextOf(offered.DriverId) == kDriverId) settings = offered;
}

}  // namespace pomvex
