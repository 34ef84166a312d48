// What goes with a profile sheet: who printed it on what, the data file that keeps its settings
// until the measurements come back, and the file that is sent for the custom profile.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"
#include "pomvex/plugin.h"

namespace pomvex {

// 21 counted strings of up to 40 characters, stored as they lie in memory.
struct TProfileSheetInfo {
  enum TField {
    BusinessName,
    Contact,
    Address1,
    Address2,
    City,
    Phone,
    Fax,
    Email,
    PrinterModel,
    PrinterType,
    Resolution,
    InkType,
    InkSet,
    MediaType,
    InkMaker,
    InkBrand,
    InkCode,
    MediaMaker,
    MediaDesc,
    MediaBrand,
    MediaCode,
    kFieldCount
  };
  std::array<TString40, kFieldCount> Fields;
};
static_assert(sizeof(TProfileSheetInfo) == 861 && alignof(TProfileSheetInfo) == 1, "layout");

std::string FieldText(const TProfileSheetInfo& info, TProfileSheetInfo::TField field);
void SetField(TProfileSheetInfo& info, TProfileSheetInfo::TField field, std::string_view text);

// Cleared, with the printer model, type, resolution and ink set that the driver knows.
TProfileSheetInfo PresetSheetInfo(const TPrinterSettings& settings);

// The ten rows of labelled fields, left and right, as printed: "PM:" + model beside "IT:" + ink.
std::vector<std::pair<std::string, std::string>> SheetFieldRows(const TProfileSheetInfo& info);

// A row as one text line of 86 characters: each half cut or padded to 43.
std::string SheetFieldLine(const std::pair<std::string, std::string>& row);

// Whoever makes custom profiles from the printed sheets. Settings of the user, with defaults.
struct TProfileService {
  std::string Name;
  std::string Address;       // postal
  std::string Recipient;     // the mailbox that takes the uploads
  std::string Contact;       // the mailbox for people
  std::string DownloadPage;  // where the finished profiles are offered
};

inline constexpr std::string_view kProfileServiceKey = R"(\software\Delvantix\ProfileService)";

TProfileService ReadProfileService(const TRegistry& registry);

// The sheet information and the settings block that a first sheet was printed with: the file
// that its measurements name, and the front of the file that is sent.
inline constexpr size_t kSheetDataSize = sizeof(TProfileSheetInfo) + sizeof(TPrinterSettings);

// Named "POMVEX_INK" and the hash of its content, so equal content gives the same file. Answers
// the path. Throws std::system_error.
std::string WriteSheetDataFile(const std::string& cacheDir, const TProfileSheetInfo& info,
                               const TPrinterSettings& settings);

// Touches neither record unless the file holds exactly one of each. Throws std::runtime_error or
// std::system_error.
void ReadSheetDataFile(const std::string& path, TProfileSheetInfo& info,
                       TPrinterSettings& settings);

// The data file that a returned measurement file names. Throws std::runtime_error, with the text
// for the user, for a file that is not one or names a data file that is missing or elsewhere.
std::string MeasuredSheetDataFile(const std::string& measurementPath, const std::string& cacheDir);

// The sheet information, the settings block, then the lines of the measurement file, each ended
// by CR LF. Throws std::system_error.
void WriteProfileInfoFile(const std::string& path, const TProfileSheetInfo& info,
                          const TPrinterSettings& settings, const std::string& measurementPath);

}  // namespace pomvex
