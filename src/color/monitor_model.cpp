/*
 * Moves a monitor description between an ini file and a TMonitorModel, and tells whether its
 * numbers can be used. One table pairs the floating-point keys with their members; reading,
 * writing and the finite check all walk it, so a new number needs one entry there to take part in
 * all three. DESC and PALETTELEVEL are of other types and are handled by name. MonitorModelFault
 * stops at the first fault it meets.
 */
#include "color/monitor_model.h"

#include <cmath>
#include <utility>

#include "color/matrix.h"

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

// Primaries closer than this to one plane, measured as the volume that they span against the
// product of their lengths (1 for three at right angles), leave colours that no monitor shows.
constexpr double kLeastSpread = 1e-3;

double Determinant(const TMatrix3& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

double Length(const TColorTriple& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Determinant and product of lengths grow by the same factor when a primary is scaled, so
// brightness does not affect the ratio. The test for lengths above 0 is needed because a primary
// of all zeros makes both sides of the comparison 0, which >= would accept.
bool SpanASpace(const TMatrix3& primaries) {
  const double lengths = Length(primaries[0]) * Length(primaries[1]) * Length(primaries[2]);
  return lengths > 0 && std::abs(Determinant(primaries)) >= kLeastSpread * lengths;
}

}  // namespace

std::string MonitorSectionName(int number) { return "MON_" + std::to_string(number); }

std::string MonitorDescOf(std::string_view text) {
  if (text.size() <= kDescCapacity) return std::string(text);
  // text[end] is the first byte to be dropped. While it is a UTF-8 continuation byte, the cut
  // moves back to the start of its character: if a two-byte character sits at bytes 19 and 20, the
  // cut goes from 20 to 19 and the character is left out whole.
  size_t end = kDescCapacity;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

void ReadMonitorSection(const TIniFile& file, std::string_view section, TMonitorModel& model) {
  // The present value serves as the default, so what the caller put into the model beforehand
  // decides what a missing key yields.
  model.DESC = MonitorDescOf(file.ReadString(section, "DESC", model.DESC));
  for (const auto& [key, field] : kNumbers)
    model.*field = file.ReadFloat(section, key, model.*field);
  model.PALETTELEVEL = file.ReadInteger(section, "PALETTELEVEL", model.PALETTELEVEL);
}

void WriteMonitorSection(TIniFile& file, std::string_view section, const TMonitorModel& model) {
  file.WriteString(section, "DESC", MonitorDescOf(model.DESC));
  for (const auto& [key, field] : kNumbers) file.WriteFloat(section, key, model.*field);
  file.WriteInteger(section, "PALETTELEVEL", model.PALETTELEVEL);
}

std::string MonitorModelFault(const TMonitorModel& m) {
  for (const auto& [key, field] : kNumbers) {
    // This has to come before the range tests: a NaN compares false with everything, so gamma <= 0
    // would let it pass.
    if (!std::isfinite(m.*field)) return "The value " + std::string(key) + " is not a number.";
  }
  const std::pair<const char*, double> gammas[] = {{"red", m.RG}, {"green", m.GG}, {"blue", m.BG}};
  for (const auto& [channel, gamma] : gammas) {
    if (gamma <= 0) return std::string("The gamma of the ") + channel + " channel must be above 0.";
  }
  if (!SpanASpace({{{m.RX, m.RY, m.RZ}, {m.GX, m.GY, m.GZ}, {m.BX, m.BY, m.BZ}}}))
    return "The X, Y and Z values of the red, green and blue phosphors must describe three "
           "different colours, none of them a mixture of the other two.";
  if (m.WX <= 0 || m.WY <= 0 || m.WZ <= 0)
    return "The X, Y and Z values of the reference white must be above 0.";
  // Only Y must be above 0; X and Z may be 0.
  if (m.FX < 0 || m.FY <= 0 || m.FZ < 0)
    return "The flare chromacity needs a Y value above 0, and X and Z values of 0 or more.";
  if (m.FB <= 0) return "The field brightness must be above 0.";
  if (m.FR < 0) return "The flare ratio must not be below 0.";
  return {};
}

}  // namespace pomvex
