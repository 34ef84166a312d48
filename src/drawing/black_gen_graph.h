#pragma once

#include <QImage>

#include "color/black_generation.h"

namespace pomvex {

// The black-generation curve, and the four inks that result, from full black on the left to none.
QImage DrawBlackGenGraph(const TBlackGeneration& settings, const TLoadedCurves& curves, QSize size);

}  // namespace pomvex
