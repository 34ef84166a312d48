// The picture on which the settings dialog shows what a screen does.
#pragma once

#include <QImage>

namespace pomvex {

inline constexpr QSize kDitherSampleSize = {155, 155};

// Soft blends of every hue above a grey ramp, with a face-coloured disc: the tones where screens
// differ most.
QImage DrawDitherSample();

// From white at the top to black at the bottom.
QImage DrawGreyGradient(QSize size);

}  // namespace pomvex
