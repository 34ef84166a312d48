// The gamut-mapping record (TGamutMapping) and its form as a section of INI text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/ini_file.h"
#include "pomvex/plugin.h"

namespace pomvex {

// Indices of TGamutMapping::Gma.
enum TGmaControl { kClipping = 1, kContrast, kSaturation, kBrightness, kGamma };

// Indices of TGmaHue::Params.
enum THueParam {
  kHueShift,      // 1 turns the hue by 50 degrees
  kTargetSpread,  // half the focal range; for the cusp clip, the cusp's chroma
  kTarget,        // the middle of the focal range; for the cusp clip, the cusp's lightness
  kLightnessSkew,
  kLightnessRange,
  kChromaRange,
  kPolarBlend,
};

inline constexpr int32_t kCuspClipMethod = 1;
inline constexpr int kHueAnchors = 12;
inline constexpr int kLastGmaSection = 20;

inline constexpr std::array<std::string_view, 6> IntentNames = {"Default", "Accurate", "Saturation",
                                                                "Photo",   "Pleasant", "Logo"};

// "GMA_0" is a profile's default mapping.
std::string GmaSectionName(int number);

// The caption of a sample window: "Photo [2]" with the number 5 gives "Photo [5]".
std::string NumberedWindowName(const std::string& description, int number);

// The twelve anchors, with every parameter 0.
void InitHueTable(TGamutMapping& gma);

// The defaults. Gma[0], Disabled and the padding stay.
void InitGmaSettings(TGamutMapping& gma);

// What the section lacks is the default. Throws when "GMA" holds something that is no number.
void ReadGmaSection(TGamutMapping& gma, const TIniFile& file, std::string_view section);

// Disabled is not written.
void WriteGmaSection(const TGamutMapping& gma, TIniFile& file, std::string_view section);

// Reads the profile's first mapping that has this intent, or else its default mapping.
void SelectGmaForIntent(TGamutMapping& gma, const TIniFile& profile, int32_t intent);

}  // namespace pomvex
