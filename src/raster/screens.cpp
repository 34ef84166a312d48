#include "raster/screens.h"

#include "base/bytes.h"
#include "base/files.h"

namespace pomvex {
namespace {

// tools/screens makes these records.
constexpr uint8_t kBuiltInScreens[][sizeof(TDitherScreen)] = {
    {
#include "FINEDITHER.dmx.inc"
    },
    {
#include "FINEDITHER1.dmx.inc"
    },
    {
#include "FINEDITHER2.dmx.inc"
    },
};

TSharedScreen ParseScreen(std::string_view record) {
  if (record.size() < sizeof(TDitherScreen)) return nullptr;
  auto screen = std::make_shared<TDitherScreen>();
  ReadOver(*screen, record);
  const auto inRange = [](int32_t side) { return side >= 1 && side <= 256; };
  return inRange(screen->ScreenWidth) && inRange(screen->ScreenHeight) ? screen : nullptr;
}

// Each bit of the position picks one base-4 digit, the lowest bit the most significant digit, which
// keeps neighbouring thresholds as far apart as they can be.
uint8_t BayerThreshold(int x, int y) {
  constexpr int kDigits[2][2] = {{3, 1}, {0, 2}};
  int threshold = 0;
  for (int bit = 0; bit < 4; ++bit) threshold = 4 * threshold + kDigits[y >> bit & 1][x >> bit & 1];
  return static_cast<uint8_t>(threshold);
}

}  // namespace

TSharedScreen BuildBayerScreen() {
  auto screen = std::make_shared<TDitherScreen>();
  screen->ScreenWidth = screen->ScreenHeight = 16;
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 16; ++y) screen->Thresholds[x][y] = BayerThreshold(x, y);
  }
  return screen;
}

TSharedScreen LoadBuiltInScreen(TBuiltInScreen screen) {
  return ParseScreen(AsChars(kBuiltInScreens[static_cast<int>(screen)]));
}

TSharedScreen LoadScreenFile(const std::string& path) {
  const auto screen = ParseScreen(TryReadFileStart(path, sizeof(TDitherScreen)).value_or(""));
  return screen ? screen : LoadBuiltInScreen(TBuiltInScreen::FINEDITHER1);
}

}  // namespace pomvex
