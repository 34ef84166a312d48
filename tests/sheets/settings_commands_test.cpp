#include <gmock/gmock.h>

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <map>

#include "base/counted_string.h"
#include "platform/system_spooler.h"
#include "support/print_stream.h"
#include "support/sample_job.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/settings/settings_dialog.h"
#include "ui/windowed_interface.h"

namespace pomvex {
namespace {

using test::Control;

// The settings window with its real dialogs, printing into a file.
class SettingsCommands : public testing::Test {
 protected:
  SettingsCommands() {
    Sandbox.TakeOverEnvironment();
    PluginStartup(Driver);
    Assign(Driver.PrinterSettings.OutputFile, Sandbox.Path("job.prn"));
    Driver.PrinterSettings.ResolutionX = Driver.PrinterSettings.ResolutionY = 100;
    Dialog.DataToScreen();
    Dialog.show();
  }

  // Every action of the menu and its submenus, by text.
  static std::map<QString, QAction*> Actions(const QMenu& menu) {
    std::map<QString, QAction*> actions;
    for (QAction* action : menu.actions()) {
      if (action->menu())
        actions.merge(Actions(*action->menu()));
      else if (!action->isSeparator())
        actions[action->text()] = action;
    }
    return actions;
  }

  test::TSandbox Sandbox;
  TSystemSpooler Spooler{[this] { return Sandbox.Folder("spool"); }};
  TWindowedInterface User;
  TDriver Driver{
      {Sandbox.Folder("host"), Sandbox.Path("config/"), Sandbox.Folder("temp")}, Spooler, User};
  test::TScript Operator;
  Tfsettings Dialog{Driver};
};

// 709 x 114 pixels of ramp, cut to 60 %, at 100 dpi on both sides.
TEST_F(SettingsCommands, TheTestPageButtonPrintsAfterTheQuestion) {
  auto& pages = Control<QTabWidget>("pages");
  for (int page = 0; page < pages.count(); ++page) {
    if (pages.widget(page)->isAncestorOf(&Control<QPushButton>("testPage"))) {
      pages.setCurrentIndex(page);
    }
  }
  // A file name edited just before goes into the block before the sheet is built, once the user
  // has agreed to print; declined, the block keeps its own.
  Control<QLineEdit>("outputFile").setText(QString::fromStdString(Sandbox.Path("edited.prn")));
  Operator.Answer("Print test page?", QMessageBox::No);
  test::Click("testPage");
  EXPECT_EQ(TextOf(Driver.PrinterSettings.OutputFile), Sandbox.Path("job.prn"));
  Operator.Answer("Print test page?", QMessageBox::Yes);
  test::Click("testPage");
  const test::TPrintedRaster printed = test::ReadRaster(Sandbox.Read("edited.prn"));
  EXPECT_EQ(QSize(printed.Width, printed.RowCount), QSize(237, 192));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Sandbox.Path("job.prn"))));
}

TEST_F(SettingsCommands, EveryMenuCommandCanBeChosen) {
  QMenu* menu = Control<QToolButton>("advanced").menu();
  ASSERT_TRUE(menu);
  const auto actions = Actions(*menu);
  EXPECT_EQ(actions.size(), 18u);
  for (const auto& [text, action] : actions) {
    EXPECT_TRUE(action->isEnabled()) << text.toStdString();
  }
  Driver.DisableGmaSwitch = true;
  Tfsettings reopened(Driver);
  QAction* disableGma =
      Actions(*reopened.findChild<QToolButton*>("advanced")->menu())["Disable GMA"];
  EXPECT_FALSE(disableGma->isChecked());
  disableGma->trigger();
  EXPECT_TRUE(disableGma->isChecked());
  EXPECT_TRUE(Driver.DisableGmaSwitch);
  disableGma->trigger();
  EXPECT_FALSE(Driver.DisableGmaSwitch);
}

// The soft proof changes the black generation, which the GCR page then shows; a file name typed
// on the Output page is still there.
TEST_F(SettingsCommands, EditGmaWindowShowsTheNewBlackGenerationAndKeepsTypedText) {
  Assign(Driver.PrinterSettings.ProfilePath, test::WriteSampleProfile(Sandbox));
  Dialog.DataToScreen();
  const QString typed = QString::fromStdString(Sandbox.Path("typed.prn"));
  Control<QLineEdit>("outputFile").setText(typed);
  const TBlackGeneration light = {0.6, 0.5, 0.8, 0.6, 900, 1};
  Operator.When([] { return test::FindWindow("Soft Proof Virtual Printout Window V1.0"); },
                [&] {
                  Driver.Color.CurrentBlackGen = light;
                  test::Click("accept");
                });
  Actions(*Control<QToolButton>("advanced").menu())["Edit GMA Window"]->trigger();
  EXPECT_EQ(Driver.PrinterSettings.BlackGeneration.InkLimit, 900);
  EXPECT_TRUE(Control<QRadioButton>("rLightUCR").isChecked());
  EXPECT_EQ(Control<QLineEdit>("outputFile").text(), typed);
}

}  // namespace
}  // namespace pomvex
