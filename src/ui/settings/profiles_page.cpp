#include "ui/settings/profiles_page.h"

#include "base/counted_string.h"
#include "base/text.h"
#include "drawing/profile_pictures.h"
#include "driver/printer.h"
#include "driver/profile_choice.h"
#include "driver/profile_library.h"
#include "ui/profiles/sheet_command_menu.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/profile_details.h"
#include "ui_profiles_page.h"

namespace pomvex {
namespace {

// The print commands, in the order of the menu.
void AddPrintCommands(QMenu& menu) {
  menu.addAction("Custom Profile (Part 1.)");
  menu.addAction("Custom Profile (Part 2.)");
  menu.addSeparator();
  for (const char* name : {"Print Swatches", "Color Patches (5x5x5)", "Color Patches (6x6x6)"}) {
    menu.addAction(name);
  }
  QMenu* combinations = menu.addMenu("Primary Combinations");
  combinations->addAction("CMYK");
  combinations->addAction("CMYKOrGr");
  QMenu* tests = menu.addMenu("Test Print");
  for (const char* name : {"Linear Curve Test", "Single Ramp", "Color Patches"}) {
    tests->addAction(name);
  }
  menu.addSeparator();
  QMenu* system = menu.addMenu("System");
  for (const char* name : {"Calc Ink Mixture", "Disable GMA", "Disable Cached LUT"}) {
    system->addAction(name);
  }
  system->addSeparator();
  for (const char* name : {"Write GMA to Profile", "Print Saved Patches", "Edit GMA Window"}) {
    system->addAction(name);
  }
  system->addSeparator();
  system->addAction("Set DebugPrintMode");
  menu.addAction("Default Profile");
}

}  // namespace

TProfilesPage::TProfilesPage(TSettingsSession& session)
    : Session(session), Form(new Ui::TProfilesPage) {
  Form->setupUi(this);
  AddPrintCommands(Commands);
  auto* sheetCommands = new TSheetCommandMenu(*this, session);
  sheetCommands->Connect(Commands);
  Form->advanced->setMenu(&Commands);
  connect(Form->printProfile, &QPushButton::clicked, sheetCommands,
          &TSheetCommandMenu::PrintProfile);
  Form->errorPicture->setPixmap(SignPixmap(TMessageKind::Error, devicePixelRatioF())
                                    .scaled(QSize(20, 20) * devicePixelRatioF(),
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // One stop past the widest label, so that every value starts in the same column.
  const QFontMetrics metrics = Form->details->fontMetrics();
  Form->details->setTabStopDistance(metrics.horizontalAdvance("Media") +
                                    3 * metrics.averageCharWidth());
  Form->tonePicture->SetBordered(false);

  connect(Form->selectProfile, &QPushButton::clicked, this, &TProfilesPage::SelectProfile);
  connect(Form->findClosest, &QPushButton::clicked, this, &TProfilesPage::FindClosest);
  connect(Form->profilesHelp, &QPushButton::clicked, this,
          [this] { Session.ShowHelp(*Form->profilesHelp, "Profiles"); });
}

TProfilesPage::~TProfilesPage() = default;

void TProfilesPage::UpdateProfilePage() {
  TDriver& driver = Session.Driver;
  const std::string path =
      ResolveProfilePath(driver.Color, TextOf(driver.PrinterSettings.ProfilePath));
  ShowProfileDetails(driver.Color, path, *Form->gamutPicture, *Form->tonePicture, *Form->details,
                     palette().button().color());
}

void TProfilesPage::ShowProfileCheck() {
  const TProfileCheck& check = Session.Check;
  Form->errorPicture->setVisible(check.Error);
  Form->errorPicture->setToolTip(DisplayText(check.Text));
  Form->errorText->setVisible(check.Error);
  Form->errorText->setText(DisplayText(check.Text));
}

void TProfilesPage::SelectProfile() {
  TDriver& driver = Session.Driver;
  TPrinterSettings& settings = driver.PrinterSettings;
  const std::string path = driver.User.ShowProfileManager(driver, TextOf(settings.ProfilePath),
                                                          std::string(kPrinterType));
  if (path.empty()) return;
  try {
    ApplyProfile(driver, path);
    ReadProfileGma(driver.Color, path, settings.GamutMapping);
  } catch (const std::exception& error) {
    ReportFailure(driver, error);
  }
  Session.DataToScreen();
}

void TProfilesPage::FindClosest() {
  TDriver& driver = Session.Driver;
  try {
    SelectClosestProfile(driver);
  } catch (const std::exception& error) {
    ReportFailure(driver, error);
  }
  Session.DataToScreen();
  driver.User.Beep();
  if (TextOf(driver.PrinterSettings.ProfilePath).empty()) {
    driver.User.ShowMessage(TMessageKind::Warning, "No matching profile found!");
  }
}

}  // namespace pomvex
