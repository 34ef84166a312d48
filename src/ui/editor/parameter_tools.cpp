/*
 * Computes and edits the per-hue parameters of a gamut mapping record, and converts between
 * parameter values and rows of the plot. The setters take a cusp, a chroma peak or a model's hue
 * for an anchor, scale it to the record's units and write it in place. The Ask functions get their
 * amounts as text, parse them and call a setter only when the numbers can be read. No state is
 * kept between calls; the caller owns the record.
 */
#include "ui/editor/parameter_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/angles.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "color/boundary_queries.h"
#include "color/cubic_polynomial.h"

namespace pomvex {
namespace {

// The model's entry that stands for the printer.
constexpr int kPrinterModel = 14;

// A hue shift of 1 turns the hue by this much.
constexpr double kShiftUnit = Radians(50);

// The largest chroma over the boundary's segments at this hue, and 0 if none is above that.
double LargestChroma(const TGamutBoundary& boundary, double hue) {
  double chroma = 0;
  for (int e = 0; e < kSegments; ++e) {
    chroma = std::max(chroma, BoundaryPointAtHue(boundary, e, hue).Chroma());
  }
  return chroma;
}

}  // namespace

TJab EvalPolyModel(const TColorSpaces& spaces, const TPolyModel& model, int index, double x,
                   double y, double z) {
  const auto has = [&](const auto& table) {
    // cmp_less compares the signed index with the unsigned size without converting either.
    return index >= 0 && std::cmp_less(index, table.size());
  };
  // The index must exist in each channel's table; otherwise the result is a default TJab and
  // nothing is evaluated.
  if (!std::ranges::all_of(model.Tables, has)) return {};
  const auto at = [&](int channel) { return EvalCubicPoly(model.Tables[channel][index], x, y, z); };
  return LabToJab(spaces, {at(0), at(1), at(2)});
}

TLightnessChroma CuspAtHue(const TGamutBoundary& boundary, double hue) {
  // Stays the answer when no segment has any chroma; its lightness of 50 becomes a target of 0. On
  // equal chroma the first segment wins.
  TLightnessChroma cusp = {50, 0};
  for (int e = 0; e < kSegments; ++e) {
    const TJab point = BoundaryPointAtHue(boundary, e, hue);
    if (point.Chroma() > cusp.C) cusp = {point.J, point.Chroma()};
  }
  return cusp;
}

// Moves odd anchors only, and the even ones between them keep their shifts. Each looks from its
// lower neighbour to its upper one in whole degrees; the last anchor has a full turn as its upper
// end.
void ShiftHuesToChromaPeaks(TGamutMapping& gma, const TGamutBoundary& printer) {
  for (int k = 1; k < kHueAnchors; k += 2) {
    const double hue = gma.Hues[k].Hue;
    const int first = Round(Degrees(gma.Hues[k - 1].Hue - hue));
    const int last = Round(Degrees((k + 1 < kHueAnchors ? gma.Hues[k + 1].Hue : 2 * kPi) - hue));
    double best = 0;
    int bestOffset = 0;
    for (int d = first; d <= last; ++d) {
      const double chroma = MaxChromaAtHue(printer, hue + Radians(d));
      if (chroma > best) {
        best = chroma;
        bestOffset = d;
      }
    }
    // A peak 10 degrees above the anchor gives 0.2. Equal peaks go to the lowest offset, and no
    // chroma at all gives 0.
    gma.Hues[k].Params[kHueShift] = bestOffset / 50.0;
  }
}

void SetTargetsAtCusp(TGamutMapping& gma, const TGamutBoundary& printer) {
  for (TGmaHue& anchor : gma.Hues) {
    // Maps lightness 0..100 to -1..1: a cusp at 70 gives 0.4.
    anchor.Params[kTarget] = (CuspAtHue(printer, anchor.Hue).J - 50) / 50;
  }
}

void SetSpreadsFromCuspChroma(TGamutMapping& gma, const TGamutBoundary& printer, double amount) {
  for (TGmaHue& anchor : gma.Hues) {
    // With an amount of 0.66 and a chroma of 100 this is (66 - 50) / 50 = 0.32.
    anchor.Params[kTargetSpread] = (amount * LargestChroma(printer, anchor.Hue) - 50) / 50;
  }
}

void SetFocalRangesFromCusp(TGamutMapping& gma, const TGamutBoundary& printer, double printerBlackJ,
                            double amount, double offset) {
  for (TGmaHue& anchor : gma.Hues) {
    // With black at 10, cusp at 60, amount 0.8 and offset 8, the range runs from 18 to 50: target
    // -0.32, spread 0.32.
    const double cuspJ = CuspAtHue(printer, anchor.Hue).J;
    double high = printerBlackJ + (cuspJ - printerBlackJ) * amount;
    const double low = printerBlackJ + offset;
    // A cusp close to black could put the upper end below the lower one; the range then shrinks to
    // a point with spread 0.
    if (high < low) high = low;
    anchor.Params[kTarget] = ((low + high) / 2 - 50) / 50;
    anchor.Params[kTargetSpread] = (high - low) * 0.01;
  }
}

void SetHueShiftsFromModel(TGamutMapping& gma, const TColorSpaces& spaces, const TPolyModel& model,
                           double amount) {
  // An amount of 0 leaves the existing shifts alone rather than clearing them.
  if (amount == 0) return;
  struct TCorner {
    double X, Y, Z;
    int Anchor;
  };
  // The primaries and secondaries, with the anchors named after them.
  constexpr TCorner kCorners[] = {{1, 0, 0, 7}, {0, 1, 0, 11}, {0, 0, 1, 3},
                                  {0, 1, 1, 1}, {1, 0, 1, 5},  {1, 1, 0, 9}};
  const auto shift = [&](int anchor) -> double& { return gma.Hues[anchor].Params[kHueShift]; };
  for (int k = 0; k < kHueAnchors; ++k) shift(k) = 0;
  for (const TCorner& corner : kCorners) {
    double hue =
        JabToPolar(EvalPolyModel(spaces, model, kPrinterModel, corner.X, corner.Y, corner.Z)).Hue;
    // Brings a negative hue into the range 0 to a full turn before it is compared with the
    // anchor's.
    if (hue < 0) hue += 2 * kPi;
    // A corner 10 degrees above its anchor gives 0.2 at amount 1.
    shift(corner.Anchor) = (hue - gma.Hues[corner.Anchor].Hue) * amount / kShiftUnit;
  }
  // Even anchors take the mean of their odd neighbours, so the corners must be done first. Anchor
  // 0 is apart because its lower neighbour is the last anchor.
  for (int k = 2; k < kHueAnchors; k += 2) shift(k) = (shift(k - 1) + shift(k + 1)) / 2;
  shift(0) = (shift(kHueAnchors - 1) + shift(1)) / 2;
  for (int k = 0; k < kHueAnchors; ++k) {
    // A shift of 50 degrees or more is dropped to 0, not cut to the limit. The means above were
    // taken before this test.
    if (std::abs(shift(k)) >= 1) shift(k) = 0;
  }
}

void ClearParameter(TGamutMapping& gma, THueParam param) {
  for (TGmaHue& anchor : gma.Hues) anchor.Params[param] = 0;
}

std::optional<double> AnsweredNumber(const std::optional<std::string>& answer,
                                     const std::string& proposal) {
  // No answer counts as the proposal, whereas an empty text is an answer and is parsed as such.
  return ParseNumber(answer.value_or(proposal));
}

void AskSpreadsFromCusp(TGamutMapping& gma, const TGamuts& gamuts, const TAskText& ask) {
  const std::string proposal = "0.66";
  const auto amount = AnsweredNumber(
      ask("Set KPOINT", "Enter the amount of CUSP Chroma 0-1.0", proposal), proposal);
  if (amount) SetSpreadsFromCuspChroma(gma, gamuts.PrinterGamut, *amount);
}

void AskFocalRangesFromCusp(TGamutMapping& gma, const TGamuts& gamuts, const TAskText& ask) {
  const std::string amountProposal = "0.80", offsetProposal = "8";
  const auto amount = AnsweredNumber(
      ask("Set KPOINT", "Enter the amount 0..1.0 % of Cusp L*", amountProposal), amountProposal);
  // Both numbers are needed before anything is written; if the first can't be read, the second
  // question is not asked.
  if (!amount) return;
  const auto offset = AnsweredNumber(
      ask("Set KPOINT", "Enter the amount 0..100 +above BP L*", offsetProposal), offsetProposal);
  if (!offset) return;
  SetFocalRangesFromCusp(gma, gamuts.PrinterGamut, gamuts.PrinterBlackJ, *amount, *offset);
}

std::string NotAnIntegerText(const std::string& answer) {
  return "'" + answer + "' is not a valid integer value";
}

int PlotHeightOf(double value) {
  // Ten thousand pixels beyond the plot, a line to the point runs as steeply as one to infinity.
  constexpr double kFar = 10000;
  // Value 0 lies on the middle row, 1 on row 0, and negative values below the middle.
  const int middle = kParameterPlotHeight / 2;
  // Clamping does not remove a NaN, which has no meaningful rounding to a whole number.
  if (std::isnan(value)) return middle;
  return middle - Round(std::clamp(middle * value, -kFar, kFar));
}

int AnchorAt(const TGamutMapping& gma, THueParam param, int x, int y) {
  int found = -1;
  for (int i = 0; i < kHueAnchors; ++i) {
    const TGmaHue& anchor = gma.Hues[i];
    // In 64 bits: a value read from a profile may be far beyond the plot.
    if (std::abs(int64_t{Round(Degrees(anchor.Hue))} - x) < 6 &&
        std::abs(int64_t{Round(75 - 75 * anchor.Params[param])} - y) < 6) {
      // The search goes on after a hit, so where anchors overlap the one with the highest index is
      // taken.
      found = i;
    }
  }
  return found;
}

// The reverse of 75 - 75 * value: row 30 gives 0.6. A pointer beyond the plot's top or bottom
// counts as at its edge.
double PlotValueAt(int y) { return (75 - std::clamp(y, 0, kParameterPlotHeight)) / 75.0; }

// The anchor index is not checked and must be valid unless all anchors are set, when it is
// ignored. The value is returned for display.
double DragAnchor(TGamutMapping& gma, THueParam param, int anchor, int y, bool allAnchors) {
  const double value = PlotValueAt(y);
  if (allAnchors) {
    for (TGmaHue& each : gma.Hues) each.Params[param] = value;
  } else {
    gma.Hues[anchor].Params[param] = value;
  }
  return value;
}

int AnchorHueDegrees(const TGamutMapping& gma, int anchor) {
  // Wraps to 0..359 for hues from -360 up: -30 becomes 330, and 360 becomes 0.
  return (Round(Degrees(gma.Hues[anchor].Hue)) + 360) % 360;
}

}  // namespace pomvex
