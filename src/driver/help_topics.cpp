/*
 * Locates the help file and reads one topic from it in two passes. TIniFile supplies the keyed
 * fields, while ReadHelpTopicText scans the same file line by line for the free text in braces.
 * ReadHelpTopic joins the two results.
 */
#include "driver/help_topics.h"

#include "base/files.h"
#include "base/ini_file.h"
#include "base/paths.h"
#include "base/text.h"

namespace pomvex {
namespace {

constexpr size_t kMaxHelpFileSize = size_t{4} << 20;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line counts without a newline too, and a final newline adds no empty line:
    // "a\r\nb\n" gives "a" and "b".
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string HelpFilePathOf(const TFolders& folders, const std::string& hostDir) {
  if (auto inData = FindFile(folders.GetDataDir() + "Pomvex_CJ.ini")) return *inData;
  return FindFile(hostDir + "Pomvex_CJ.ini").value_or(hostDir + "Pomvex_CJ.ini");
}

std::vector<std::string> ReadHelpTopicText(const std::string& helpFile,
                                           const std::string& section) {
  // A file that cannot be read gives an empty body, not an error.
  const std::string text = TryReadFileStart(helpFile, kMaxHelpFileSize).value_or("");
  std::vector<std::string> body;
  enum { Before, InSection, InBody } place = Before;
  for (std::string& line : LinesOf(text)) {
    if (place == Before && SameText(line, section)) {
      place = InSection;
    } else if (place == InSection && line == "{") {
      place = InBody;
    } else if (place == InBody) {
      // Only a bare "}" ends the body; an indented one is kept as text.
      if (line == "}") break;
      body.push_back(std::move(line));
    }
  }
  return body;
}

std::optional<THelpTopic> ReadHelpTopic(const std::string& helpFile, const std::string& topic) {
  const TIniFile file = TIniFile::LoadOrEmpty(helpFile);
  THelpTopic help = {.Title = file.ReadString(topic, "Title", ""),
                     .Key = file.ReadString(topic, "Key", ""),
                     .Pdf = file.ReadString(topic, "PDF", ""),
                     .Body = ReadHelpTopicText(helpFile, "[" + topic + "]")};
  if (help.Title.empty()) return std::nullopt;
  return help;
}

}  // namespace pomvex
