// Which screen a dither method stands for.
#pragma once

#include <string>

#include "driver/folders.h"
#include "pomvex/plugin.h"
#include "raster/screens.h"

namespace pomvex {

// The most specific ".dmx" file of the data folder that exists, else the most general name.
std::string CustomScreenFileName(const std::string& dataDir, TPoint dpi);
std::string ChannelScreenFileName(const std::string& dataDir, TPoint dpi, int channel);

void LoadDitherScreen(TScreens& screens, int32_t method, const TFolders& folders, TPoint dpi);

}  // namespace pomvex
