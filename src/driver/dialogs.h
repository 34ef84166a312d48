// What surrounds each dialog that a host can open: loading what it needs, and keeping its result.
#pragma once

#include <QImage>

#include "driver/driver.h"

namespace pomvex {

// By the kinds of Choose_Plugin_Data; true when the user confirmed. Throws TProfileError.
bool ChooseSettings(TDriver& driver, int32_t kind);

// Serves a TToolRequest of the colour tools. Afterwards the settings' profile and gamut mapping are
// current again. A failure is shown to the user.
void PluginToolsCallback(TDriver& driver, int32_t request, const QImage& bitmap, TPoint dpi);

}  // namespace pomvex
