#include "color/monitor_model.h"

#include <utility>

namespace pomvex {
namespace {

constexpr size_t kDescCapacity = 20;

using T = TMonitorModel;
constexpr std::pair<std::string_view, double T::*> kNumbers[] = {
    {"RX", &T::RX}, {"RY", &T::RY}, {"RZ", &T::RZ}, {"RG", &T::RG}, {"GX", &T::GX},
    {"GY", &T::GY}, {"GZ", &T::GZ}, {"GG", &T::GG}, {"BX", &T::BX}, {"BY", &T::BY},
    {"BZ", &T::BZ}, {"BG", &T::BG}, {"WX", &T::WX}, {"WY", &T::WY}, {"WZ", &T::WZ},
    {"FX", &T::FX}, {"FY", &T::FY}, {"FZ", &T::FZ}, {"FB", &T::FB}, {"FR", &T::FR},
};

}  // namespace

std::string MonitorSectionName(int number) { return "MON_" + std::to_string(number); }

void ReadMonitorSection(const TIniFile& file, std::string_view section, TMonitorModel& model) {
  model.DESC = file.ReadString(section, "DESC", model.DESC).substr(0, kDescCapacity);
  for (const auto& [key, field] : kNumbers)
    model.*field = file.ReadFloat(section, key, model.*field);
  model.PALETTELEVEL = file.ReadInteger(section, "PALETTELEVEL", model.PALETTELEVEL);
}

void WriteMonitorSection(TIniFile& file, std::string_view section, const TMonitorModel& model) {
  file.WriteString(section, "DESC", model.DESC.substr(0, kDescCapacity));
  for (const auto& [key, field] : kNumbers) file.WriteFloat(section, key, model.*field);
  file.WriteInteger(section, "PALETTELEVEL", model.PALETTELEVEL);
}

}  // namespace pomvex
