// Between the host's bitmaps and QImage.
#pragma once

#include <QImage>

#include "pomvex/plugin.h"

namespace pomvex {

// Reads the host's pixels where they lie. Throws for a bitmap that makes no sense.
QImage ViewOfHostBitmap(const TBitmap& bitmap);

// A 24-bit copy in one malloc block; null for a null picture.
TBitmap* NewHostBitmap(const QImage& image);

}  // namespace pomvex
