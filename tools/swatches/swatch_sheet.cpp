/*
 * Lays out the sheet as a list of ink amounts and blanks, then turns each place into a line of
 * text with the modelled colour. Ramps come first, then combinations of the first four inks, then
 * of all six. Combinations pass through the ink limit before they are stored, so the amounts
 * written are the ones the model is asked about.
 */
#include "swatch_sheet.h"

#include <cstdio>

#include "color/color_spaces.h"

namespace pomvex::swatches {
namespace {

constexpr int kRampSteps = 17;
constexpr int kLeadingSpacers = 18;  // after the ramps
constexpr int kMiddleSpacers = 9;    // before the combinations of all six inks

// 00, 0F, 1F .. EF, FF.
int RampLevel(int step) { return step == kRampSteps - 1 ? 255 : step * 16 - (step > 0); }

// Inks that are not listed stay at 0, and the listed ones share one level. Two inks reach at most
// 510, below the limit, so ramps need no reduction.
void AddRamp(std::vector<TSwatch>& sheet, std::initializer_list<int> inks) {
  for (int step = 0; step < kRampSteps; ++step) {
    TSwatch swatch;
    for (int ink : inks) swatch.Inks[ink] = RampLevel(step);
    sheet.push_back(swatch);
  }
  sheet.push_back({.Spacer = true});
}

void AddSpacers(std::vector<TSwatch>& sheet, int count) {
  sheet.insert(sheet.end(), count, TSwatch{.Spacer = true});
}

// Every combination of the first `inkCount` inks at these levels, the first ink changing fastest.
void AddCombinations(std::vector<TSwatch>& sheet, int inkCount, std::initializer_list<int> levels) {
  // Three levels of four inks give 81 swatches, two levels of six give 64.
  int count = 1;
  for (int ink = 0; ink < inkCount; ++ink) count *= static_cast<int>(levels.size());
  for (int number = 0; number < count; ++number) {
    TSwatch swatch;
    // Reads `number` as digits in base levels.size(), lowest digit first. With levels 00, 60, FF,
    // number 5 has the digits 2, 1, 0, 0: black FF, cyan 60, the rest 00.
    for (int ink = 0, rest = number; ink < inkCount;
         ++ink, rest /= static_cast<int>(levels.size())) {
      swatch.Inks[ink] = levels.begin()[rest % levels.size()];
    }
    swatch.Inks = LimitInk(swatch.Inks);
    sheet.push_back(swatch);
  }
}

// 0x00BBGGRR, as the screen shows the colour.
int DisplayColor(const TColorTriple& xyz) {
  // Static, so that the colour spaces are set up once and not for every swatch.
  static const TColorSpaces kSpaces;
  const TDisplayColor rgb = XyzToRgb(kSpaces, {xyz[0] / 100, xyz[1] / 100, xyz[2] / 100});
  return rgb.R | rgb.G << 8 | rgb.B << 16;
}

}  // namespace

// With all six inks at 255 the room is 765 - 255 = 510 and the total 1275, so each colour ink
// becomes 255 * 510 / 1275 = 102. Division rounds down, so the sum cannot pass the limit. For
// amounts within 0..255 the room is at least 510, so a total of 0 returns early and is never
// divided by.
TInkBytes LimitInk(TInkBytes inks) {
  const int room = kInkLimit - inks[kBlack];
  int total = 0;
  for (int ink = kCyan; ink < kInks; ++ink) total += inks[ink];
  if (total <= room) return inks;
  for (int ink = kCyan; ink < kInks; ++ink) inks[ink] = inks[ink] * room / total;
  return inks;
}

std::vector<TSwatch> SheetLayout() {
  std::vector<TSwatch> sheet;
  for (int ink = 0; ink < kInks; ++ink) AddRamp(sheet, {ink});
  AddRamp(sheet, {kCyan, kMagenta});
  AddRamp(sheet, {kCyan, kYellow});
  AddRamp(sheet, {kMagenta, kYellow});
  AddSpacers(sheet, kLeadingSpacers);
  AddCombinations(sheet, 4, {0x00, 0x60, 0xFF});
  AddSpacers(sheet, kMiddleSpacers);
  AddCombinations(sheet, kInks, {0x00, 0xFF});
  return sheet;
}

std::string SwatchLine(const TSwatch& swatch) {
  // Orange and green are 0 here, so make_profile keeps the blanks in a four-ink list too.
  if (swatch.Spacer) return "0,0,0,0,0,0, S,100.00,100.00,100.00,FFFFFF";
  const TInkBytes& k = swatch.Inks;
  const TColorTriple xyz = ModelledXyz(k);
  char line[80];
  std::snprintf(line, sizeof line, "%02X,%02X,%02X,%02X,%02X,%02X, C,%.2f,%.2f,%.2f,%06X", k[0],
                k[1], k[2], k[3], k[4], k[5], xyz[0], xyz[1], xyz[2], DisplayColor(xyz));
  return line;
}

std::string SwatchListText() {
  std::string text;
  for (const TSwatch& swatch : SheetLayout()) text += SwatchLine(swatch) + '\n';
  return text;
}

}  // namespace pomvex::swatches
