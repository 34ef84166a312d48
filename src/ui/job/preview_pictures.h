// The pictures that the status window makes of a job's preview planes.
#pragma once

#include <QImage>

#include "driver/status_preview.h"

namespace pomvex {

// Light grey; null for a job without a preview.
QImage BlankPreview(const TStatusPreview& preview);

// From black, cyan, magenta and yellow. Does nothing for a row that `picture` does not have.
void DrawPreviewRow(QImage& picture, const TStatusPreview& preview, int row);

struct TSeparation {
  QImage Picture;
  int Percent = 0;  // of full ink, over the rows so far
};

// In the colour of the channel's ink, or grey. A channel that the job lacks shows the black plane.
TSeparation MakeSeparation(const TStatusPreview& preview, int channel, bool grayscale);

}  // namespace pomvex
