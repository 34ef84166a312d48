// Making a picture smaller.
#pragma once

#include <QImage>
#include <QSize>

namespace pomvex {

// The largest size of the same shape that fits `box`; never larger than `size`, nor a side below 1.
QSize FitSize(QSize size, QSize box);

// A 24-bit picture, each pixel the mean of the area that it covers. Null for an empty source.
QImage ResampleBitmap(const QImage& source, QSize size);

}  // namespace pomvex
