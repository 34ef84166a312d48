#include "ui/proof/gma_files.h"

#include <QString>
#include <filesystem>
#include <set>

#include "base/counted_string.h"
#include "base/paths.h"
#include "base/text.h"
#include "color/gamut_mapping.h"

namespace pomvex {
namespace {

constexpr const char* kWindowsSection = "GMA WINDOWS";
constexpr const char* kWindowSection = "GMW_0";

}  // namespace

std::vector<TGmaPreset> ReadGmaPresets(const TIniFile& profile) {
  std::vector<TGmaPreset> presets;
  for (int n = 0; n <= kLastGmaSection; ++n) {
    const std::string section = GmaSectionName(n);
    std::string desc = profile.ReadString(section, "DESC");
    if (desc.empty()) continue;
    presets.push_back({n, std::move(desc), profile.ReadInteger(section, "RI#", -1)});
  }
  return presets;
}

const TGmaPreset* PresetByDesc(const std::vector<TGmaPreset>& presets, const std::string& desc) {
  for (const TGmaPreset& preset : presets) {
    if (preset.Desc == desc) return &preset;
  }
  return nullptr;
}

const TGmaPreset* PresetByIntent(const std::vector<TGmaPreset>& presets, int32_t intent) {
  for (const TGmaPreset& preset : presets) {
    if (preset.Intent == intent) return &preset;
  }
  return nullptr;
}

const TGmaPreset* QuickPreset(const std::vector<TGmaPreset>& presets, int32_t intent) {
  const TGmaPreset* named = PresetByIntent(presets, intent);
  return named ? PresetByDesc(presets, named->Desc) : nullptr;
}

void ReadGmaPreset(TGamutMapping& gma, const TIniFile& profile, const TGmaPreset& preset) {
  ReadGmaSection(gma, profile, GmaSectionName(preset.Number));
}

void SaveGmaFile(const std::string& path, TGamutMapping& gma, const std::string& profilePath) {
  TIniFile file = TIniFile::Load(path);
  Assign(gma.Desc, FileNameOf(path));
  file.WriteString(kWindowsSection, "PROFILENAME", FileNameOf(profilePath));
  file.WriteInteger(kWindowsSection, "COUNT", 1);
  WriteGmaSection(gma, file, kWindowSection);
  file.Save(path);
}

TOpenedGmaFile OpenGmaFile(const std::string& path, const std::string& profilePath,
                           TGamutMapping& gma) {
  const TIniFile file = TIniFile::Load(path);
  TOpenedGmaFile opened = {TGmaFileState::Matches, file.ReadString(kWindowsSection, "PROFILENAME")};
  if (file.ReadInteger(kWindowsSection, "COUNT", 0) <= 0) {
    opened.State = TGmaFileState::Empty;
    return opened;
  }
  if (!SameText(opened.MadeFor, FileNameOf(profilePath)))
    opened.State = TGmaFileState::OtherProfile;
  ReadGmaSection(gma, file, kWindowSection);
  return opened;
}

std::string OtherProfileMessage(const std::string& madeFor, const std::string& profilePath) {
  return "This GMA file was created for a different profile!\r\r" + madeFor + "\r" +
         FileNameOf(profilePath);
}

std::string NextWindowFileName(const std::string& folder) {
  std::set<QString> taken;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
       !error && entry != end; entry.increment(error)) {
    taken.insert(QString::fromStdString(entry->path().filename()).toUpper());
  }
  for (int n = 1;; ++n) {
    const QString name = QString::asprintf("GMW%04d.GMW", n);
    if (!taken.contains(name)) return folder + name.toStdString();
  }
}

}  // namespace pomvex
