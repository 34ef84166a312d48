// The editor's four preset buttons, and the mapping as section text for the clipboard.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "color/gamut_mapping.h"

namespace pomvex {

// The tools that a preset runs after the defaults, in order.
enum class TPresetTool { FocalRangeFromCusp, TargetAtCusp, SpreadFromCusp };

struct TEditorPreset {
  std::string Caption;
  std::string Desc;
  int Intent;
  int Section;              // the number of its "GMA_" section
  bool StartsFromDefaults;  // else it only relabels the record
  std::vector<TPresetTool> Tools;
  std::optional<int> Method;  // an item of the method list
  // Positions of the value bars, 0..100.
  std::optional<int> GammaBar, ContrastBar, SaturationBar;
  // Hue shifts of anchor 7 (cyan) and anchor 9 (blue).
  std::optional<double> CyanShift, BlueShift;
};

// "Ac", "St", "Ph" and "Df".
const std::vector<TEditorPreset>& GmaPresets();

// The record as the lines of section "GMA_0", each ending in CR LF. Numbers take `decimalPoint`.
std::string GmaClipboardText(const TGamutMapping& gma, char decimalPoint);

}  // namespace pomvex
