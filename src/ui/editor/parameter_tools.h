// The per-hue parameters of a gamut mapping: the tools that set them from the printer's boundary or
// from its polynomial model, and the arithmetic of the parameter plot.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "color/color_spaces.h"
#include "color/gamut_boundary.h"
#include "color/gamut_mapping.h"

namespace pomvex {

// The printer modelled by cubic polynomials: one table of 64 coefficients per entry for each of L,
// a and b. No profile fills it, so it is normally empty.
struct TPolyModel {
  std::array<std::vector<std::array<double, 64>>, 3> Tables;
};

// J, a and b of the model's entry `index` at (x, y, z); all 0 when the first table lacks the entry.
TJab EvalPolyModel(const TColorSpaces& spaces, const TPolyModel& model, int index, double x,
                   double y, double z);

// The point of the elevation rows 0..20 with the largest chroma at a hue. The search starts from
// chroma 0 at J 50, and only a strictly larger chroma replaces the best.
TLightnessChroma CuspAtHue(const TGamutBoundary& boundary, double hue);

// "H": the hue shift of every odd anchor towards the printer's chroma peak near its hue.
void ShiftHuesToChromaPeaks(TGamutMapping& gma, const TGamutBoundary& printer);
// "LT": the target of every anchor at the lightness of the cusp.
void SetTargetsAtCusp(TGamutMapping& gma, const TGamutBoundary& printer);
// "LS": the spread of every anchor from the amount `amount` of the cusp's chroma.
void SetSpreadsFromCuspChroma(TGamutMapping& gma, const TGamutBoundary& printer, double amount);
// "?": the focal range from `offset` above the printer's black up to `amount` of the way from
// there to the cusp's lightness.
void SetFocalRangesFromCusp(TGamutMapping& gma, const TGamutBoundary& printer, double printerBlackJ,
                            double amount, double offset);
// "Hue": the hue shifts that turn the anchors to the model's primaries and secondaries, `amount`
// of the way. An amount of 0 changes nothing.
void SetHueShiftsFromModel(TGamutMapping& gma, const TColorSpaces& spaces, const TPolyModel& model,
                           double amount);
// "CLR"
void ClearParameter(TGamutMapping& gma, THueParam param);

// What an input box gave: a cancelled box answers its proposal. Nothing when it is no number.
std::optional<double> AnsweredNumber(const std::optional<std::string>& answer,
                                     const std::string& proposal);

// Asks for a tool's amount with an input box of `title` and `prompt` that proposes `proposal`;
// nothing when the box is cancelled.
using TAskText = std::function<std::optional<std::string>(
    const std::string& title, const std::string& prompt, const std::string& proposal)>;

// "LS" and "?" with the amounts that they ask for. An answer that is no number ends the tool
// without any change.
void AskSpreadsFromCusp(TGamutMapping& gma, const TGamuts& gamuts, const TAskText& ask);
void AskFocalRangesFromCusp(TGamutMapping& gma, const TGamuts& gamuts, const TAskText& ask);

// The message for an answer that is no whole number.
std::string NotAnIntegerText(const std::string& answer);

// The height in the parameter plot of a value, 75 - Round(75 v). A value far beyond -1..1 stays
// well outside the plot, on its own side; what is no number sits on the middle line.
int PlotHeightOf(double value);

// The parameter plot, 360 x 150: x is the hue in degrees, y 0 is the value 1 and y 150 the value
// -1.
inline constexpr int kParameterPlotWidth = 360;
inline constexpr int kParameterPlotHeight = 150;

// The anchor under the pointer: the last, by index, within 5 pixels each way; -1 for none.
int AnchorAt(const TGamutMapping& gma, THueParam param, int x, int y);
// The value at a height of the pointer, clamped to -1..1.
double PlotValueAt(int y);
// A drag step to height `y`: the anchor's value, or with `allAnchors` every anchor's. Answers the
// value.
double DragAnchor(TGamutMapping& gma, THueParam param, int anchor, int y, bool allAnchors);
// Where the hue bar goes while an anchor is dragged, 0..359.
int AnchorHueDegrees(const TGamutMapping& gma, int anchor);

}  // namespace pomvex
