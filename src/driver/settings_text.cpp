/*
 * Translates single settings between the host's text and the fields of the settings block. Setting
 * goes through small parsers that touch their target only after the text has converted; two kinds
 * act on the driver as well as, or instead of, the block. Getting formats the fields again,
 * lengths with the host's decimal separator.
 */
#include "driver/settings_text.h"

#include <cmath>

#include "base/counted_string.h"
#include "base/number_text.h"
#include "platform/host_process.h"

namespace pomvex {
namespace {

// Hands the number to `use` only if the text parses, and the answer tells whether it did. An
// exception from `use` passes through to the caller.
template <class TUse>
bool WithInteger(const std::string& text, TUse use) {
  const std::optional<int32_t> value = ParseInteger(text);
  if (value) use(*value);
  return value.has_value();
}

bool SetInteger(int32_t& field, const std::string& text) {
  return WithInteger(text, [&](int32_t value) { field = value; });
}

// Lengths are kept as whole millimetres: "1320.4" is stored as 1320. The bound of 2 to the 63rd
// keeps the cast to int64_t defined, as a larger value would not fit.
bool SetMillimetres(float& field, const std::string& text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value || std::abs(*value) >= 0x1p63) return false;
  field = static_cast<float>(static_cast<int64_t>(std::nearbyint(*value)));
  return true;
}

// Only the first point is replaced, so 1320.5 reads "1320,5" where the host uses a comma.
std::string MillimetresText(float value) {
  std::string text = GeneralText(value);
  const size_t point = text.find('.');
  return point == std::string::npos ? text : text.replace(point, 1, HostDecimalSeparator());
}

}  // namespace

bool SetSettingText(TDriver& driver, int32_t kind, const std::string& text) {
  TPrinterSettings& settings = driver.PrinterSettings;
  switch (kind) {
    case POMVEX_PROFILE_PATH:
      Assign(settings.ProfilePath, text);
      return true;
    case POMVEX_OUTPUT_FILE:
      Assign(settings.OutputFile, text);
      return true;
    case POMVEX_PRINTER_INDEX:
      return SetInteger(settings.PrinterIndex, text);
    case POMVEX_RESOLUTION_X:
      return SetInteger(settings.ResolutionX, text);
    case POMVEX_RESOLUTION_Y:
      return SetInteger(settings.ResolutionY, text);
    case POMVEX_MEDIA_WIDTH:
      return SetMillimetres(settings.MediaWidth, text);
    case POMVEX_MEDIA_LENGTH:
      return SetMillimetres(settings.MediaLength, text);
    case POMVEX_INTENT:
      // The intent is applied with the profile path now in the settings, so a host that changes
      // both has to set the path first.
      return WithInteger(text, [&](int32_t intent) {
        SetRenderingIntent(driver.Color, settings.GamutMapping, intent,
                           TextOf(settings.ProfilePath));
      });
    case POMVEX_OWNER_WINDOW:
      return WithInteger(text, [&](int32_t window) { driver.User.SetOwnerWindow(window); });
    // An unknown kind counts as accepted, though nothing is changed.
    default:
      return true;
  }
}

std::string GetSettingText(const TPrinterSettings& settings, int32_t kind) {
  switch (kind) {
    case POMVEX_PROFILE_PATH:
      return TextOf(settings.ProfilePath);
    case POMVEX_OUTPUT_FILE:
      return TextOf(settings.OutputFile);
    case POMVEX_PRINTER_INDEX:
      return std::to_string(settings.PrinterIndex);
    case POMVEX_RESOLUTION_X:
      return std::to_string(settings.ResolutionX);
    case POMVEX_RESOLUTION_Y:
      return std::to_string(settings.ResolutionY);
    case POMVEX_MEDIA_WIDTH:
      return MillimetresText(settings.MediaWidth);
    case POMVEX_MEDIA_LENGTH:
      return MillimetresText(settings.MediaLength);
    // The intent and the owner window can be set but not read back: they end here with an empty
    // text.
    default:
      return "";
  }
}

}  // namespace pomvex
