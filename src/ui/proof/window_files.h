// Window files (".gmw"): the records of a set of sample windows, as INI text. A soft proof's ".gma"
// file is the same with one window.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/ini_file.h"
#include "pomvex/plugin.h"

namespace pomvex {

inline constexpr std::string_view kWindowsSection = "GMA WINDOWS";

// "GMW_0" holds the first window's record.
std::string WindowSectionName(int index);

struct TWindowFileHeader {
  std::string ProfileName;  // of the profile loaded when the file was written, without folder
  int32_t Count = 0;
};

TWindowFileHeader ReadWindowFileHeader(const TIniFile& file);

// As many as "COUNT" says, but never more than the file has "GMW_" sections, so that a hostile
// count cannot make a million windows.
int WindowsInFile(const TIniFile& file, int32_t count);

// Sections "GMW_0", "GMW_1", ... and last "GMA WINDOWS". The file is replaced whole: a reader, or a
// failed write, leaves the old one as it was.
void WriteWindowFile(const std::string& path, std::span<const TGamutMapping> records,
                     const std::string& profilePath);

}  // namespace pomvex
