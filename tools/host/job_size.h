// How large a picture prints.
#pragma once

#include <QSize>
#include <QSizeF>
#include <optional>

#include "pomvex/plugin.h"

namespace pomvex::host {

struct TPrintedSize {
  QSize Dots;          // the job's output size
  QSizeF Millimetres;  // what the dots cover on the media
};

// `widthMm` keeps the picture's proportions. Without it the picture has its own size when its
// resolution is known, else one dot for each pixel. `resolution` is the job's, in dots per inch.
TPrintedSize PrintedSize(QSize pixels, std::optional<QSizeF> pictureResolution,
                         std::optional<double> widthMm, TPoint resolution);

// Throws THostError when the picture is wider than the media, or longer than a cut sheet.
void CheckFitsMedia(const TPrintedSize& size, const TPrinterSettings& settings);

}  // namespace pomvex::host
