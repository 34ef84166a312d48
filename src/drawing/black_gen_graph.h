#pragma once

#include <QImage>
#include <QPainter>

#include "color/black_generation.h"

namespace pomvex {

// The inks that the graphs show for the black amount `black`: the part that the curve replaces
// folded into cyan, magenta and yellow, and the rest kept as black.
TInks InksForBlack(const TBlackGeneration& settings, const TLoadedCurves& curves, int black);

// The four ink curves, from full black on the left to none, one point for each column of `size`;
// the ink's full amount reaches the top.
void DrawInkCurves(QPainter& painter, const TBlackGeneration& settings, const TLoadedCurves& curves,
                   QSize size, QColor yellow);

// The black-generation curve, and the four inks that result, from full black on the left to none.
QImage DrawBlackGenGraph(const TBlackGeneration& settings, const TLoadedCurves& curves, QSize size);

}  // namespace pomvex
