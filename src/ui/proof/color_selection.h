// The soft proof's current colour: which hue anchor it selects, how it prints, and the texts that
// describe it.
#pragma once

#include <QString>

#include "color/color_engine.h"

namespace pomvex {

struct TColorSelection {
  TRgb Color{255, 255, 255};
  double Hue = 0;      // radians, 0..2 pi
  int HueDegrees = 0;  // 0..359
  int Anchor = 0;      // 0..11
  TRgb Reproduction;   // on the screen
  TLab PrintedLab;     // after the mapping
};

TColorSelection SelectColor(const TColorEngine& engine, TRgb color);

// How the colour prints under the current mapping.
TLab PrintedLab(const TColorEngine& engine, TRgb color);

// By the plain difference of angles: a hue just below 2 pi is far from an anchor just above 0. On a
// tie the lower anchor wins.
int NearestAnchor(const TGamutMapping& gma, double hue);

int WholeDegrees(double hue);

// The status bar's line for the colour, numbers in the locale's form.
QString SelectionStatusText(const TColorSelection& selection, const TGamutMapping& gma);
// The hint of the anchor's swatch, at most 33 characters.
QString AnchorHint(const TGmaHue& anchor);
// The hint over a cell of the hue strip.
QString HueStripHint(const TGmaHue& anchor);
// The intent in the status bar.
QString IntentStatusText(int32_t intent);

// An image slider's label; the gamma slider's runs from 100 % to 175 %.
QString PercentLabel(int position);
QString GammaLabel(int position);
// Hue +/- and Darkness, -1.00..1.00.
QString ShiftLabel(int position);

// A record value as a slider position, -100..100 or 0..100 as the slider limits it.
int SliderPosition(double value);

// The quick adjustment: the position moved by the nudge and kept within 0..100. `AtEnd` when it
// lands on 0 or 100, which the user hears.
struct TNudge {
  int Position;
  bool AtEnd;
};
TNudge Nudge(int position, int step);

}  // namespace pomvex
