// What profiles say about themselves, and the search for the one that fits best. Missing keys,
// sections and files give defaults. Paths are those that ResolveProfilePath answers.
#pragma once

#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "color/color_engine.h"

namespace pomvex {

// Texts have up to 20 characters.
struct TProfileSearchInfo {
  std::string ProfileCategory;  // "CLR" for a colour profile
  bool Generic;
  std::string PrinterCategory;
  std::string InkSetName;
  std::string InkCategory;
  std::string MediaCategory;
  std::string OutputCategory;  // the print mode
  int32_t ResolutionX;         // 1 when the profile states none
  int32_t ResolutionY;
  TBlackGeneration BlackGeneration;  // in single precision
  int32_t InkSet;
};

// `current` is the black generation of a profile that states none.
TProfileSearchInfo ReadProfileSearchInfo(const std::string& path, const TBlackGeneration& current);

// -1 for another kind of profile or printer; else how many of ink set, resolution, ink, media and
// print mode agree before the first that does not.
int ScoreProfileMatch(const TProfileSearchInfo& wanted, const TProfileSearchInfo& candidate);

// The first of the folder's best profiles, however poor; empty only when the folder has none.
std::string FindClosestProfile(const std::string& profileDir, const TProfileSearchInfo& wanted);

// Twelve lines for the user, with a tab between label and value.
std::vector<std::string> ReadProfileInfoText(const std::string& path);

// Both load the profile and release it again, and with it whatever profile the engine held. A
// profile that is missing has no gamut picture; one without a table has its folder's placeholder.
QImage MakeGamutPreview(TColorEngine& color, const std::string& path);
QImage MakeToneCurvePreview(TColorEngine& color, const std::string& path, QColor background);

}  // namespace pomvex
