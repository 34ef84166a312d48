// The gamut mapping editor's lightness-chroma slice through one hue, with what is drawn into it
// afterwards: the adjustment grid, the RGB slice, the picked colour and the probes; and the
// boundary bars beside it. Hues are radians.
#pragma once

#include <QImage>
#include <QPainter>
#include <vector>

#include "color/color_engine.h"

namespace pomvex {

// C 0..200 across, J 100 at the top.
inline constexpr QSize kSlicePlotSize = {400, 200};

// x = Round(2 C), y = 200 - Round(2 J).
QPoint SlicePoint(double chroma, double lightness);

// The adjusted source gamut must be built for the current mapping beforehand.
void DrawSlicePlot(QPainter& painter, const TColorEngine& engine, double hue);

// Where AdjustLightnessChroma takes the lattice of every 10 J by every 10 C.
void DrawAdjustmentGrid(QPainter& painter, const TColorEngine& engine, double hue);

// A circle at the colour as the adjustment shows it, a red line to where the mapping takes it and a
// small circle there. Answers how the mapped colour looks.
TRgb MarkPickedColor(QPainter& painter, const TColorEngine& engine, TRgb color);

// The colour at a point of the plot, a red line to where the mapping takes it and a small circle
// there; with `rings`, four ellipses around the point, to judge distances by.
void MarkProbe(QPainter& painter, const TColorEngine& engine, double hue, QPoint at, bool rings);

// The colour under the pointer, or (`mapped`) how it prints.
TRgb PointedColor(const TColorEngine& engine, double hue, QPoint at, bool mapped);

// Every 2 x 2 cell takes the monitor colour of its J and C, white where the monitor cannot show it,
// or (`mapped`) how the colour prints. Without `cover`, only white pixels of the plot change, so
// that its lines stay.
void DrawRgbSlice(QImage& plot, const TColorEngine& engine, double hue, bool mapped, bool cover);

// Pixel columns Left up to Right, exclusive.
struct TBoundaryBar {
  int Left = 0, Right = 0;
  TRgb Unmapped, Mapped;
};

// From the monitor's darkest boundary colour at the hue to its lightest. A count below 1 gives
// none; of more bars than `width` pixels only those that own a pixel are made.
std::vector<TBoundaryBar> BoundaryBars(const TColorEngine& engine, double hue, int count,
                                       int width);

}  // namespace pomvex
