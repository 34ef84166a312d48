// Every window of the settings, at 100 % and at 200 %: no text is cut off, and a picture of each
// is left in the test folder for a person to look at.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "driver/help_topics.h"
#include "support/window_look.h"
#include "ui/profiles/profile_manager.h"
#include "ui/settings/black_gen_dialog.h"
#include "ui/settings/help_popup.h"
#include "ui/settings/path_editor.h"
#include "ui/settings/settings_dialog.h"

namespace pomvex {
namespace {

// The scale is a constructor argument, so both scales run the same walk through the windows.
class TSettingsLook : public test::TWindowsLook {
 protected:
  explicit TSettingsLook(int scale) : TWindowsLook(scale) {}

  void LookAtEveryWindow();
};

void TSettingsLook::LookAtEveryWindow() {
  Tfsettings dialog(Driver);
  dialog.DataToScreen();
  // Found by object name, so the tab widget must keep the name "pages".
  auto& pages = *dialog.findChild<QTabWidget*>("pages");
  for (int page = 0; page < pages.count(); ++page) {
    // Only the current tab's page is visible, so each is selected before the look. A tab "&Paper
    // Size" would give the name settings-paper-size.
    pages.setCurrentIndex(page);
    Look(dialog,
         "settings-" + pages.tabText(page).remove('&').toLower().replace(' ', '-').toStdString());
  }
  dialog.hide();

  Tfpaths paths(Driver, nullptr);
  paths.LoadPaths();
  Look(paths, "paths");
  paths.hide();

  // The dialog gets a copy, so the block's own record stays as it is.
  TBlackGeneration record = Settings.BlackGeneration;
  Tfblackgen black(record, Driver.Color.Curves);
  Look(black, "black-generation");
  black.hide();

  Tfgetprofile manager(Driver);
  Look(manager, "profile-manager");
  manager.hide();

  // A topic made up here keeps the picture independent of the shipped help file; the empty string
  // is a blank line between paragraphs.
  const THelpTopic help = {"Screening",
                           "Alt + D",
                           "Delvantix.pdf 16",
                           {"How the screen is chosen.", "", "A second paragraph."}};
  TfhelpPopup popup("Dither", help, Driver.System.HostDir);
  Look(popup, "help");
}

using WindowsAtOneHundred = test::TAtScale<TSettingsLook, 1>;
using WindowsAtTwoHundred = test::TAtScale<TSettingsLook, 2>;

TEST_F(WindowsAtOneHundred, CutNoTextOff) { LookAtEveryWindow(); }
TEST_F(WindowsAtTwoHundred, CutNoTextOff) { LookAtEveryWindow(); }

}  // namespace
}  // namespace pomvex
