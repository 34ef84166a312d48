// The pictures of the black-generation dialog.
#pragma once

#include <QImage>

#include "color/black_generation.h"

namespace pomvex {

inline constexpr QSize kBlackGenEditorGraphSize = {255, 256};

// The curve over its three ranges, and the inks that result, one pixel for each black value from
// full black on the left.
QImage DrawBlackGenEditorGraph(const TBlackGeneration& settings, const TLoadedCurves& curves);

// From black on the left to white.
QImage DrawGreyRamp(QSize size);

}  // namespace pomvex
