// Screen files (".dmx") in the data folder, as a job with a custom screen, or a screen for each
// ink, loads them and screens its lines with them.
//
// Input: a byte of choices, eight screen angles, a row of ink values (up to 64 bytes, ended by
// "\n#DMX\n"), and then the screen record.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "driver/folders.h"
#include "driver/screen_files.h"
#include "fuzz_support.h"
#include "raster/levels.h"
#include "raster/noise.h"
#include "raster/screening.h"

using namespace pomvex;

namespace {

// A record given in part is repeated to full length, so that its sides and thresholds count.
std::string Record(std::string_view given, bool whole) {
  if (!whole || given.empty()) return std::string(given);
  std::string record;
  while (record.size() < sizeof(TDitherScreen)) record += given;
  record.resize(sizeof(TDitherScreen));
  return record;
}

void ScreenLine(const TDitherScreen& screen, double angle, int levelCount,
                std::string_view inkValues, int noise) {
  std::vector<uint8_t> source(inkValues.begin(), inkValues.end());
  if (source.empty()) source.assign(97, 0);
  std::vector<uint8_t> line(source.size());
  const TLevels levels = BuildScreenLevels(levelCount);
  const TDitherNoise noiseTable(noise);
  const TLineTask task = {source, line, levels, noiseTable.Table(),   7,
                          {},     1,    screen, ScreenVectorAt(angle)};
  ScreenDitherRow(task);
  for (size_t i = 0; i < line.size(); ++i) {
    // Never a larger dot than the printer has, and none where no ink is asked for.
    if (line[i] > levelCount || (source[i] == 255 && line[i] != 0)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TInput input(data, size);
  const uint8_t choices = input.Byte();
  double angles[kMaxChannels];
  for (double& angle : angles) angle = input.Number<double>();
  const std::string_view inkValues = input.Until("\n#DMX\n").substr(0, 64);
  const std::string record = Record(input.All(), choices & 1);

  const std::string folder = fuzz::PrivateFolder();
  static const TFolders folders(
      TSystemFolders{.HostDir = folder, .ConfigDir = folder + "config/", .TempRoot = folder});
  std::filesystem::create_directories(folder + "Data");
  const std::string dataDir = folders.GetDataDir();
  const TPoint dpi = {720, 720};
  const int32_t method = choices & 2 ? kChannelScreens : kCustomScreen;
  const int kind = choices >> 2 & 3;
  fuzz::Place(CustomScreenFileName(dataDir, dpi), record, kind);
  for (int channel = 0; channel < kMaxChannels; ++channel)
    fuzz::Place(ChannelScreenFileName(dataDir, dpi, channel), record,
                channel == (choices >> 4 & 7) ? kind : 0);

  TScreens screens;
  LoadDitherScreen(screens, method, folders, dpi);
  const int levelCount = choices & 128 ? 3 : 1;
  for (int channel = 0; channel < kMaxChannels; ++channel) {
    const TSharedScreen& screen =
        method == kChannelScreens ? screens.ChannelScreens[channel] : screens.CurrentScreen;
    if (!screen) std::abort();
    ScreenLine(*screen, angles[channel], levelCount, inkValues, channel * 17);
  }
  return 0;
}
