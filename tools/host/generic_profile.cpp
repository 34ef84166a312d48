/*
 * Finds the best matching generic profile in a folder by reading the profiles as INI text.
 * FindGenericProfile collects the files in name order, Judge reads each one and says whether it
 * fits at all and how well, and the first with the highest rank wins. The helpers below Judge's
 * level supply defaults for missing sections and keys, so an incomplete file is judged rather than
 * reported as an error.
 */
#include "generic_profile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace pomvex::host {
namespace {

using TSection = std::map<std::string, std::string>;

// Changes only A to Z, whatever the locale; other bytes stay as they are.
std::string LowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

// Also strips the carriage return that getline leaves on lines ending in CR LF.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A profile is INI text, whose section and key names match without case.
std::map<std::string, TSection> ReadSections(const std::filesystem::path& file) {
  std::map<std::string, TSection> sections;
  std::ifstream text(file, std::ios::binary);
  // Null until the first header, so keys before it are ignored. Adding to a std::map does not move
  // its elements, so the pointer stays valid.
  TSection* section = nullptr;
  for (std::string line; std::getline(text, line);) {
    line = Trimmed(line);
    if (line.starts_with('[') && line.ends_with(']')) {
      section = &sections[LowerCase(line.substr(1, line.size() - 2))];
    } else if (const size_t equals = line.find('='); section && equals != std::string::npos) {
      // Splits at the first equals sign, so "a=b=c" gives "b=c". emplace keeps the first value
      // when a key is repeated.
      section->emplace(LowerCase(Trimmed(line.substr(0, equals))), line.substr(equals + 1));
    }
  }
  return sections;
}

std::string ValueOf(const TSection& section, const std::string& key, const std::string& absent) {
  const auto value = section.find(LowerCase(key));
  return value == section.end() ? absent : Trimmed(value->second);
}

// The driver reads "0x" as hexadecimal, and a value that is no number as the key's default.
long NumberOf(const TSection& section, const std::string& key, long absent) {
  const std::string text = ValueOf(section, key, "");
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, text.starts_with("0x") ? 16 : 10);
  // The whole text must be a number: "0x1F" gives 31 and "010" gives 10, but "12abc" gives
  // `absent`.
  return text.empty() || *end != '\0' ? absent : number;
}

struct TCandidate {
  bool Fits = false;
  int Rank = 0;  // one for a resolution within 10 dpi, one for the print mode
};

TCandidate Judge(const std::filesystem::path& file, int32_t inkSet, int32_t resolutionX,
                 const std::string& mode) {
  // Not const, because looking up a missing section with [] adds an empty one, whose keys then all
  // take their defaults.
  std::map<std::string, TSection> sections = ReadSections(file);
  const TSection& search = sections["search info"];
  const TSection& printed = sections["printedsettings"];
  const bool fits = ValueOf(search, "Profile_Catagory", "") == "CLR" &&
                    ValueOf(search, "PRN_Catagory", "") == "POMVEX_INK" &&
                    NumberOf(search, "Generic_Profile", 1) != 0 &&
                    NumberOf(printed, "Inkset", 0) == inkSet;
  // For 600 dpi, anything from 590 to 610 counts.
  const bool resolutionFits = std::labs(NumberOf(printed, "XResolution", 1) - resolutionX) <= 10;
  const bool modeFits = ValueOf(search, "Output_Catagory", "") == mode;
  return {fits, int{resolutionFits} + int{modeFits}};
}

}  // namespace

std::optional<std::filesystem::path> FindGenericProfile(const std::filesystem::path& folder,
                                                        int32_t inkSet, int32_t resolutionX,
                                                        int32_t passes) {
  // The driver gives a draft profile four passes and the others eight.
  const std::string mode = passes <= 4 ? "DRAFT" : "NORMAL";
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // A folder that is missing or cannot be read gives no entries, and so no profile.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (LowerCase(entry.path().extension().string()) == ".icc") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the choice between equals repeatable.
  std::ranges::sort(files);
  std::optional<std::filesystem::path> found;
  // Below the lowest rank, so a fitting profile that matches neither resolution nor mode can still
  // be chosen.
  int foundRank = -1;
  for (const std::filesystem::path& file : files) {
    const TCandidate candidate = Judge(file, inkSet, resolutionX, mode);
    // Only a higher rank replaces the choice: with ranks 1, 2 and 2 the second file wins.
    if (candidate.Fits && candidate.Rank > foundRank) {
      found = file;
      foundRank = candidate.Rank;
    }
  }
  return found;
}

}  // namespace pomvex::host
