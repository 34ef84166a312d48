/*
 * Maps a dither method to the screens that the job uses. Files are searched from the most specific
 * name to the most general, while two methods take built-in screens instead. LoadDitherScreen
 * first decides whether the old screens are dropped, then fills TScreens.
 */
#include "driver/screen_files.h"

#include "base/paths.h"
#include "driver/printer.h"

namespace pomvex {
namespace {

// No dialog offers it, but a host may set it to keep the screens of the job before.
constexpr int32_t kKeepScreens = 11;

// The names are joined without a separator, so `dataDir` has to end with one. At 720 x 1440 with
// suffix ".dmx" the stems end in kPrinterType plus "720x1440", then kPrinterType alone, then
// `generalName`.
std::string FindScreenFile(const std::string& dataDir, TPoint dpi, const std::string& generalName,
                           const std::string& suffix) {
  const std::string printer = dataDir + std::string(kPrinterType);
  const std::string resolution = std::to_string(dpi.x) + 'x' + std::to_string(dpi.y);
  const std::string general = dataDir + generalName;
  for (const std::string& stem : {printer + resolution, printer, general}) {
    if (const auto found = FindFile(stem + suffix)) return *found;
  }
  // With no match the caller still gets a path, so that the loader has a name to work with.
  return general + suffix;
}

void LoadChannelScreens(TScreens& screens, const std::string& dataDir, TPoint dpi) {
  for (int channel = 0; channel < kMaxChannels; ++channel) {
    screens.ChannelScreens[channel] = LoadScreenFile(ChannelScreenFileName(dataDir, dpi, channel));
  }
  // Channel 0's screen doubles as the current one.
  screens.CurrentScreen = screens.ChannelScreens[0];
}

}  // namespace

std::string CustomScreenFileName(const std::string& dataDir, TPoint dpi) {
  return FindScreenFile(dataDir, dpi, "CustomScreen", ".dmx");
}

std::string ChannelScreenFileName(const std::string& dataDir, TPoint dpi, int channel) {
  return FindScreenFile(dataDir, dpi, "MultiScreen", '_' + std::to_string(channel) + ".dmx");
}

void LoadDitherScreen(TScreens& screens, int32_t method, const TFolders& folders, TPoint dpi) {
  // Methods above kChannelScreens skip this reset, which is what lets kKeepScreens, 11, return
  // with the earlier screens intact.
  if (method <= kChannelScreens) screens = TScreens();
  if (method <= kBayerScreen || method == kKeepScreens) return;
  switch (method) {
    case kClusteredScreen:
      screens.CurrentScreen = LoadBuiltInScreen(TBuiltInScreen::FINEDITHER2);
      break;
    case kCustomScreen:
      screens.CurrentScreen = LoadScreenFile(CustomScreenFileName(folders.GetDataDir(), dpi));
      break;
    case kChannelScreens:
      LoadChannelScreens(screens, folders.GetDataDir(), dpi);
      break;
    default:
      screens.CurrentScreen = LoadBuiltInScreen(TBuiltInScreen::FINEDITHER);
  }
}

}  // namespace pomvex
