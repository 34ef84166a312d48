/*
 * Fills a gamut-mapping record with defaults, loads it from an INI section and writes it back.
 * Loading lays what the section holds over the defaults, so a sparse section still gives a
 * complete record. Choosing by intent scans the numbered sections, then loads one in the same way.
 * The anchors' names, hues and colours come from the table here; a section carries only their
 * parameters.
 */
#include "color/gamut_mapping.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "base/angles.h"
#include "base/counted_string.h"
#include "base/number_text.h"
#include "base/text.h"

namespace pomvex {
namespace {

struct TAnchor {
  std::string_view Name;
  double HueDegrees;
  int32_t Color;
};

// Must ascend by hue, since LocateHue takes neighbouring anchors as the ends of an interval. Red
// is the lowest byte of a colour: 0x0080FF is red 255, green 128, blue 0.
constexpr TAnchor kAnchors[kHueAnchors] = {
    {"Maroon", 6.97, 0x8000FF},   {"Red", 27.1, 0x0000FF},      {"Orange", 47.78, 0x0080FF},
    {"Yellow", 102.64, 0x00FFFF}, {"Lime", 136.7, 0x00FF80},    {"Green", 147.19, 0x00FF00},
    {"Jade", 160.76, 0x80FF00},   {"Cyan", 197.87, 0xFFFF00},   {"Aqua", 244.56, 0xFF8000},
    {"Blue", 263.37, 0xFF0000},   {"Purple", 295.47, 0xFF0080}, {"Magenta", 336.81, 0xFF00FF},
};

std::string AnchorKey(int anchor) { return "H#" + std::to_string(anchor); }

// What is not finite is written as 0, since it would keep the profile from loading again.
std::string ListText(std::span<const double> values) {
  std::string text;
  for (const double value : values) text += FixedText(std::isfinite(value) ? value : 0, 4) + ',';
  // The closing 0 is one item more than there are values; the readers here stop at their array's
  // size and ignore it.
  return text + '0';
}

void ReadControls(std::span<double> controls, const TIniFile& file, std::string_view section) {
  const std::vector<std::string> items = SplitList(file.ReadString(section, "GMA"));
  // A list that is too short is dropped whole, and the defaults stay.
  if (items.size() < controls.size()) return;
  for (size_t i = 0; i < controls.size(); ++i) {
    const std::optional<double> value = ParseNumber(items[i]);
    if (!value) {
      throw std::runtime_error("'" + items[i].substr(0, 40) + "' in the key GMA of [" +
                               std::string(section) + "] is not a number.");
    }
    controls[i] = *value;
  }
}

// More lenient than ReadControls: a short list fills the leading parameters, and an item that is
// no number becomes 0.
void ReadParams(std::span<double> params, std::string_view list) {
  const std::vector<std::string> items = SplitList(list);
  for (size_t i = 0; i < std::min(params.size(), items.size()); ++i) {
    params[i] = ParseNumber(items[i]).value_or(0);
  }
}

}  // namespace

std::string GmaSectionName(int number) { return "GMA_" + std::to_string(number); }

std::string NumberedWindowName(const std::string& description, int number) {
  // Without " [" in the text, find gives npos and substr keeps all of it.
  return description.substr(0, description.find(" [")) + " [" + std::to_string(number) + ']';
}

void InitHueTable(TGamutMapping& gma) {
  for (int i = 0; i < kHueAnchors; ++i) {
    TGmaHue& anchor = gma.Hues[i];
    anchor.Hue = Radians(kAnchors[i].HueDegrees);
    anchor.Color = kAnchors[i].Color;
    Assign(anchor.Name, kAnchors[i].Name);
    std::ranges::fill(anchor.Params, 0);
  }
}

void InitGmaSettings(TGamutMapping& gma) {
  InitHueTable(gma);
  Assign(gma.Desc, "UNTITLED");
  gma.Intent = 0;
  gma.Method = 0;
  gma.Gma[kClipping] = 0.85;
  gma.Gma[kContrast] = 0.44;
  gma.Gma[kSaturation] = 0.5;
  gma.Gma[kBrightness] = 0.5;
  gma.Gma[kGamma] = 0.38;
}

void ReadGmaSection(TGamutMapping& gma, const TIniFile& file, std::string_view section) {
  InitGmaSettings(gma);
  Assign(gma.Desc, file.ReadString(section, "DESC", TextOf(gma.Desc)));
  gma.Intent = file.ReadInteger(section, "RI#", gma.Intent);
  gma.Method = file.ReadInteger(section, "M#", gma.Method);
  // InitGmaSettings does not touch Disabled, so without this key the record's earlier value stays.
  gma.Disabled = file.ReadBool(section, "DISSABLED", gma.Disabled != 0);
  ReadControls(gma.Gma, file, section);
  for (int i = 0; i < kHueAnchors; ++i) {
    ReadParams(gma.Hues[i].Params, file.ReadString(section, AnchorKey(i)));
  }
}

void WriteGmaSection(const TGamutMapping& gma, TIniFile& file, std::string_view section) {
  file.WriteString(section, "DESC", TextOf(gma.Desc));
  file.WriteInteger(section, "RI#", gma.Intent);
  file.WriteInteger(section, "M#", gma.Method);
  file.WriteString(section, "GMA", ListText(gma.Gma));
  for (int i = 0; i < kHueAnchors; ++i) {
    file.WriteString(section, AnchorKey(i), ListText(gma.Hues[i].Params));
  }
}

void SelectGmaForIntent(TGamutMapping& gma, const TIniFile& profile, int32_t intent) {
  // A section without the key reads as -1, so a gap in the numbering does not end the search. With
  // no match n ends at 21, and GMA_0 is read.
  int n = 0;
  while (n <= kLastGmaSection && profile.ReadInteger(GmaSectionName(n), "RI#", -1) != intent) ++n;
  ReadGmaSection(gma, profile, GmaSectionName(n <= kLastGmaSection ? n : 0));
}

}  // namespace pomvex
