#include "base/ini_file.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "base/files.h"
#include "base/number_text.h"
#include "base/text.h"

namespace pomvex {
namespace {

// A profile with thousands of swatches has a few hundred kilobytes.
constexpr size_t kMaxFileSize = size_t{16} << 20;
constexpr std::string_view kLineEnd = "\r\n";

// Takes the first line off `text`. CR LF, LF and CR each end a line.
std::string_view TakeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find_first_of(kLineEnd));
  text.remove_prefix(line.size());
  if (text.starts_with('\r')) text.remove_prefix(1);
  if (text.starts_with('\n')) text.remove_prefix(1);
  return line;
}

std::optional<std::string_view> SectionNameOf(std::string_view line) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  line = Trim(line);
  const size_t close = line.find(']');
  if (!line.starts_with('[') || close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// Empty for a line that holds no key.
std::string_view KeyOf(std::string_view line) {
  const size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view() : Trim(line.substr(0, equals));
}

std::string_view ValueOf(std::string_view line) { return line.substr(line.find('=') + 1); }

auto FindLine(auto& lines, std::string_view key) {
  return std::ranges::find_if(lines,
                              [key](const auto& line) { return SameText(KeyOf(line), key); });
}

auto FindNamed(auto& sections, std::string_view name) {
  return std::ranges::find_if(sections, [name](const auto& section) {
    return !section.Heading.empty() && SameText(section.Name, name);
  });
}

}  // namespace

TIniFile::TIniFile(std::string_view text) {
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    if (const auto name = SectionNameOf(line)) {
      Sections.push_back({std::string(*name), std::string(line), {}});
    } else if (!Sections.empty()) {
      Sections.back().Lines.emplace_back(line);
    } else if (!line.empty()) {
      Sections.push_back({{}, {}, {std::string(line)}});
    }
  }
  for (TSection& section : Sections) {
    while (!section.Lines.empty() && section.Lines.back().empty()) section.Lines.pop_back();
  }
}

TIniFile TIniFile::Load(const std::string& path) {
  const std::string text = ReadFileStart(path, kMaxFileSize + 1).value_or("");
  if (text.size() > kMaxFileSize) {
    throw std::system_error(std::make_error_code(std::errc::file_too_large), path);
  }
  return TIniFile(text);
}

TIniFile TIniFile::LoadOrEmpty(const std::string& path) {
  try {
    return Load(path);
  } catch (const std::system_error&) {
    return {};
  }
}

std::vector<std::string> TIniFile::SectionNames() const {
  std::vector<std::string> names;
  for (const TSection& section : Sections) {
    if (!section.Heading.empty()) names.push_back(section.Name);
  }
  return names;
}

const TIniFile::TSection* TIniFile::FindSection(std::string_view name) const {
  const auto section = FindNamed(Sections, name);
  return section == Sections.end() ? nullptr : &*section;
}

std::optional<std::string_view> TIniFile::FindValue(std::string_view section,
                                                    std::string_view key) const {
  const TSection* found = FindSection(section);
  if (!found) return std::nullopt;
  const auto line = FindLine(found->Lines, key);
  if (line == found->Lines.end()) return std::nullopt;
  return ValueOf(*line);
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
  return std::string(FindValue(section, key).value_or(fallback));
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                              int32_t fallback) const {
  return ParseInteger(ReadString(section, key)).value_or(fallback);
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
  return ParseNumber(ReadString(section, key)).value_or(fallback);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

std::vector<std::string> TIniFile::ReadCountedList(std::string_view section) const {
  const TSection* found = FindSection(section);
  if (!found) return {};
  const int32_t count = ReadInteger(section, "COUNT", 0);
  std::map<int32_t, std::string_view> byNumber;
  for (const std::string& line : found->Lines) {
    const int32_t number = ParseInteger(KeyOf(line)).value_or(-1);
    if (number >= 0 && number < count && KeyOf(line) == std::to_string(number)) {
      byNumber.try_emplace(number, ValueOf(line));
    }
  }
  std::vector<std::string> values;
  for (const auto& [number, value] : byNumber) {
    if (!value.empty()) values.emplace_back(value);
  }
  return values;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  auto found = FindNamed(Sections, section);
  if (found == Sections.end()) {
    found = Sections.insert(found, {std::string(section), '[' + std::string(section) + ']', {}});
  }
  auto line = FindLine(found->Lines, key);
  if (line == found->Lines.end()) line = found->Lines.emplace(line);
  line->assign(key).append("=").append(value);
  std::ranges::replace_if(
      *line, [](char c) { return c == '\r' || c == '\n'; }, ' ');
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, GeneralText(value));
}

void TIniFile::WriteCountedList(std::string_view section, const std::vector<std::string>& values) {
  WriteString(section, "COUNT", std::to_string(values.size()));
  for (size_t i = 0; i < values.size(); ++i) WriteString(section, std::to_string(i), values[i]);
}

std::string TIniFile::Text() const {
  std::string text;
  for (const TSection& section : Sections) {
    if (!section.Heading.empty()) text.append(section.Heading).append(kLineEnd);
    for (const std::string& line : section.Lines) text.append(line).append(kLineEnd);
    text.append(kLineEnd);
  }
  return text;
}

void TIniFile::Save(const std::string& path) const { ReplaceFile(path, Text()); }

}  // namespace pomvex
