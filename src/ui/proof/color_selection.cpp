#include "ui/proof/color_selection.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/angles.h"
#include "base/counted_string.h"
#include "base/rounding.h"
#include "base/text.h"

namespace pomvex {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

QString Number(double value, int decimals) { return QLocale().toString(value, 'f', decimals); }

QString NameOf(const TGmaHue& anchor) { return DisplayText(TextOf(anchor.Name)); }

}  // namespace

int WholeDegrees(double hue) { return (Round(Degrees(hue)) + 360) % 360; }

int NearestAnchor(const TGamutMapping& gma, double hue) {
  int nearest = 0;
  for (int i = 1; i < kHueAnchors; ++i) {
    if (std::abs(hue - gma.Hues[i].Hue) < std::abs(hue - gma.Hues[nearest].Hue)) nearest = i;
  }
  return nearest;
}

TColorSelection SelectColor(const TColorEngine& engine, TRgb color) {
  const TJab jab = RgbToJab(engine.Spaces, color);
  const TJab mapped = ApplyGma(engine.Transform, jab);
  TColorSelection selection;
  selection.Color = color;
  selection.Hue = JabToPolar(jab).Hue;
  selection.HueDegrees = WholeDegrees(selection.Hue);
  if (selection.Hue < 0) selection.Hue += kTwoPi;
  selection.Anchor = NearestAnchor(engine.Transform.CurrentGma, selection.Hue);
  selection.Reproduction = JabToRgb(engine.Spaces, mapped);
  selection.PrintedLab = JabToLab(engine.Spaces, mapped);
  return selection;
}

TLab PrintedLab(const TColorEngine& engine, TRgb color) {
  return JabToLab(engine.Spaces, ApplyGma(engine.Transform, RgbToJab(engine.Spaces, color)));
}

QString SelectionStatusText(const TColorSelection& selection, const TGamutMapping& gma) {
  const TLab& lab = selection.PrintedLab;
  // The sign after the hue is a diaeresis: the line has shown it for a degree sign from the first.
  return QString("RGB %1,%2,%3  Hue: %4\u00A8 (%5)  L*a*b* %6,%7,%8")
      .arg(selection.Color.R)
      .arg(selection.Color.G)
      .arg(selection.Color.B)
      .arg(Number(selection.Hue, 2), NameOf(gma.Hues[selection.Anchor]), Number(lab.L, 1),
           Number(lab.A, 1), Number(lab.B, 1));
}

QString AnchorHint(const TGmaHue& anchor) { return ("Current Hue: " + NameOf(anchor)).left(33); }

QString HueStripHint(const TGmaHue& anchor) {
  return QString("Hue: %1 (%2 Deg)")
      .arg(NameOf(anchor))
      .arg(Round(Degrees(anchor.Hue) + 360) % 360);
}

QString IntentStatusText(int32_t intent) {
  const bool named = intent >= 0 && intent < static_cast<int32_t>(IntentNames.size());
  const QString name =
      named ? QString::fromLatin1(IntentNames[intent].data(), IntentNames[intent].size())
            : QString("(unknown)");
  return QString("Intent: %1 %2").arg(intent).arg(name);
}

QString PercentLabel(int position) { return QString("%1 %").arg(position); }

QString GammaLabel(int position) {
  return PercentLabel(position == 0 ? 100 : 3 * position / 2 + 25);
}

QString ShiftLabel(int position) { return Number(position * 0.01, 2); }

int SliderPosition(double value) { return Round(100 * value); }

TNudge Nudge(int position, int step) {
  const int moved = std::clamp(position + step, 0, 100);
  return {moved, moved == 0 || moved == 100};
}

}  // namespace pomvex
