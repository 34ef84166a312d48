// The settings' screening, tried on a small picture.
#pragma once

#include <QImage>

#include "driver/folders.h"
#include "pomvex/plugin.h"
#include "raster/screens.h"

namespace pomvex {

// Screens `sample` with the print engine of a job: red, green and blue as the inks of three
// channels, or blue alone as black. Loads the method's screen into `screens`, as a job does.
QImage ScreenDitherPreview(const TPrinterSettings& settings, TScreens& screens,
                           const TFolders& folders, const QImage& sample, bool singleChannel);

}  // namespace pomvex
