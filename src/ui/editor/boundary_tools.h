// The editor's tools for the printer's gamut boundary and the monitor's, and its small commands on
// the colour engine's reference colours.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/ini_file.h"
#include "color/color_engine.h"

namespace pomvex {

enum class TSmoothing { HueRings, ElevationColumns };

// Smoothing stops with an error when it has run this long.
inline constexpr int64_t kSmoothingTimeLimitMs = 60000;

struct TSmoothingRun {
  int Passes = 0;
  bool Changed = false;    // some pass moved a point
  bool TimedOut = false;   // the time limit ran out; the rows done so far stay smoothed
  bool Abandoned = false;  // `afterPass` answered false
};

struct TSmoothingClock {
  std::function<int64_t()> Milliseconds;  // a steady tick count
  // Runs after every pass; false ends the smoothing at once.
  std::function<bool()> AfterPass = [] { return true; };
};

// Smooths each of the 21 rows of the printer's boundary again and again until a pass leaves it as
// it is, then the next. `tolerance` is the minimum angle, whole degrees.
TSmoothingRun SmoothPrinterGamut(TGamuts& gamuts, TSmoothing kind, int tolerance,
                                 const TSmoothingClock& clock);

// The report at the smoothing's time limit.
std::string SmoothingTimeoutText(TSmoothing kind);

// Pulls every cell of the printer's boundary into its sector and recomputes its polar form.
void RecalcPrinterPolar(TGamuts& gamuts);

// As at start-up. The printer's boundary and black stay as they are.
void RebuildMonitorGamut(TColorEngine& color);

// A profile that is to be written back whole, or an empty one where there is no file. One that is
// there but cannot be read whole throws, so that writing does not lose the rest of it.
TIniFile ProfileToRewrite(const std::string& path);

// The printer's boundary and black into the profile's section "GBD"; the rest of the file stays.
void SaveGbdInProfile(const TColorEngine& color, const std::string& path);

// From a profile file: its white and black points and its boundary with its black. The mapping,
// the ink table and the engine's profile path stay as they are, and so do the viewing conditions
// until something brings them up to date with the new white ("Set View", "CRT", "Test Black").
void LoadProfileBoundary(TColorEngine& color, const std::string& path);

// The Lab white becomes the profile white.
void UseProfileWhiteForLab(TColorEngine& color);

void SetMonitorBlackJ(TColorEngine& color, float blackJ);

}  // namespace pomvex
