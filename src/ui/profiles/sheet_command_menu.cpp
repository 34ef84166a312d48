/*
 * Connects the entries of a menu to the driver's print commands and serves as the host those
 * commands call back. Connect walks the menu, and ConnectAction matches each action's text to a
 * switch or a command. A command gets this object as its host and asks it for file names, the
 * wizard or the clipboard while it runs. Names keeps the file names chosen so far, so a later
 * command can build on an earlier one. Failures end in ReportFailure on the menu path as well as
 * in PrintProfile.
 */
#include "ui/profiles/sheet_command_menu.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScopeGuard>
#include <functional>
#include <map>
#include <system_error>

#include "base/paths.h"
#include "base/text.h"
#include "driver/dialogs.h"
#include "ui/profiles/profile_wizard.h"

namespace pomvex {
namespace {

// Turns the empty name of a cancelled dialog into "no choice", so callers need not test for empty
// strings.
std::optional<std::string> Chosen(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

// An open or save dialog of this window, rather than of the desktop, so that it looks alike
// wherever the host runs.
QString RunFileDialog(QWidget& owner, QFileDialog::AcceptMode mode, const QString& title,
                      const QString& filter, const QString& suffix, const QString& start) {
  QFileDialog dialog(&owner, title, start, filter);
  dialog.setAcceptMode(mode);
  // Opening accepts only a file that is there; saving must also take a name that does not exist
  // yet.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

// Being a child of `owner`, the object is deleted with it. The session and its driver are held by
// reference and must last as long.
TSheetCommandMenu::TSheetCommandMenu(QWidget& owner, TSettingsSession& session)
    : QObject(&owner), Owner(owner), Session(session), Driver(session.Driver) {}

// Goes down into submenus at any depth. Call it once per menu: a second pass would connect the
// commands again, and one click would run them twice.
void TSheetCommandMenu::Connect(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->menu()) {
      Connect(*action->menu());
    } else if (!action->isSeparator()) {
      ConnectAction(*action);
    }
  }
}

void TSheetCommandMenu::ConnectSwitch(QAction& action, bool& driverSwitch) {
  // The switch outlives the window: its mark starts cleared whatever the switch is.
  action.setCheckable(true);
  // Cleared before the connection is made, so the driver's switch is not overwritten. If the
  // switch is on already, the first click sets it on again and the second turns it off.
  action.setChecked(false);
  connect(&action, &QAction::toggled, this, [&driverSwitch](bool on) { driverSwitch = on; });
}

// The text has to match a name here exactly, so renaming a menu entry means changing it here too.
// A text that matches nothing leaves the action disabled.
void TSheetCommandMenu::ConnectAction(QAction& action) {
  const QString text = action.text();
  if (text == "Disable GMA") return ConnectSwitch(action, Driver.DisableGmaSwitch);
  if (text == "Disable Cached LUT") return ConnectSwitch(action, Driver.DisableCachedLutSwitch);
  if (text == "Default Profile") return ConnectSwitch(action, Driver.DefaultProfileSwitch);
  const std::map<QString, std::function<void()>> commands = {
      {"Custom Profile (Part 1.)", [this] { PrintCustomProfilePart1(Driver, *this); }},
      {"Custom Profile (Part 2.)", [this] { PrintCustomProfilePart2(Driver, *this, Names); }},
      {"Print Swatches", [this] { PrintSwatches(Driver, *this, Names); }},
      {"Color Patches (5x5x5)", [this] { PrintColorPatches(Driver, *this, Names, 10); }},
      {"Color Patches (6x6x6)", [this] { PrintColorPatches(Driver, *this, Names, 20); }},
      {"Color Patches", [this] { PrintColorPatches(Driver, *this, Names, 0); }},
      {"CMYK", [this] { PrintPrimaryCombinations(Driver, false); }},
      {"CMYKOrGr", [this] { PrintPrimaryCombinations(Driver, true); }},
      {"Linear Curve Test", [this] { Session.PrintShownTestPage(TTestPage::LinearCurveTest); }},
      {"Single Ramp", [this] { Session.PrintShownTestPage(TTestPage::SingleRamp); }},
      {"Calc Ink Mixture", [this] { CalcInkMixture(Driver, *this); }},
      {"Write GMA to Profile", [this] { WriteGmaToProfile(Driver); }},
      {"Print Saved Patches", [this] { PrintSavedPatches(Driver, *this); }},
      {"Set DebugPrintMode", [this] { SetDebugPrintMode(Driver); }},
      {"Edit GMA Window", [this] { EditGmaWindow(); }}};
  const auto command = commands.find(text);
  action.setEnabled(command != commands.end());
  if (command == commands.end()) return;
  // `run` is a copy, because the map goes away when this method returns. Exceptions are caught
  // inside the handler, as they must not travel through Qt's signal delivery.
  connect(&action, &QAction::triggered, this, [this, run = command->second] {
    try {
      run();
    } catch (const std::exception& failure) {
      ReportFailure(Driver, failure);
    }
  });
}

// The soft proof edits the block's mapping and black generation; of the two, only the GCR page
// shows anything, and the other pages keep what the user has typed into them.
void TSheetCommandMenu::EditGmaWindow() {
  // Set up before the dialog opens, so the page is refreshed even when ChooseSettings throws.
  const auto refresh = qScopeGuard([this] { Session.UpdateGcrPage(); });
  ChooseSettings(Driver, POMVEX_CHOOSE_SOFT_PROOF);
}

// Does not pass through the handler made in ConnectAction, so it needs its own catch.
void TSheetCommandMenu::PrintProfile() {
  try {
    PrintProfileSheet(Driver, *this, Names);
  } catch (const std::exception& failure) {
    ReportFailure(Driver, failure);
  }
}

std::optional<std::string> TSheetCommandMenu::ChooseProfileFile(const std::string& folder) {
  // Each command starts in its own folder; the last name is what the sheets print under.
  const QString start = DisplayText(folder);
  auto chosen = Chosen(RunFileDialog(
      Owner, QFileDialog::AcceptOpen, "Select Profile File",
      "Delvantix Profiles (*.icc *.ICC);;Delvantix Profiles Info (*.ini *.INI);;All Files (*)",
      "ini", start));
  // A cancelled dialog leaves the earlier name in place.
  if (chosen) Names.ProfileFile = *chosen;
  return chosen;
}

std::optional<std::string> TSheetCommandMenu::ChooseProfileInfoFile(const std::string& name) {
  // The first save starts from the bare name. Later ones reuse the folder of the last file: after
  // "/out/a.bin", a proposed "b.bin" becomes "/out/b.bin".
  const std::string start = Names.ProfileInfoFile.empty()
                                ? name
                                : WithTrailingSlash(FolderOf(Names.ProfileInfoFile)) + name;
  auto chosen = Chosen(RunFileDialog(Owner, QFileDialog::AcceptSave, "Save Profile Information",
                                     "Binary Data (*.bin *.BIN)", "bin", DisplayText(start)));
  if (chosen) Names.ProfileInfoFile = *chosen;
  return chosen;
}

std::optional<std::string> TSheetCommandMenu::ChooseSavedPatchFile() {
  return Chosen(RunFileDialog(Owner, QFileDialog::AcceptOpen, "Load Ink Image to Print",
                              "Saved Patch File (*.INK *.ink)", {}, {}));
}

// Catches only the error that stands for unsaved entries. Any other exception goes on to the
// handler around the command that asked for the wizard.
bool TSheetCommandMenu::RunProfileWizard(TProfileSheetInfo& info) {
  try {
    return pomvex::RunProfileWizard(&Owner, Driver.System.ConfigDir + "profilewiz.ini", info);
  } catch (const std::system_error& failure) {
    // The record is filled; only the entries for the next run are lost.
    ReportFailure(Driver, failure, "The wizard's entries could not be kept for the next time.\r");
    // Still true, so the command goes on with the sheet the user has just described.
    return true;
  }
}

void TSheetCommandMenu::CopyToClipboard(const QImage& picture) {
  QGuiApplication::clipboard()->setImage(picture);
}

void TSheetCommandMenu::CopyToClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(DisplayText(text));
}

void TSheetCommandMenu::ShowSettings() { Session.DataToScreen(); }

}  // namespace pomvex
