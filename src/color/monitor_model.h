// The user's monitor, as the sections "MON_0" ... "MON_20" of "Monitors.ini" describe it.
#pragma once

#include <string>
#include <string_view>

#include "base/ini_file.h"

namespace pomvex {

// The fields carry the names of their keys.
struct TMonitorModel {
  std::string DESC = "Default Monitor";  // up to 20 characters
  // The XYZ and the gamma of each primary.
  double RX = 0.4124, RY = 0.2126, RZ = 0.0193, RG = 2.2;
  double GX = 0.3576, GY = 0.7152, GZ = 0.1192, GG = 2.2;
  double BX = 0.1805, BY = 0.0722, BZ = 0.9505, BG = 2.2;
  double WX = 0.95, WY = 1.0, WZ = 1.089;  // the adopted white
  double FX = 0.95, FY = 1.0, FZ = 1.089;  // the colour of the flare
  double FB = 80;                          // field brightness: the adapting luminance
  double FR = 0.01;                        // flare ratio
  int32_t PALETTELEVEL = 1500;             // colours of the preview
};

// Section 0 holds the model in force.
std::string MonitorSectionName(int number);

// The description as a model keeps it: 20 bytes at most, without a split character at the end.
std::string MonitorDescOf(std::string_view text);

// A key that is missing or unreadable leaves its field as it was. The description is kept, and
// written, as MonitorDescOf cuts it.
void ReadMonitorSection(const TIniFile& file, std::string_view section, TMonitorModel& model);
void WriteMonitorSection(TIniFile& file, std::string_view section, const TMonitorModel& model);

// Why the colour engine could not draw for this monitor, as a sentence for the user; empty when it
// can. Gammas, white, field brightness and flare colour must be positive, the flare ratio must not
// be negative, and the primaries must span a space, else the picture would come out black, white
// or flat grey.
std::string MonitorModelFault(const TMonitorModel& model);

}  // namespace pomvex
