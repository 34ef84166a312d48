// The one-dimensional tables of a profile.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/ini_file.h"
#include "color/inks.h"

namespace pomvex {

using TCurve = std::array<uint8_t, 256>;

// Between the ink value of one ink and its lightness, both with 255 for blank paper.
struct TLightnessTables {
  TCurve ToLightness;
  TCurve FromLightness;
};

struct TProfileCurves {
  std::array<TCurve, kInkCount> InkCurves;         // from ink value to printed ink value
  std::array<TLightnessTables, 4> BlackGenTables;  // K, C, M, Y
};

// Absent while no profile is loaded; the routines below then change nothing.
using TLoadedCurves = std::optional<TProfileCurves>;

TCurve IdentityCurve();

// A value of 256 integers replaces `table`, one with a bad item makes it the identity, and one of
// any other length is ignored.
void ReadCurve(const TIniFile& profile, std::string_view section, std::string_view key,
               TCurve& table);

// With a gamma other than 0, that power law takes the place of the profile's ink curves.
TProfileCurves LoadProfileCurves(const TIniFile& profile, double gamma);

void ApplyInkCurveTables(const TLoadedCurves& curves, TInks& values);

// Adds the darkness of the black amount to cyan, magenta and yellow, and leaves K with the amount
// that prints no darkness.
void FoldBlackIntoCmy(const TLoadedCurves& curves, TInks& amounts);

}  // namespace pomvex
