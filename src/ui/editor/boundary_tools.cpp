#include "ui/editor/boundary_tools.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "base/angles.h"
#include "color/boundary_building.h"
#include "color/boundary_storage.h"

namespace pomvex {
namespace {

// Where the two smoothing commands stand in their unit, for the report at the time limit.
constexpr int kHueRingsLine = 1586;
constexpr int kElevationColumnsLine = 1632;

bool SmoothRow(TGamuts& gamuts, TSmoothing kind, int row, float tolerance) {
  if (kind == TSmoothing::HueRings) return SmoothHueRing(gamuts.PrinterGamut, row, tolerance);
  return SmoothElevationColumn(gamuts.PrinterGamut, row, tolerance, gamuts.PrinterBlackJ);
}

TColorTriple ReadPoint(const TIniFile& profile, std::string_view section,
                       const TColorTriple& fallback) {
  return {profile.ReadFloat(section, "Xn", fallback[0]),
          profile.ReadFloat(section, "Yn", fallback[1]),
          profile.ReadFloat(section, "Zn", fallback[2])};
}

}  // namespace

TSmoothingRun SmoothPrinterGamut(TGamuts& gamuts, TSmoothing kind, int tolerance,
                                 const TSmoothingClock& clock) {
  const float angle = static_cast<float>(Radians(tolerance));
  const int64_t deadline = clock.Milliseconds() + kSmoothingTimeLimitMs;
  TSmoothingRun run;
  for (int row = 0; row < kSegments;) {
    const bool changed = SmoothRow(gamuts, kind, row, angle);
    ++run.Passes;
    run.Changed = run.Changed || changed;
    if (!clock.AfterPass()) {
      run.Abandoned = true;
      return run;
    }
    if (clock.Milliseconds() >= deadline) {
      run.TimedOut = true;
      return run;
    }
    if (!changed) ++row;
  }
  return run;
}

std::string SmoothingTimeoutText(TSmoothing kind) {
  const int line = kind == TSmoothing::HueRings ? kHueRingsLine : kElevationColumnsLine;
  return "Assertion failure (Drivers\\Gamut\\umakegma, line " + std::to_string(line) + ")";
}

void RecalcPrinterPolar(TGamuts& gamuts) {
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      ClampSegmentPoint(gamuts.PrinterGamut, h, e);
      TGamutSegment& cell = gamuts.PrinterGamut[h][e];
      cell.SetPolar(JabToPolar(cell.Point()));
    }
  }
}

void RebuildMonitorGamut(TColorEngine& color) {
  // Only the monitor's boundary and black: the printer's black, which "Save GBD" stores, stays.
  BuildMonitorGamut(color.Spaces, color.Transform);
}

TIniFile ProfileToRewrite(const std::string& path) {
  try {
    return TIniFile::Load(path);
  } catch (const std::system_error& error) {
    throw std::runtime_error("The profile " + path + " cannot be read whole (" +
                             error.code().message() + "), so nothing was written to it.");
  }
}

void SaveGbdInProfile(const TColorEngine& color, const std::string& path) {
  TIniFile profile = ProfileToRewrite(path);
  SaveGbd(profile, color.Transform.PrinterGamut, color.Transform.PrinterBlackJ);
  profile.Save(path);
}

void LoadProfileBoundary(TColorEngine& color, const std::string& path) {
  const TIniFile profile = TIniFile::LoadOrEmpty(path);
  const auto [x, y, z] = ReadPoint(profile, "WhitePoint", kDefaultProfileWhite);
  const TColorTriple white = {x / y, 1, z / y};
  // A white without lightness, or with a negative or endless part, would leave every later
  // conversion without numbers: the default white stands in for it.
  const bool usable =
      std::ranges::all_of(white, [](double v) { return std::isfinite(v) && v > 0; });
  color.Spaces.ProfileWhite = usable ? white : kDefaultProfileWhite;
  color.Spaces.ProfileBlackPoint = ReadPoint(profile, "BlackPoint", {0, 0, 0});
  // The viewing conditions follow the new white only when they are next brought up to date.
  TGamuts& gamuts = color.Transform;
  gamuts.PrinterBlackJ = 50 - kSeedRadius;  // what a boundary that fails to load leaves
  gamuts.PrinterBlackJ = LoadGbd(profile, gamuts.PrinterGamut);
}

void UseProfileWhiteForLab(TColorEngine& color) {
  color.Spaces.LabWhite = color.Spaces.ProfileWhite;
  UpdateViewingConditions(color.Spaces);
}

void SetMonitorBlackJ(TColorEngine& color, float blackJ) {
  color.Transform.MonitorBlackJ = blackJ;
  BuildAdjustedSourceGamut(color.Transform);
}

}  // namespace pomvex
