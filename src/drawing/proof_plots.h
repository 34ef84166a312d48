// The soft-proof window's small plots, drawn without a window: the patch grids, the hue strips,
// the hue-shift sweep and its marker, and the lightness-chroma slice through both gamuts.
#pragma once

#include <QImage>
#include <QPainter>
#include <array>
#include <vector>

#include "color/color_engine.h"

namespace pomvex {

// The cell rectangles of an n x n grid, row by row; both grids share them.
std::vector<QRect> PatchGridCells(QSize size, int n);

// Row by row from the darkest patch to the lightest, at the edge of the monitor's gamut at a hue.
struct TPatchGridColors {
  std::vector<TRgb> Originals;      // on the calibrated monitor
  std::vector<TRgb> Reproductions;  // after the current mapping
};
TPatchGridColors PatchGridColors(const TColorEngine& engine, int hueDegrees, int n);

void DrawPatchGrid(QPainter& painter, QSize size, const std::vector<TRgb>& colors);

// The anchor under a point of a strip of twelve cells.
int AnchorAtX(int x, int width);

// The anchors' own colours with the selected one framed, or (`mapped`) their reproductions.
void DrawAnchorStrip(QPainter& painter, QSize size, const TColorEngine& engine, int selected,
                     bool mapped);

// The anchor's colour under every hue shift from -1 at the left to 1 at the right, with the
// middle marked. The anchor's own hue shift is left as it was.
void DrawHueShiftSweep(QPainter& painter, QSize size, TColorEngine& engine, int anchor);

// Where the "Hue +/-" position (-100..100) lies under a sweep `sweepWidth` wide, with its text.
void DrawHueShiftMarker(QPainter& painter, QSize size, int sweepWidth, int position,
                        QColor background);

// Lightness over chroma at the current colour's hue (right) and the opposite one (left): both
// gamuts, the colour and where the mapping takes it. `colorize` tints the gamuts' insides at
// `selectedHueDegrees`.
struct TSlicePlotColors {
  TRgb Current;       // the picked colour
  TRgb Reproduction;  // how it prints
};
QImage RenderHueSlicePlot(const TColorEngine& engine, QSize size, TSlicePlotColors colors,
                          int selectedHueDegrees, bool colorize);

// The hue of the slice plot's right half, for its caption: degrees, 0..360.
double SlicePlotHueDegrees(const TColorEngine& engine, TRgb current);

}  // namespace pomvex
