// The settings window's own prints: test pages, ramps, patch sheets and the profile sheets that
// the user sends off to have a custom profile made. Each draws an ink-coded sheet and prints it
// through the job loops, as a host would print it.
#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "drawing/test_sheets.h"
#include "driver/driver.h"
#include "driver/profile_sheets.h"

namespace pomvex {

// What the commands need of the window beyond the driver's user interface.
class TSheetCommandHost {
 public:
  virtual ~TSheetCommandHost() = default;

  // The shared "Select Profile File" dialog, opened in `folder`. Nothing on Cancel.
  virtual std::optional<std::string> ChooseProfileFile(const std::string& folder) = 0;
  // "Save Profile Information", proposing `name`. Nothing on Cancel.
  virtual std::optional<std::string> ChooseProfileInfoFile(const std::string& name) = 0;
  // "Load Ink Image to Print". Nothing on Cancel.
  virtual std::optional<std::string> ChooseSavedPatchFile() = 0;
  // False when the user cancelled; `info` is then as it was.
  virtual bool RunProfileWizard(TProfileSheetInfo& info) = 0;
  virtual void CopyToClipboard(const QImage& picture) = 0;
  virtual void CopyToClipboard(const std::string& text) = 0;
  // The settings block has changed under the window.
  virtual void ShowSettings() = 0;
};

// The names last chosen in the two shared dialogs, for as long as the window is open.
struct TSheetCommandNames {
  std::string ProfileFile;
  std::string ProfileInfoFile;
};

enum class TTestPage { TestPage, LinearCurveTest, SingleRamp };

// Each answers true when a sheet was printed. `takeScreen` brings what a window shows into the
// settings once the user has agreed to print, and not before.
bool PrintTestPage(TDriver& driver, TTestPage page, const std::function<void()>& takeScreen = {});
bool PrintProfileSheet(TDriver& driver, TSheetCommandHost& host, const TSheetCommandNames& names);
bool PrintCustomProfilePart1(TDriver& driver, TSheetCommandHost& host);
bool PrintCustomProfilePart2(TDriver& driver, TSheetCommandHost& host, TSheetCommandNames& names);
// Answers the number of sheets printed.
int PrintSwatches(TDriver& driver, TSheetCommandHost& host, TSheetCommandNames& names);
// `grid` as for MakePatchSheetBitmap.
bool PrintColorPatches(TDriver& driver, TSheetCommandHost& host, TSheetCommandNames& names,
                       int grid);
// The inks one, two and three at a time: of CMYK, or with orange and green as well.
bool PrintPrimaryCombinations(TDriver& driver, bool withOrangeGreen);
bool PrintSavedPatches(TDriver& driver, TSheetCommandHost& host);

// The ink mask for an answer to "Enter the Ink Combo (A->F)"; nothing for one that is neither a
// letter A to F nor a number of 0..255.
std::optional<int> InkComboMask(const std::string& answer);

// The test colours of PrintPrimaryCombinations.
std::vector<TInkCodedPixel> PrimaryCombinations(bool withOrangeGreen);

// What an ink code becomes, for the user to see and to paste elsewhere.
void CalcInkMixture(TDriver& driver, TSheetCommandHost& host);
void WriteGmaToProfile(TDriver& driver);
void SetDebugPrintMode(TDriver& driver);

// A 32-bit picture file whose fourth byte is kept: the ink code. Throws std::runtime_error.
QImage ReadInkCodedBitmapFile(const std::string& path);

}  // namespace pomvex
