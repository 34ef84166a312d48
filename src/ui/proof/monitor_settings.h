// The monitor calibration tool's arithmetic and its list of named monitors, without a window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini_file.h"
#include "color/monitor_model.h"

namespace pomvex {

// Sections above this number are written but never listed.
inline constexpr int kLastListedMonitor = 20;

// The number in the text, with a point or a comma; 0 when it is none.
double StrToFloatOrZero(std::string_view text);

// With 5 decimals; a number of more than eight digits before the point gets an exponent.
std::string ModelNumberText(double value, char decimalPoint = '.');

// The palette's colours from the text of their edit: rounded, limited to 500..2000.
int32_t PaletteLevelOf(std::string_view text);

// Field brightness slider, 1..100: ten times the logarithm; 1 for a brightness of 0 or less.
int FieldBrightnessPosition(double fieldBrightness);
// e ^ (position / 10).
double FieldBrightnessAt(int position);

// Flare slider, 0..50, in thousandths; 0 for a ratio that it cannot show.
int FlareRatioPosition(double flareRatio);

// Gamma test slider, 1..254: the level that a channel of this gamma shows at half its light. A
// gamma beyond the slider's ends stands at the nearer end; one that is not above 0 has no such
// level, and the slider rests in the middle, at 128.
int GammaTestPosition(double gamma);
// The gamma whose half-light level is `position` (1..254).
double GammaAt(int position);

// The edits' texts in the order of the model's keys: RX, RY, RZ, RG, GX ... FZ, FB, FR.
using TModelTexts = std::array<std::string, 20>;
TModelTexts ModelTexts(const TMonitorModel& model);
// Every field but DESC comes from the texts and `paletteText`.
void ReadModelTexts(TMonitorModel& model, const TModelTexts& texts, std::string_view paletteText);

// One listed monitor, with the section that holds it: a list read from a file with gaps in its
// numbering must not take an item's position for its section.
struct TMonitorEntry {
  std::string Desc;
  int Section = 0;
};

// Sections 0 to 20 with a description, in order of their numbers.
std::vector<TMonitorEntry> ReadMonitorList(const TIniFile& file);

// The section that a new entry of `list` takes: the first whose description is empty, so that no
// listed monitor, nor one beyond the listed numbers, is overwritten. Section 0 holds the model in
// force at the next start, and takes a new entry only while the list is empty.
int FreeMonitorSection(const TIniFile& file, const std::vector<TMonitorEntry>& list);

// The first item of the list stands for the model in force, whatever its section, and is never
// offered to be overwritten by a named one.
std::string AddProposal(const std::vector<TMonitorEntry>& list, int selected);

// Where "Add Current to List" stores the model named `answer`: the selected entry when it keeps
// its name and is not the first, else a free section. Nothing for an empty answer.
struct TAddTarget {
  int Section = 0;
  bool NewEntry = true;
};
std::optional<TAddTarget> ChooseAddTarget(const std::vector<TMonitorEntry>& list, int selected,
                                          std::string_view answer, const TIniFile& file);

}  // namespace pomvex
