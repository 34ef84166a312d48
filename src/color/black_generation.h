// How much of a colour's black is printed as cyan, magenta and yellow, and the cap on all its ink.
#pragma once

#include <array>
#include <string_view>

#include "color/ink_curves.h"
#include "pomvex/plugin.h"

namespace pomvex {

inline constexpr TBlackGeneration kStartBlackGen = {0, 0.5, 1, 1, 1020, 1};

struct TBlackGenPreset {
  std::string_view Text;
  TBlackGeneration Settings;
};

inline constexpr std::array<TBlackGenPreset, 5> BlackGenPresets = {{
    {"Standard Mode", {0.4, 0.5, 0.7, 1.0, 1020, 1}},
    {"No BG ( K only)", {1.0, 0.5, 1.0, 0.0, 1020, 1}},
    {"Light BG (small CMY)", {0.6, 0.5, 0.8, 0.6, 1020, 1}},
    {"Heavy BG (more CMY)", {0.15, 0.7, 0.4, 1.0, 1020, 1}},
    {"Total BG (all CMY, no K)", {0.0, 0.5, 0.0, 1.0, 1020, 1}},
}};

// A curve that replaces practically no black. The ink limit stays.
void ResetBlackGen(TBlackGeneration& settings);

// The ink limit is not compared.
bool SameBlackGen(const TBlackGeneration& a, const TBlackGeneration& b);

// The share of black to replace, 0..1 whatever the settings hold, at a black lightness that runs
// from 0 for full black to 1 for none.
double BlackGenCurve(const TBlackGeneration& settings, double lightness);

// The part of the black amount `black` that the curve replaces.
int ReplacedBlack(const TBlackGeneration& settings, int black);

void GenerateBlack(const TBlackGeneration& settings, const TLoadedCurves& curves, TInks& amounts);

// GenerateBlack for many colours under the same settings, with the same results: the replaced part
// of every black amount 0..255 is worked out once.
class TBlackGenerator {
 public:
  explicit TBlackGenerator(const TBlackGeneration& settings);

  void operator()(const TLoadedCurves& curves, TInks& amounts) const;

 private:
  TBlackGeneration Settings;
  std::array<int, 256> Replaced;
};
void LimitInk(const TBlackGeneration& settings, TInks& amounts);

}  // namespace pomvex
