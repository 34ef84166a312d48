/*
 * Reads and writes the INI form of a set of sample windows. A reader takes the header, limits its
 * count with WindowsInFile and then fetches the sections by number from 0; the writer numbers them
 * the same way.
 */
#include "ui/proof/window_files.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/paths.h"
#include "base/text.h"
#include "color/gamut_mapping.h"

namespace pomvex {
namespace {

constexpr std::string_view kWindowPrefix = "GMW_";

std::string UpperCase(std::string text) {
  // Taken as unsigned char because toupper is undefined for negative values other than EOF.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

std::string WindowSectionName(int index) {
  return std::string(kWindowPrefix) + std::to_string(index);
}

TWindowFileHeader ReadWindowFileHeader(const TIniFile& file) {
  return {file.ReadString(kWindowsSection, "PROFILENAME"),
          file.ReadInteger(kWindowsSection, "COUNT", 0)};
}

int WindowsInFile(const TIniFile& file, int32_t count) {
  // A name given twice is one section: only the first is read.
  std::set<std::string> sections;
  for (const std::string& name : file.SectionNames()) {
    if (SameText(std::string_view(name).substr(0, kWindowPrefix.size()), kWindowPrefix)) {
      sections.insert(UpperCase(name));
    }
  }
  // COUNT 5 in a file with GMW_0 and GMW_1 gives 2, and a negative count gives 0.
  return static_cast<int>(std::clamp<int64_t>(count, 0, std::ssize(sections)));
}

void WriteWindowFile(const std::string& path, std::span<const TGamutMapping> records,
                     const std::string& profilePath) {
  TIniFile file;
  for (size_t k = 0; k < records.size(); ++k) {
    WriteGmaSection(records[k], file, WindowSectionName(static_cast<int>(k)));
  }
  file.WriteString(kWindowsSection, "PROFILENAME", FileNameOf(profilePath));
  file.WriteInteger(kWindowsSection, "COUNT", static_cast<int32_t>(records.size()));
  // Saved last, so a failure while the sections are being built does not touch the file.
  file.Save(path);
}

}  // namespace pomvex
