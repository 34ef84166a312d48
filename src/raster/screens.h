// Threshold matrices: the built-in ones, and those of ".dmx" files.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace pomvex {

inline constexpr int kMaxChannels = 8;

// The values of the settings block's dither method. Others occur, and screen with a matrix.
enum TDitherMethod : int32_t {
  kErrorDiffusion = 0,
  kBayerScreen = 1,
  kFineScreen = 2,
  kClusteredScreen = 3,
  kCustomScreen = 4,
  kChannelScreens = 5,
};

// The layout of a screen file.
struct TDitherScreen {
  struct {
    uint8_t Length;
    char Chars[51];
  } Name;
  int32_t ScreenWidth;           // 1..256
  int32_t ScreenHeight;          // 1..256
  uint8_t Thresholds[256][256];  // [x][y]; the highest get the first dots
};
static_assert(sizeof(TDitherScreen) == 65596);

using TSharedScreen = std::shared_ptr<const TDitherScreen>;

enum class TBuiltInScreen {
  FINEDITHER,   // 128 x 128, blue noise
  FINEDITHER1,  // 120 x 120, clustered stochastic dots
  FINEDITHER2,  // 8 x 8, one clustered dot
};

// 16 x 16, ordered dither.
TSharedScreen BuildBayerScreen();

TSharedScreen LoadBuiltInScreen(TBuiltInScreen screen);

// FINEDITHER1 stands in for a file that is missing, unreadable, short or out of range.
TSharedScreen LoadScreenFile(const std::string& path);

struct TScreens {
  TSharedScreen CurrentScreen = BuildBayerScreen();
  std::array<TSharedScreen, kMaxChannels> ChannelScreens;  // absent but for kChannelScreens
};

}  // namespace pomvex
