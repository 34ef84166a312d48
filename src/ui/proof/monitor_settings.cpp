#include "ui/proof/monitor_settings.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/rounding.h"

namespace pomvex {
namespace {

using T = TMonitorModel;
constexpr double T::*kFields[] = {&T::RX, &T::RY, &T::RZ, &T::RG, &T::GX, &T::GY, &T::GZ,
                                  &T::GG, &T::BX, &T::BY, &T::BZ, &T::BG, &T::WX, &T::WY,
                                  &T::WZ, &T::FX, &T::FY, &T::FZ, &T::FB, &T::FR};
static_assert(std::size(kFields) == std::tuple_size_v<TModelTexts>);

constexpr int kGammaTestRest = 128;

std::string DescOf(const TIniFile& file, int section) {
  return file.ReadString(MonitorSectionName(section), "DESC");
}

}  // namespace

double StrToFloatOrZero(std::string_view text) { return ParseNumber(text).value_or(0); }

std::string ModelNumberText(double value, char decimalPoint) {
  std::string text = FixedText(value, 5);
  std::ranges::replace(text, '.', decimalPoint);
  return text;
}

int32_t PaletteLevelOf(std::string_view text) {
  return std::clamp(Round(StrToFloatOrZero(text)), 500, 2000);
}

int FieldBrightnessPosition(double fieldBrightness) {
  if (!(fieldBrightness > 0)) return 1;
  return std::max(1, Round(std::min(99.0, 10 * std::log(fieldBrightness))));
}

double FieldBrightnessAt(int position) { return std::exp(position / 10.0); }

int FlareRatioPosition(double flareRatio) {
  const int position = Round(1000 * flareRatio);
  return std::isfinite(flareRatio) && position >= 0 && position <= 50 ? position : 0;
}

int GammaTestPosition(double gamma) {
  if (!(gamma > 0)) return kGammaTestRest;
  const double halfLight = Limit(std::pow(0.5, 1 / gamma), 0, 1);
  return std::clamp(Round(255 * halfLight), 1, 254);
}

double GammaAt(int position) { return std::log(0.5) / std::log(position / 255.0); }

TModelTexts ModelTexts(const TMonitorModel& model) {
  TModelTexts texts;
  std::ranges::transform(kFields, texts.begin(),
                         [&](double T::*field) { return ModelNumberText(model.*field); });
  return texts;
}

void ReadModelTexts(TMonitorModel& model, const TModelTexts& texts, std::string_view paletteText) {
  for (size_t i = 0; i < texts.size(); ++i) model.*kFields[i] = StrToFloatOrZero(texts[i]);
  model.PALETTELEVEL = PaletteLevelOf(paletteText);
}

std::vector<TMonitorEntry> ReadMonitorList(const TIniFile& file) {
  std::vector<TMonitorEntry> list;
  for (int section = 0; section <= kLastListedMonitor; ++section) {
    std::string desc = DescOf(file, section);
    if (!desc.empty()) list.push_back({std::move(desc), section});
  }
  return list;
}

int FreeMonitorSection(const TIniFile& file, const std::vector<TMonitorEntry>& list) {
  int section = list.empty() ? 0 : 1;
  while (!DescOf(file, section).empty()) ++section;
  return section;
}

std::string AddProposal(const std::vector<TMonitorEntry>& list, int selected) {
  if (selected > 0 && selected < std::ssize(list)) return list[selected].Desc;
  return "Untitled" + std::to_string(list.size() + 1);
}

std::optional<TAddTarget> ChooseAddTarget(const std::vector<TMonitorEntry>& list, int selected,
                                          std::string_view answer, const TIniFile& file) {
  if (answer.empty()) return std::nullopt;
  if (selected > 0 && selected < std::ssize(list) && list[selected].Desc == answer)
    return TAddTarget{list[selected].Section, false};
  return TAddTarget{FreeMonitorSection(file, list), true};
}

}  // namespace pomvex
