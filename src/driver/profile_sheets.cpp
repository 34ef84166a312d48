/*
 * Fills, lays out and stores the record that accompanies a profile sheet. WriteSheetDataFile puts
 * the record and the settings block into the cache folder; once measurements are back,
 * MeasuredSheetDataFile finds that file by the name they carry and ReadSheetDataFile restores
 * both. WriteProfileInfoFile puts the same two blocks in front of the measurement lines. Both are
 * written as raw bytes, so a change to the size of either makes stored files unreadable.
 */
#include "driver/profile_sheets.h"

#include <QUtf8StringView>
#include <algorithm>
#include <stdexcept>

#include "base/bytes.h"
#include "base/counted_string.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "base/number_text.h"
#include "base/paths.h"
#include "driver/printer.h"

namespace pomvex {
namespace {

using enum TProfileSheetInfo::TField;

// Room for a label of three characters and a field of 40.
constexpr size_t kHalfLine = 43;

// In UTF-8 the bytes of the form 10xxxxxx continue a character, and counting the others counts
// characters.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Field text shows as UTF-8 where it is valid UTF-8, else one character a byte.
bool IsUtf8(std::string_view text) { return QUtf8StringView(text).isValidUtf8(); }

// The first `width` characters of `text`, padded with blanks to `width` characters.
std::string Fit(std::string text, size_t width) {
  if (!IsUtf8(text)) {
    // One byte is one character here, so a single resize either cuts or pads.
    text.resize(width, ' ');
    return text;
  }
  size_t characters = 0, end = 0;
  // Stops at the first byte of the character that no longer fits, so `end` lies between
  // characters. For "aéb", four bytes, and a width of 2 it stops at index 3, before the "b".
  for (; end < text.size(); ++end) {
    if (IsContinuation(text[end])) continue;
    if (characters == width) break;
    ++characters;
  }
  text.resize(end);
  text.append(width - characters, ' ');
  return text;
}

// `text` cut to `bytes`, never part-way through a UTF-8 character.
std::string_view CutWhole(std::string_view text, size_t bytes) {
  // Shorter text leaves here, which keeps text[bytes] below within range. A text of 41 bytes whose
  // last character takes two is cut to 39 bytes, not 40.
  if (text.size() <= bytes || !IsUtf8(text)) return text.substr(0, std::min(bytes, text.size()));
  while (bytes > 0 && IsContinuation(text[bytes])) --bytes;
  return text.substr(0, bytes);
}

std::string RegistryText(const TRegistry& registry, std::string_view name,
                         std::string_view fallback) {
  const auto value = registry.Read(kProfileServiceKey, name);
  // A value of another type counts as absent, but an empty string is returned as it is and does
  // not bring back the default.
  if (!value || value->Type != TValueType::String) return std::string(fallback);
  return value->Data;
}

}  // namespace

std::string FieldText(const TProfileSheetInfo& info, TProfileSheetInfo::TField field) {
  return TextOf(info.Fields[field]);
}

void SetField(TProfileSheetInfo& info, TProfileSheetInfo::TField field, std::string_view text) {
  Assign(info.Fields[field], CutWhole(text, sizeof info.Fields[field].Chars));
}

TProfileSheetInfo PresetSheetInfo(const TPrinterSettings& settings) {
  // Starts cleared because the whole record is hashed and stored byte for byte, unused characters
  // included.
  TProfileSheetInfo info{};
  SetField(info, PrinterModel, "Pomvex CJ Series Driver V2.0");
  SetField(info, PrinterType, kPrinterType);
  SetField(info, Resolution, "CUSTOM");
  SetField(info, InkSet, InkSetName(settings.InkSet));
  return info;
}

std::vector<std::pair<std::string, std::string>> SheetFieldRows(const TProfileSheetInfo& info) {
  struct TLabelled {
    const char* Label;
    TProfileSheetInfo::TField Field;
  };
  static constexpr std::pair<TLabelled, TLabelled> kRows[] = {
      {{"PM:", PrinterModel}, {"IT:", InkType}},  {{"PT:", PrinterType}, {"MT:", MediaType}},
      {{"BN:", BusinessName}, {"IM:", InkMaker}}, {{"CN:", Contact}, {"IB:", InkBrand}},
      {{"A1:", Address1}, {"IC:", InkCode}},      {{"A2:", Address2}, {nullptr, kFieldCount}},
      {{"CY:", City}, {"MM:", MediaMaker}},       {{"PH:", Phone}, {"MD:", MediaDesc}},
      {{"FX:", Fax}, {"MB:", MediaBrand}},        {{"EM:", Email}, {"MC:", MediaCode}}};
  const auto text = [&](const TLabelled& labelled) {
    // "A2:" has no partner on its right. The label is tested first, so kFieldCount, which lies
    // past the last field, is not used as an index.
    return labelled.Label ? labelled.Label + FieldText(info, labelled.Field) : std::string();
  };
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [left, right] : kRows) rows.emplace_back(text(left), text(right));
  return rows;
}

