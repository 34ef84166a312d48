/*
 * Describes the printer to a host from the settings block, and turns the names of ink sets and
 * print modes into the numbers the block holds.
 */
#include "driver/printer.h"

#include <algorithm>
#include <span>

#include "base/counted_string.h"

namespace pomvex {

std::string_view InkSetName(int32_t inkSet) {
  return inkSet >= 0 && inkSet < std::ssize(InkSetNames) ? InkSetNames[inkSet] : "?";
}

void FillPrinterInfo(const TPrinterSettings& settings, TPrinterInfo& info) {
  const double rollWidth = settings.ModelFJ42 ? 1066 : 1320;
  info.Version = 100;
  Assign(info.Name, "Pomvex CJ Driver");
  Assign(info.LongName, "Pomvex CJ Series Driver");
  Assign(info.DriverId, kDriverId);
  Assign(info.PrinterType, kPrinterType);
  info.Code1 = 5;
  info.Code2 = 215;
  // On a roll the width follows from the model, 1066 or 1320, and the length is given as 0.
  info.MediaWidth = settings.Roll ? rollWidth : settings.MediaWidth;
  info.MediaLength = settings.Roll ? 0 : settings.MediaLength;
  info.ResolutionX = info.ResolutionY = 720;
  info.SettingsSize = sizeof settings;
}

void SelectInkSet(TPrinterSettings& settings, std::string_view name) {
  // The search covers indexes 0 to 10: "MONO" gives 10, while "RGB" at 11 is not found and falls
  // back to 2.
  const auto choices = std::span(InkSetNames).first(11);
  const auto found = std::ranges::find(choices, name);
  settings.InkSet = found == choices.end() ? 2 : static_cast<int32_t>(found - choices.begin());
}

void SelectPrintMode(TPrinterSettings& settings, std::string_view mode) {
  if (mode == "CUSTOM") return;
  settings.ResolutionX = settings.ResolutionY = 720;
  settings.Passes = mode == "DRAFT" ? 4 : 8;
  settings.DotStyle = 0;
}

}  // namespace pomvex
