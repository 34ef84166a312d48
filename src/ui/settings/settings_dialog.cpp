/*
 * Builds the settings window and moves data between its pages and the driver's settings. The pages
 * share one session, whose callbacks lead back to DataToScreen and ScreenToData here, so a change
 * on one page can refresh the others. DataToScreen also renews the profile check that Confirm
 * consults. Confirm reads the controls, asks about a failed check, saves to the registry and then
 * closes, while ResetDefault changes the settings in memory and leaves saving to Confirm.
 */
#include "ui/settings/settings_dialog.h"

#include <QScopeGuard>
#include <QShortcut>
#include <utility>

#include "driver/help_topics.h"
#include "driver/settings.h"
#include "ui/settings/dither_page.h"
#include "ui/settings/gcr_page.h"
#include "ui/settings/general_page.h"
#include "ui/settings/output_page.h"
#include "ui/settings/page_size_page.h"
#include "ui/settings/profiles_page.h"
#include "ui/settings/properties_page.h"
#include "ui/widgets/icons.h"
#include "ui_settings_dialog.h"

namespace pomvex {

Tfsettings::Tfsettings(TDriver& driver)
    : Session{.Driver = driver,
              .HelpFile = HelpFilePathOf(driver.Folders, driver.System.HostDir),
              .Updating = false,
              .Check = {},
              .DataToScreen = {},
              .ScreenToData = {},
              .UpdateGcrPage = {}},
      Form(new Ui::Tfsettings) {
  Form->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // These callbacks follow page pointers that are set only further down, so a page's constructor
  // must not call them.
  Session.DataToScreen = [this] { DataToScreen(); };
  Session.ScreenToData = [this] { ScreenToData(); };
  Session.UpdateGcrPage = [this] { GcrPage->UpdateGcrPage(); };

  QTabWidget& pages = *Form->pages;
  // The tab widget takes ownership of the pages. General has to stay first, since CheckProfile
  // puts its error icon on tab 0.
  pages.addTab(GeneralPage = new TGeneralPage(Session), "&General");
  pages.addTab(OutputPage = new TOutputPage(Session), "Output");
  pages.addTab(ProfilesPage = new TProfilesPage(Session), "&Profiles");
  pages.addTab(DitherPage = new TDitherPage(Session), "&Dither");
  pages.addTab(GcrPage = new TGcrPage(Session), "GCR");
  pages.addTab(PageSizePage = new TPageSizePage(Session), "Page Size");
  pages.addTab(PropertiesPage = new TPropertiesPage(Session), "Properties");
  // The help topics name a key for each page; where the caption lacks the letter, the key is a
  // shortcut of the window that shows the page.
  const std::pair<Qt::Key, QWidget*> keyedPages[] = {{Qt::Key_M, GeneralPage},
                                                     {Qt::Key_Q, OutputPage},
                                                     {Qt::Key_F, OutputPage},
                                                     {Qt::Key_U, GcrPage}};
  for (const auto& [key, page] : keyedPages) {
    // The page pointer is copied into the slot, because the loop variable is gone by the time a
    // key is pressed.
    connect(new QShortcut(QKeySequence(Qt::ALT | key), this), &QShortcut::activated, this,
            [&pages, shown = page] { pages.setCurrentWidget(shown); });
  }
  PropertiesPage->ModelChosen = [this](double width) { PageSizePage->ShowRoll(width); };
  pages.setCurrentIndex(0);
  // As compact as the pages allow: their wrapped texts would otherwise spread it wide and leave
  // the pages half empty.
  resize(minimumSizeHint().expandedTo(QSize(400, 464)));

  connect(Form->ok, &QPushButton::clicked, this, &Tfsettings::Confirm);
  connect(Form->cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Form->resetDefault, &QPushButton::clicked, this, &Tfsettings::ResetDefault);
  connect(Form->help, &QPushButton::clicked, this, &Tfsettings::DataToScreen);
}

// Qt deletes the pages as children after the members, Session among them, are gone, so a page's
// destructor must not use its session.
Tfsettings::~Tfsettings() = default;

void Tfsettings::DataToScreen() {
  // Held for the whole pass, so that filling one page does not set off handlers that read pages
  // not yet filled.
  const TUpdating updating(Session);
  GeneralPage->DataToScreen();
  OutputPage->DataToScreen();
  DitherPage->UpdateDitherPage();
  GcrPage->UpdateGcrPage();
  ProfilesPage->UpdateProfilePage();
  CheckProfile();
  PageSizePage->DataToScreen();
  PropertiesPage->DataToScreen();
}

void Tfsettings::ScreenToData() {
  GeneralPage->ScreenToData();
  OutputPage->ScreenToData();
  // Printer fields that cannot all be read are none of them to be trusted.
  try {
    // An emptied resolution edit stops this halfway, with a new ink set beside an old resolution.
    // TUnreadableControl is no std::exception, so handlers for those would let it through.
    PropertiesPage->ScreenToData();
    PageSizePage->ScreenToData();
  } catch (const TUnreadableControl&) {
    SetDriverDefaults(Session.Settings());
  }
}

void Tfsettings::CheckProfile() {
  // The qualifier reaches the free function; the bare name would find this member, which takes no
  // argument.
  Session.Check = pomvex::CheckProfile(Session.Driver);
  GeneralPage->ShowProfileCheck();
  ProfilesPage->ShowProfileCheck();
  const bool error = Session.Check.Error;
  Form->pages->setTabIcon(
      0, error ? QIcon(SignPixmap(TMessageKind::Error, devicePixelRatioF())) : QIcon());
}

void Tfsettings::Confirm() {
  // Fetches what the controls have not written at once; otherwise those edits would be missing
  // from the saved settings.
  ScreenToData();
  TDriver& driver = Session.Driver;
  if (Session.Check.Error &&
      !driver.User.AskYesNo(TMessageKind::Warning,
                            "There is a problem with the current settings, do you wish to "
                            "continue anyway?\r\r" +
                                Session.Check.Text)) {
    return;
  }
  try {
    // A failed save is reported and leaves the window open, so the user can try again or cancel.
    SaveSettingsToRegistry(driver.Registry, driver.PrinterSettings);
  } catch (const std::exception& error) {
    ReportFailure(driver, error);
    return;
  }
  accept();
}

void Tfsettings::ResetDefault() {
  TDriver& driver = Session.Driver;
  if (!driver.User.AskYesNo(TMessageKind::Confirmation, "Reset Settings to Default Values?")) {
    return;
  }
  ResetSettings(driver.Color, driver.PrinterSettings);
  DataToScreen();
}

}  // namespace pomvex
