// INI text, the form of profiles and of the driver's other text files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomvex {

// Names match without case, and the first of two equal names counts. Lines that are not written
// to, comments included, are kept as they stand. A value that is missing, or is not of the kind
// asked for, reads as `fallback`.
class TIniFile {
 public:
  TIniFile() = default;
  explicit TIniFile(std::string_view text);

  // A missing file is empty. One that cannot be read throws, lest saving should wipe it.
  static TIniFile Load(const std::string& path);

  // For callers that only read, and have defaults for everything.
  static TIniFile LoadOrEmpty(const std::string& path);

  bool Empty() const { return Sections.empty(); }

  // In the order of the file.
  std::vector<std::string> SectionNames() const;

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback = {}) const;
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  double ReadFloat(std::string_view section, std::string_view key, double fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // The values of the keys "0" up to "COUNT" - 1 that are there and not empty. The work follows
  // the size of the section, whatever "COUNT" claims.
  std::vector<std::string> ReadCountedList(std::string_view section) const;

  // Line breaks in `value` become blanks.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteFloat(std::string_view section, std::string_view key, double value);
  void WriteCountedList(std::string_view section, const std::vector<std::string>& values);

  // Lines end in CR LF, and an empty line follows each section.
  std::string Text() const;
  void Save(const std::string& path) const;

 private:
  struct TSection {
    std::string Name;
    std::string Heading;  // the line that opens it; empty for what stands before the first
    std::vector<std::string> Lines;
  };

  const TSection* FindSection(std::string_view name) const;
  std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

  std::vector<TSection> Sections;
};

}  // namespace pomvex
