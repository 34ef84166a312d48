/*
 * Builds a gamut mapping record from a table of presets and writes a record out as section text.
 * BuildPresetRecord changes the record in place and in layers: the defaults, then the tools, then
 * the preset's own method, bar values and hue shifts, so that a later layer wins over an earlier
 * one. GmaClipboardText only reads the record and sends its number arrays through NumberList,
 * which formats them with ClipboardNumber.
 */
#include "ui/editor/gma_presets.h"

#include <algorithm>
#include <span>

#include "base/counted_string.h"
#include "base/number_text.h"

namespace pomvex {
namespace {

constexpr int kDecimals = 4;
constexpr int kPrecision = 8;  // significant digits

// Four decimals, but rounded to eight significant digits first: 12345.67891 is "12345.6790".
std::string ClipboardNumber(double value) {
  std::string number = FixedText(value, kDecimals);
  const size_t point = number.find('.');
  // Counting digits needs a plain whole part, so text without a point or with an exponent goes
  // back as it is.
  if (point == std::string::npos || number.find('E') != std::string::npos) return number;
  const int digits = static_cast<int>(point) - (number.starts_with('-') ? 1 : 0);
  // 123456.789 has six whole digits, which leaves two decimals: 123456.79, then padded to
  // 123456.7900.
  if (digits + kDecimals <= kPrecision) return number;
  // Rounding further can only carry into the whole part when the decimals all become nought.
  number = FixedText(value, std::max(0, kPrecision - digits));
  // With eight or more whole digits no decimals are asked for, and the padding below counts from a
  // point.
  if (number.find('.') == std::string::npos) number += '.';
  number.append(kDecimals - (number.size() - number.find('.') - 1), '0');
  return number;
}

// Each number and a comma after it, and a 0 to end the list.
std::string NumberList(std::span<const double> values, char decimalPoint) {
  std::string line;
  for (const double value : values) {
    std::string number = ClipboardNumber(value);
    std::ranges::replace(number, '.', decimalPoint);
    line.append(number).append(",");
  }
  line.append("0");
  return line;
}

}  // namespace

const std::vector<TEditorPreset>& GmaPresets() {
  using enum TPresetTool;
  static const std::vector<TEditorPreset> presets = {
      {"Ac", "Acurate", 1, 1, true, {FocalRangeFromCusp}, 0, 37, 45, 45, {}, {}},
      {"St", "Saturation", 2, 2, true, {TargetAtCusp, SpreadFromCusp}, 1, 37, 45, {}, 0.4, -0.45},
      {"Ph", "Photo", 3, 3, true, {FocalRangeFromCusp}, 0, 37, 45, 45, 0.37, -0.44},
      {"Df", "Default", 0, 0, false, {}, {}, {}, {}, {}, {}, {}},
  };
  return presets;
}

bool BuildPresetRecord(TGamutMapping& gma, const TEditorPreset& preset, const TGamuts& gamuts,
                       const TAskText& ask, const std::function<bool()>& defaultsSet) {
  if (preset.StartsFromDefaults) {
    InitGmaSettings(gma);
    // A false answer leaves the defaults in the record; nothing is rolled back.
    if (!defaultsSet()) return false;
  }
  // A tool whose answer can't be read as a number changes nothing and does not report it, so the
  // build goes on.
  for (const TPresetTool tool : preset.Tools) {
    switch (tool) {
      case TPresetTool::FocalRangeFromCusp:
        AskFocalRangesFromCusp(gma, gamuts, ask);
        break;
      case TPresetTool::TargetAtCusp:
        SetTargetsAtCusp(gma, gamuts.PrinterGamut);
        break;
      case TPresetTool::SpreadFromCusp:
        AskSpreadsFromCusp(gma, gamuts, ask);
        break;
    }
  }
  // The tests ask whether a value is present, so method 0 is written too; an absent value leaves
  // what the record holds.
  if (preset.Method) gma.Method = *preset.Method;
  // The defaults leave the bars elsewhere, so a bar moved to its position writes it.
  if (preset.GammaBar) gma.Gma[kGamma] = *preset.GammaBar * 0.01;
  if (preset.ContrastBar) gma.Gma[kContrast] = *preset.ContrastBar * 0.01;
  if (preset.SaturationBar) gma.Gma[kSaturation] = *preset.SaturationBar * 0.01;
  // A shift of 1 stands for 50 degrees, so 0.4 is a turn of 20 degrees.
  if (preset.CyanShift) gma.Hues[7].Params[kHueShift] = *preset.CyanShift;
  if (preset.BlueShift) gma.Hues[9].Params[kHueShift] = *preset.BlueShift;
  return true;
}

std::string GmaClipboardText(const TGamutMapping& gma, char decimalPoint) {
  std::string text;
  // The parts may view temporaries such as the result of to_string; these last until the calling
  // statement ends, and their text is copied before that.
  const auto line = [&text](std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) text.append(part);
    text.append("\r\n");
  };
  line({"[", GmaSectionName(0), "]"});
  line({"DESC=", TextOf(gma.Desc)});
  line({"RI#=", std::to_string(gma.Intent)});
  line({"GMA=", NumberList(gma.Gma, decimalPoint)});
  for (int n = 0; n < kHueAnchors; ++n) {
    line({"H#", std::to_string(n), "=", NumberList(gma.Hues[n].Params, decimalPoint)});
  }
  return text;
}

}  // namespace pomvex
