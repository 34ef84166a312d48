/*
 * Fills per-ink tables of 256 bytes from a profile or from a gamma, then changes ink values by
 * looking them up there. LoadProfileCurves does all the reading and computing, so
 * ApplyInkCurveTables and FoldBlackIntoCmy only index the result. The ink numbers of TInks select
 * the tables, and the numbers held in the inks index them unchecked, so they must lie in 0..255.
 */
#include "color/ink_curves.h"

#include <cmath>
#include <numeric>

#include "base/number_text.h"
#include "base/rounding.h"
#include "base/text.h"

namespace pomvex {
namespace {

// Keeps 0 and 255 in place for a gamma above 0 and bends what lies between: with gamma 2, 128
// becomes 255 * (128 / 255)^2 = 64.25, stored as 64.
TCurve GammaCurve(double gamma) {
  TCurve curve{};
  for (int i = 0; i < 256; ++i) curve[i] = RoundToByte(255 * std::pow(i / 255.0, gamma));
  return curve;
}

TLightnessTables ReadLightnessTables(const TIniFile& profile, const std::string& ink) {
  TLightnessTables tables{IdentityCurve(), IdentityCurve()};
  ReadCurve(profile, "Black Generation", ink + "_TO_L", tables.ToLightness);
  ReadCurve(profile, "Black Generation", "L_TO_" + ink, tables.FromLightness);
  return tables;
}

// The tables count from blank paper at 255, while amounts and darkness count up from 0, so both
// the index and the result are flipped. With an identity table the darkness equals the amount.
int DarknessOf(const TLightnessTables& tables, int amount) {
  return 255 - tables.ToLightness[255 - amount];
}

int AmountFor(const TLightnessTables& tables, int darkness) {
  return 255 - tables.FromLightness[255 - darkness];
}

// Round, for 0..255. Adding 2^52 leaves no room for a fraction, so the sum is rounded half to even
// as Round rounds, and taking it away again is exact.
int RoundAmount(double amount) {
  constexpr double kNoFraction = 4503599627370496.0;
  return static_cast<int>((amount + kNoFraction) - kNoFraction);
}

}  // namespace

TCurve IdentityCurve() {
  TCurve curve{};
  std::iota(curve.begin(), curve.end(), uint8_t{0});
  return curve;
}

void ReadCurve(const TIniFile& profile, std::string_view section, std::string_view key,
               TCurve& table) {
  const std::vector<std::string> items = SplitList(profile.ReadString(section, key));
  if (items.size() != table.size()) return;
  for (size_t i = 0; i < table.size(); ++i) {
    const std::optional<int32_t> value = ParseInteger(items[i]);
    if (!value) {
      // Earlier items have already overwritten part of the table, so all of it is reset rather
      // than left half read.
      table = IdentityCurve();
      return;
    }
    // The cast keeps the low eight bits: 256 is stored as 0.
    table[i] = static_cast<uint8_t>(*value);
  }
}

TProfileCurves LoadProfileCurves(const TIniFile& profile, double gamma) {
  constexpr std::string_view kInkNames[kInkCount] = {"Black",  "Cyan",  "Magenta", "Yellow",
                                                     "Orange", "Green", "Red",     "Blue"};
  TProfileCurves curves{};
  curves.InkCurves.fill(gamma == 0 ? IdentityCurve() : GammaCurve(gamma));
  for (int ink = 0; gamma == 0 && ink < kInkCount; ++ink) {
    ReadCurve(profile, "Curves", kInkNames[ink], curves.InkCurves[ink]);
  }
  // The order must match channels 0..3 of TInks, since FoldBlackIntoCmy uses one number for both
  // the ink and its tables.
  curves.BlackGenTables = {ReadLightnessTables(profile, "KR"), ReadLightnessTables(profile, "CR"),
                           ReadLightnessTables(profile, "MR"), ReadLightnessTables(profile, "YR")};
  return curves;
}

void ApplyInkCurveTables(const TLoadedCurves& curves, TInks& values) {
  if (!curves) return;
  for (int ink = 0; ink < kInkCount; ++ink) values[ink] = curves->InkCurves[ink][values[ink]];
}

void FoldBlackIntoCmy(const TLoadedCurves& curves, TInks& amounts) {
  if (!curves) return;
  const auto& tables = curves->BlackGenTables;
  const int black = DarknessOf(tables[0], amounts.K);
  for (int ink = 1; ink <= 3; ++ink) {
    const int own = DarknessOf(tables[ink], amounts[ink]);
    // The ink darkens only what black leaves light: black 51 and own 100 give 0.8 * 100 + 51 =
    // 131. The sum cannot pass 255, which keeps the index in AmountFor within the table.
    amounts[ink] = AmountFor(tables[ink], RoundAmount((1 - black / 255.0) * own) + black);
  }
  // Goes through the table because the amount without darkness need not be 0. It comes last, after
  // the black has been read.
  amounts.K = AmountFor(tables[0], 0);
}

}  // namespace pomvex
