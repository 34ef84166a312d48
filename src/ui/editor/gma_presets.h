// The editor's four preset buttons, and the mapping as section text for the clipboard.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "color/gamut_boundary.h"
#include "color/gamut_mapping.h"
#include "ui/editor/parameter_tools.h"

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

// A preset's record, as a left click on its button builds it before the write: the defaults when
// it starts from them, its tools in order (which `ask` for their amounts), its method, the values
// of its bars' positions and its hue shifts. Its description, intent and section are the form's
// to show: the write takes them from there. `defaultsSet` runs as soon as the defaults are in;
// when it answers false the build ends there, and so does the answer.
bool BuildPresetRecord(TGamutMapping& gma, const TEditorPreset& preset, const TGamuts& gamuts,
                       const TAskText& ask, const std::function<bool()>& defaultsSet);

// The record as the lines of section "GMA_0", each ending in CR LF. Numbers take `decimalPoint`.
std::string GmaClipboardText(const TGamutMapping& gma, char decimalPoint);

}  // namespace pomvex
