/*
 * Opens the dialog that a host's request names and wraps it in the profile loading it needs.
 * ChooseSettings picks the helper by kind. The soft proof is given PluginToolsCallback, which
 * prints samples or goes through ChooseSettings again for the settings dialog, and then reloads
 * the settings' profile.
 */
#include "driver/dialogs.h"

#include <QScopeGuard>

#include "base/counted_string.h"
#include "base/rounding.h"
#include "driver/job_loops.h"
#include "driver/printer.h"
#include "driver/profile_choice.h"

namespace pomvex {
namespace {

// The dialog edits CurrentBlackGen, which the settings take back only if it is confirmed.
template <class TDialog>
bool EditWithProfile(TDriver& driver, TDialog dialog) {
  TPrinterSettings& settings = driver.PrinterSettings;
  LoadProfile(driver.Color, TextOf(settings.ProfilePath), /*withTable=*/false);
  // A cancelled dialog leaves its edit in CurrentBlackGen, so the value is taken afresh from the
  // settings before the next one opens.
  driver.Color.CurrentBlackGen = settings.BlackGeneration;
  if (!dialog()) return false;
  settings.BlackGeneration = driver.Color.CurrentBlackGen;
  return true;
}

bool ChooseInSoftProof(TDriver& driver) {
  TPrinterSettings& settings = driver.PrinterSettings;
  // Holds a reference to the driver, not a copy, so the driver must outlive the callback.
  driver.Color.ToolsCallback = std::bind_front(PluginToolsCallback, std::ref(driver));
  driver.Color.MediaSize = {Round(settings.MediaWidth * 1000.0),
                            Round(settings.MediaLength * 1000.0)};
  return EditWithProfile(driver,
                         [&] { return driver.User.ShowSoftProof(driver, settings.GamutMapping); });
}

bool ChooseBlackGeneration(TDriver& driver) {
  // Set up before the load, so that the profile is freed on confirm, cancel and throw alike; the
  // soft proof has no such guard and leaves it loaded.
  const auto release = qScopeGuard([&] { FreeProfile(driver.Color); });
  return EditWithProfile(driver, [&] { return driver.User.ShowBlackGenDialog(driver); });
}

bool ChooseProfile(TDriver& driver) {
  const std::string path = driver.User.ShowProfileManager(
      driver, TextOf(driver.PrinterSettings.ProfilePath), std::string(kPrinterType));
  if (!path.empty()) ApplyProfile(driver, path);
  return !path.empty();
}

template <class TAction>
void Reporting(TDriver& driver, TAction action) {
  try {
    action();
  } catch (const std::exception& error) {
    ReportFailure(driver, error);
  }
}

}  // namespace

bool ChooseSettings(TDriver& driver, int32_t kind) {
  TPrinterSettings& settings = driver.PrinterSettings;
  switch (kind) {
    case POMVEX_CHOOSE_SETTINGS:
    case POMVEX_CHOOSE_PAGE_SIZE:
      return driver.User.ShowSettings(driver);
    case POMVEX_CHOOSE_SOFT_PROOF:
      return ChooseInSoftProof(driver);
    case POMVEX_CHOOSE_BLACK_GENERATION:
      return ChooseBlackGeneration(driver);
    case POMVEX_CHOOSE_PROFILE:
      return ChooseProfile(driver);
    case POMVEX_CHOOSE_PROFILE_GMA:
      // Opens no dialog: the mapping is read straight into the settings and counts as confirmed.
      ReadProfileGma(driver.Color, TextOf(settings.ProfilePath), settings.GamutMapping);
      return true;
    default:
      return false;
  }
}

void PluginToolsCallback(TDriver& driver, int32_t request, const QImage& bitmap, TPoint dpi) {
  if (request == kPrintLabBitmap) {
    const TJobNames names = {"GMA Samples", "GMA Samples"};
    // The tools have mapped their colours already.
    Reporting(driver, [&] {
      RipBitmap(driver, bitmap, POMVEX_PIXELS_LAB, dpi, /*mapGamut=*/false, names);
    });
  } else if (request == kEditSettings) {
    Reporting(driver, [&] { ChooseSettings(driver, POMVEX_CHOOSE_SETTINGS); });
  } else {
    return;
  }
  // Reported apart from the request, so that the reload still runs after a failed print. An
  // unknown request has already returned without it.
  Reporting(driver, [&] { LoadSettingsProfile(driver); });
}

}  // namespace pomvex
