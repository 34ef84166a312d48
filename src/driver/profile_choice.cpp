/*
 * Carries what a profile says about itself into the driver's settings, for a given path or for the
 * best match in the profile folder. The search starts from the current profile's own description,
 * overrides it with the printer's present state, and hands the path it finds to ApplyProfile.
 */
#include "driver/profile_choice.h"

#include "base/counted_string.h"
#include "base/ini_file.h"
#include "driver/printer.h"
#include "driver/profile_library.h"

namespace pomvex {

void ApplyProfile(TDriver& driver, const std::string& path) {
  TPrinterSettings& settings = driver.PrinterSettings;
  TBlackGeneration& black = driver.Color.CurrentBlackGen;
  const std::string file = ResolveProfilePath(driver.Color, path);
  TProfileSearchInfo info = ReadProfileSearchInfo(file, black);

  Assign(settings.ProfilePath, path);
  // The mode in force outlives the change of profile; the file's UCR_MODE is discarded here.
  info.BlackGeneration.Mode = black.Mode;
  settings.BlackGeneration = black = info.BlackGeneration;
  // For an absent file the path has been stored by now, and the black generation has fallen back
  // to the current values.
  if (TIniFile::LoadOrEmpty(file).Empty()) return;
  // 1 stands for a profile without a resolution and must not reach the printer's settings.
  if (info.ResolutionX > 1) {
    settings.ResolutionX = info.ResolutionX;
    settings.ResolutionY = info.ResolutionY;
  }
  SelectInkSet(settings, info.InkSetName);
  SelectPrintMode(settings, info.OutputCategory);
}

void SelectClosestProfile(TDriver& driver, std::string_view printMode) {
  TPrinterSettings& settings = driver.PrinterSettings;
  TProfileSearchInfo wanted = ReadProfileSearchInfo(
      ResolveProfilePath(driver.Color, TextOf(settings.ProfilePath)), driver.Color.CurrentBlackGen);
  wanted.ProfileCategory = "CLR";
  wanted.PrinterCategory = kPrinterType;
  wanted.InkSetName = InkSetName(settings.InkSet);
  wanted.InkSet = settings.InkSet;
  wanted.ResolutionX = settings.ResolutionX;
  wanted.ResolutionY = settings.ResolutionY;
  // When empty, the current profile's mode stays, which is "CUSTOM" if it states none.
  if (!printMode.empty()) wanted.OutputCategory = printMode;

  const std::string folder = driver.Folders.GetProfileDir();
  // Without a current profile there is no ink or media to match, and the search would stop short
  // of the print mode; the closest profile's ink and media stand in for them.
  if (wanted.InkCategory.empty() && wanted.MediaCategory.empty()) {
    const std::string first = FindClosestProfile(folder, wanted);
    if (!first.empty()) {
      const TProfileSearchInfo found =
          ReadProfileSearchInfo(ResolveProfilePath(driver.Color, first), wanted.BlackGeneration);
      wanted.InkCategory = found.InkCategory;
      wanted.MediaCategory = found.MediaCategory;
    }
  }
  const std::string path = FindClosestProfile(folder, wanted);
  ApplyProfile(driver, path);
  ReadProfileGma(driver.Color, path, settings.GamutMapping);
}

}  // namespace pomvex
