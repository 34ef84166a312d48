// The soft proof's mappings on disk: the profile's presets, and ".gma" files, which are window
// files holding one window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ini_file.h"
#include "pomvex/plugin.h"

namespace pomvex {

// A section "GMA_<Number>" of a profile that has a description.
struct TGmaPreset {
  int Number;
  std::string Desc;
  int32_t Intent;  // -1 when the section names none
};

std::vector<TGmaPreset> ReadGmaPresets(const TIniFile& profile);

// The first preset of that description, compared exactly, or of that intent.
const TGmaPreset* PresetByDesc(const std::vector<TGmaPreset>& presets, const std::string& desc);
const TGmaPreset* PresetByIntent(const std::vector<TGmaPreset>& presets, int32_t intent);

// What a quick button loads: the first preset of the intent names the record, and the record is
// then chosen by that name as from the list, so an earlier section of the same name wins. A
// section with an intent but no description is no preset, as in the list.
const TGmaPreset* QuickPreset(const std::vector<TGmaPreset>& presets, int32_t intent);

// Reads the preset's section into `gma`.
void ReadGmaPreset(TGamutMapping& gma, const TIniFile& profile, const TGmaPreset& preset);

// Names the record after the file, and writes it as the file's only window. Whatever else the file
// holds is kept.
void SaveGmaFile(const std::string& path, TGamutMapping& gma, const std::string& profilePath);

enum class TGmaFileState { Empty, OtherProfile, Matches };
struct TOpenedGmaFile {
  TGmaFileState State;
  std::string MadeFor;  // the profile's file name that the file records
};

// Reads the window into `gma` unless the file holds none. A file made for another profile is read
// all the same.
TOpenedGmaFile OpenGmaFile(const std::string& path, const std::string& profilePath,
                           TGamutMapping& gma);

// What the user is told about a file made for another profile.
std::string OtherProfileMessage(const std::string& madeFor, const std::string& profilePath);

// "GMW0001.GMW" in the folder, or the next number that is free. Names match without case, so
// "gmw0001.gmw" takes its number too.
std::string NextWindowFileName(const std::string& folder);

}  // namespace pomvex
