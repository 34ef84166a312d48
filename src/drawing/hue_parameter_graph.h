// The hue shift and the darkness of the twelve hue anchors over the hue circle, and a strip of the
// hues beneath. Hues are radians.
#pragma once

#include <QPainter>

#include "color/color_spaces.h"
#include "pomvex/plugin.h"

namespace pomvex {

// x = Round(degrees · width / 360).
int HueGraphX(double hueDegrees, int width);

// y = height div 2 - Round(height · value / 2): 1 on the top edge, -1 on the bottom one.
int HueGraphY(double value, int height);

// Both parameters as curves that wrap round from 360 to 0 degrees, the anchors as lines in their
// colours, and the `selected` one (0..11) marked on both curves.
void DrawHueParameterGraph(QPainter& painter, QSize size, const TGamutMapping& gma, int selected);

// Every hue from 0 at the left to 360 at the right, a little above mid grey.
void DrawHueStrip(QPainter& painter, QSize size, const TColorSpaces& spaces);

}  // namespace pomvex
