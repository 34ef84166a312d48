/*
 * Compares the profile that the settings name with the resolution and ink set now in force, and
 * returns the outcome as texts for display. The profile is read from its file at each call, and
 * the driver is not changed. The tests run in a fixed order and each failure overwrites the text
 * before it, so moving one changes what the user is told.
 */
#include "driver/profile_check.h"

#include <QString>
#include <cstdlib>

#include "base/counted_string.h"
#include "driver/printer.h"
#include "driver/profile_library.h"

namespace pomvex {
namespace {

// A profile made within 10 dpi still fits.
bool Near(int32_t a, int32_t b) { return std::abs(int64_t{a} - b) <= 10; }

// The values pass through C variable arguments, so each must fit its conversion: an int32_t for
// %d, never a std::string.
std::string Formatted(const char* format, auto... values) {
  return QString::asprintf(format, values...).toStdString();
}

}  // namespace

TProfileCheck CheckProfile(const TDriver& driver) {
  const TPrinterSettings& settings = driver.PrinterSettings;
  const TProfileSearchInfo info = ReadProfileSearchInfo(
      ResolveProfilePath(driver.Color, TextOf(settings.ProfilePath)), driver.Color.CurrentBlackGen);
  TProfileCheck check;
  check.Text = info.Generic ? "Generic Profile" : "Custom Profile";
  // At a setting of 600 dpi a profile of 590 passes and one of 589 fails. A profile that states no
  // resolution reads as 1 x 1 and so fails here.
  if (!Near(settings.ResolutionX, info.ResolutionX) ||
      !Near(settings.ResolutionY, info.ResolutionY)) {
    check.Error = true;
    check.Text =
        Formatted("Profile Resolution (%dx%d) does not match current: %dx%d.", info.ResolutionX,
                  info.ResolutionY, settings.ResolutionX, settings.ResolutionY);
  }
  if (settings.InkSet != info.InkSet) {
    check.Error = true;
    check.Text = "Profile is designed for a different Ink Set (" + info.InkSetName + "), not " +
                 std::string(InkSetName(settings.InkSet));
  }
  if (info.ProfileCategory != "CLR") {
    check.Error = true;
    check.Text = "Incorrect/Missing Profile";
  }
  check.ProfileLine = "Profile " + info.OutputCategory +
                      Formatted(" (%d x %d dpi.)", info.ResolutionX, info.ResolutionY);
  check.CurrentLine = Formatted("Current %d x %d dpi.", settings.ResolutionX, settings.ResolutionY);
  check.InkSetLine = Formatted("Inkset P: %d  C: %d", info.InkSet, settings.InkSet);
  check.OutputCategory = info.OutputCategory;
  return check;
}

}  // namespace pomvex