std::string SheetFieldLine(const std::pair<std::string, std::string>& row) {
  return Fit(row.first, kHalfLine) + Fit(row.second, kHalfLine);
}

// The defaults lie under a domain that is reserved for examples, so nothing is ever sent to
// someone by mistake before the user has named a real service.
TProfileService ReadProfileService(const TRegistry& registry) {
  return {RegistryText(registry, "Name", "Example Profile Service"),
          RegistryText(registry, "Address", "1 Example Street, Example City"),
          RegistryText(registry, "Recipient", "profiles@example.com"),
          RegistryText(registry, "Contact", "support@example.com"),
          RegistryText(registry, "DownloadPage",
                       "https://profiles.example.com/downloads/zorp_sign_in.htm")};
}

std::string WriteSheetDataFile(const std::string& cacheDir, const TProfileSheetInfo& info,
                               const TPrinterSettings& settings) {
  // The record comes first and the settings second; ReadSheetDataFile takes them apart in that
  // order.
  std::string content(BytesOf(info));
  content += BytesOf(settings);
  std::string path = WithTrailingSlash(cacheDir) + std::string(kPrinterType) +
                     HexText(HashBytes(content, 0)) + ".tmp";
  CreateFolder(cacheDir);
  ReplaceFile(path, content);
  return path;
}

void ReadSheetDataFile(const std::string& path, TProfileSheetInfo& info,
                       TPrinterSettings& settings) {
  // Asks for one byte more than a valid file has, so a longer file shows a wrong size instead of
  // passing by its front part.
  const auto content = ReadFileStart(path, kSheetDataSize + 1);
  if (!content) throw std::runtime_error("Unable to Locate Required File:\r" + path);
  if (content->size() != kSheetDataSize) {
    throw std::runtime_error("The file " + path + " is not the data of a profile sheet.");
  }
  // The settings go into a local block and are tested there. The caller's two records are written
  // only after the last throw, so a refused file leaves both as they were.
  TPrinterSettings stored{};
  ReadOver(stored, std::string_view(*content).substr(sizeof info));
  if (stored.Size != sizeof stored || TextOf(stored.DriverId) != kDriverId) {
    throw std::runtime_error("The file " + path + " holds no settings of this driver.");
  }
  ReadOver(info, *content);
  settings = stored;
}

std::string MeasuredSheetDataFile(const std::string& measurementPath, const std::string& cacheDir) {
  const TIniFile measurements = TIniFile::Load(measurementPath);
  if (measurements.ReadString("Search Info", "Profile_Catagory") != "TRC") {
    throw std::runtime_error("This is not a valid Part1 file!");
  }
  const std::string name = measurements.ReadString("Lookup Tables", "TempData");
  // The name comes from outside: it may only pick a file of the cache folder itself.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." ||
      name == "..") {
    throw std::runtime_error("This file names no data file of its own:\r" + name);
  }
  std::string data = WithTrailingSlash(cacheDir) + name;
  if (!FileExists(data)) throw std::runtime_error("Unable to Locate Required File:\r" + data);
  return data;
}

void WriteProfileInfoFile(const std::string& path, const TProfileSheetInfo& info,
                          const TPrinterSettings& settings, const std::string& measurementPath) {
  const auto text = ReadFileStart(measurementPath, size_t{64} << 20);
  if (!text) throw std::runtime_error("Unable to Locate Required File:\r" + measurementPath);
  std::string content(BytesOf(info));
  content += BytesOf(settings);
  // Gives every line the same ending, whether it came with LF or CR LF: "a\nb" becomes "a", CR LF,
  // "b", CR LF. A line feed at the very end adds no empty line, because `start` then equals the
  // size.
  for (size_t start = 0; start < text->size();) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string_view line = std::string_view(*text).substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    content.append(line).append("\r\n");
    start = end + 1;
  }
  ReplaceFile(path, content);
}

}  // namespace pomvex
