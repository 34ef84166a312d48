/*
 * Reads profiles as INI text, ranks them against a wanted setup, and draws previews of them
 * through the colour engine. The search reads every listed file into a TProfileSearchInfo before
 * scoring it, so its cost grows with the folder. The previews borrow the caller's engine and must
 * not run while the profile loaded there is still needed.
 */
#include "driver/profile_library.h"

#include <QScopeGuard>
#include <cstdlib>

#include "base/files.h"
#include "base/paths.h"
#include "drawing/gamut_plot.h"
#include "drawing/profile_pictures.h"

namespace pomvex {
namespace {

// Limits how much of a placeholder picture is read into memory, to 16 MiB.
constexpr size_t kMaxPlaceholderSize = size_t{16} << 20;

// Each key falls back on its own: a profile that states only UCR_X1 keeps the other five values of
// `current`.
TBlackGeneration ReadPrintedBlackGen(const TIniFile& profile, const TBlackGeneration& current) {
  const auto single = [&](std::string_view key, double fallback) {
    return static_cast<float>(profile.ReadFloat("PrintedSettings", key, fallback));
  };
  return {.Begin = single("UCR_X1", current.Begin),
          .Smoothing = single("UCR_Y1", current.Smoothing),
          .End = single("UCR_X2", current.End),
          .Effect = single("UCR_Y2", current.Effect),
          .InkLimit = profile.ReadInteger("PrintedSettings", "UCR_MaxInk", current.InkLimit),
          .Mode = profile.ReadInteger("PrintedSettings", "UCR_MODE", current.Mode)};
}

// Beside 600 dpi, 581 and 619 match while 580 and 620 do not. The 64-bit parameters keep the
// difference of two int32_t values from overflowing.
bool Near(int64_t dpi, int64_t otherDpi) { return std::abs(dpi - otherDpi) < 20; }

template <class TDraw>
QImage DrawWithProfile(TColorEngine& color, const std::string& path, TDraw draw) {
  // Set up before loading, so the profile is released even when LoadProfile or the drawing throws.
  const auto release = qScopeGuard([&] { FreeProfile(color); });
  LoadProfile(color, path, /*withTable=*/false);
  return draw();
}

}  // namespace

TProfileSearchInfo ReadProfileSearchInfo(const std::string& path, const TBlackGeneration& current) {
  const TIniFile profile = TIniFile::LoadOrEmpty(path);
  const auto text = [&](std::string_view key, std::string_view fallback = {}) {
    // Cut by bytes, so two media names that differ only after the 20th compare equal in
    // ScoreProfileMatch.
    return profile.ReadString("Search Info", key, fallback).substr(0, 20);
  };
  // One key fills both axes. The default of 1 is what ApplyProfile recognises as no resolution.
  const int32_t resolution = profile.ReadInteger("PrintedSettings", "XResolution", 1);
  return {.ProfileCategory = text("Profile_Catagory"),
          .Generic = profile.ReadBool("Search Info", "Generic_Profile", true),
          .PrinterCategory = text("PRN_Catagory"),
          .InkSetName = text("INK_Set"),
          .InkCategory = text("INK_Catagory"),
          .MediaCategory = text("MEDIA_Catagory"),
          .OutputCategory = text("Output_Catagory", "CUSTOM"),
          .ResolutionX = resolution,
          .ResolutionY = resolution,
          .BlackGeneration = ReadPrintedBlackGen(profile, current),
          .InkSet = profile.ReadInteger("PrintedSettings", "Inkset", 0)};
}

// Each test runs only if those before it passed. With the same ink set and resolution but another
// ink the score is 2, even if media and print mode agree.
int ScoreProfileMatch(const TProfileSearchInfo& wanted, const TProfileSearchInfo& candidate) {
  const auto same = [&](auto field) { return wanted.*field == candidate.*field; };
  using T = TProfileSearchInfo;
  if (!same(&T::ProfileCategory) || !same(&T::PrinterCategory)) return -1;
  if (!same(&T::InkSet)) return 0;
  if (!Near(wanted.ResolutionX, candidate.ResolutionX)) return 1;
  if (!Near(wanted.ResolutionY, candidate.ResolutionY)) return 1;
  if (!same(&T::InkCategory)) return 2;
  if (!same(&T::MediaCategory)) return 3;
  return same(&T::OutputCategory) ? 5 : 4;
}

std::string FindClosestProfile(const std::string& profileDir, const TProfileSearchInfo& wanted) {
  std::string best;
  int bestScore = 0;
  for (const std::string& path : ListFiles(profileDir, ".icc")) {
    const int score =
        ScoreProfileMatch(wanted, ReadProfileSearchInfo(path, wanted.BlackGeneration));
    // An empty `best` means that nothing is taken yet, so the first file gets in even with -1.
    // Later ones must score higher: -1, 3, 3 picks the second file.
    if (!best.empty() && score <= bestScore) continue;
    best = path;
    bestScore = score;
  }
  return best;
}

std::vector<std::string> ReadProfileInfoText(const std::string& path) {
  const TIniFile profile = TIniFile::LoadOrEmpty(path);
  const auto line = [&](const std::string& label, std::string_view key, std::string_view fallback) {
    return label + '\t' + profile.ReadString("Profile Info", key, fallback);
  };
  return {line("Desc", "Profile_Desc", "Generic"),
          "",
          "Name\t" + FileNameOf(path),
          line("Ink", "Ink_Set", "CMYK ???"),
          line("", "Ink_Type", "Unknown"),
          line("", "Ink_Code", "?"),
          line("", "Ink_Name", "?"),
          line("Media", "Media_Type", "Unknown"),
          line("", "Media_Desc", "?"),
          line("", "Media_Name", "?"),
          line("DPI", "Res", "Normal"),
          line("", "DPI", "?")};
}

QImage MakeGamutPreview(TColorEngine& color, const std::string& path) {
  if (!FileExists(path)) return {};
  // A profile without a table is not plotted if a placeholder can be shown. No placeholder gives a
  // null picture, but one that does not decode falls through to the plot.
  if (InkLutPathOf(TIniFile::LoadOrEmpty(path), path).empty()) {
    const std::optional<std::string> placeholder = FindFile(FolderOf(path) + "NotFound.PrvBMP");
    if (!placeholder) return {};
    const std::string bytes = TryReadFileStart(*placeholder, kMaxPlaceholderSize).value_or("");
    QImage picture = QImage::fromData(QByteArray::fromStdString(bytes), "BMP");
    if (!picture.isNull()) return picture;
  }
  return DrawWithProfile(color, path,
                         [&] { return GetGamutPlotBitmap(color, kProfilePictureSize); });
}

QImage MakeToneCurvePreview(TColorEngine& color, const std::string& path, QColor background) {
  // The lambda reads the curves only when DrawWithProfile calls it, which is after the profile has
  // been loaded.
  return DrawWithProfile(color, path, [&] { return DrawToneCurves(background, color.Curves); });
}

}  // namespace pomvex
