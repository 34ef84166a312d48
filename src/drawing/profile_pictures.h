// The small pictures that describe a profile.
#pragma once

#include <QColor>
#include <QImage>

#include "color/ink_curves.h"

namespace pomvex {

inline constexpr QSize kProfilePictureSize = {150, 150};

// The top left corner of `picture`, which may be null, in a frame, with `background` for its white.
QImage FramePreviewBitmap(QColor background, const QImage& picture);

// The curves of six inks, with the input running up and the output to the right.
QImage DrawToneCurves(QColor background, const TLoadedCurves& curves);

}  // namespace pomvex
