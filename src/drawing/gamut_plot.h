#pragma once

#include <QImage>

#include "color/color_engine.h"

namespace pomvex {

// The printer's gamut over the paler one of the monitor, seen from above, 350 units across.
QImage RenderGamutPlot(const TColorSpaces& spaces, const TGamuts& gamuts, QSize size);

// Null for an empty size, and while no profile is loaded.
QImage GetGamutPlotBitmap(const TColorEngine& engine, QSize size);

}  // namespace pomvex
