/*
 * Shows the printer, profile and status of the session, switches between print modes and keeps
 * named presets of the settings. DataToScreen and ScreenToData move this page's fields, while the
 * methods of the same names on the session are called when more than this page is concerned.
 * ShowProfileCheck displays the result held in Session.Check and derives the marked mode from it.
 * Presets are stored and read through the driver's registry.
 */
#include "ui/settings/general_page.h"

#include <QPainter>
#include <QTimer>
#include <system_error>

#include "base/counted_string.h"
#include "base/text.h"
#include "driver/manual.h"
#include "driver/printer.h"
#include "driver/profile_choice.h"
#include "ui/widgets/icons.h"
#include "ui_general_page.h"

namespace pomvex {
namespace {

// The index is the id of the mode's radio. The text is passed to the driver and compared with the
// check's OutputCategory, so its spelling matters.
constexpr const char* kModeNames[] = {"DRAFT", "NORMAL", "HIRES"};
// One past the last name: this radio has no entry in kModeNames and must not be used as an index.
constexpr int kCustomMode = 3;

QPixmap StatusPicture(double pixelRatio) {
  // 64 x 56 logical units; a ratio of 2 gives 128 x 112 pixels, while the painter goes on in
  // logical units.
  QPixmap picture(QSize(64, 56) * pixelRatio);
  picture.setDevicePixelRatio(pixelRatio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawPrinter(painter, 0.3);
  return picture;
}

}  // namespace

TGeneralPage::TGeneralPage(TSettingsSession& session)
    : Session(session), Form(new Ui::TGeneralPage), Presets(session.Driver.Registry) {
  Form->setupUi(this);
  Modes.addButton(Form->radioDraft, 0);
  Modes.addButton(Form->radioNormal, 1);
  Modes.addButton(Form->radioHires, 2);
  Modes.addButton(Form->radioCustom, kCustomMode);
  Form->statusPicture->setPixmap(StatusPicture(devicePixelRatioF()));
  Form->statusPlaceholder->installEventFilter(this);
  // `scaled` counts device pixels, so the 20 x 20 is multiplied by the ratio, to 40 x 40 at a
  // ratio of 2.
  Form->errorPicture->setPixmap(SignPixmap(TMessageKind::Error, devicePixelRatioF())
                                    .scaled(QSize(20, 20) * devicePixelRatioF(),
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation));
  for (const std::string& name : Presets.Names()) Form->comboPreset->addItem(DisplayText(name));
  Form->comboPreset->setCurrentIndex(-1);

  connect(&Modes, &QButtonGroup::idClicked, this, &TGeneralPage::ChoosePrintMode);
  connect(Form->storePreset, &QToolButton::clicked, this, &TGeneralPage::StorePreset);
  connect(Form->removePreset, &QToolButton::clicked, this, &TGeneralPage::RemovePreset);
  // `activated` answers to the user's choice and not to setCurrentIndex, so selecting a newly
  // stored name or clearing the list loads no preset.
  connect(Form->comboPreset, &QComboBox::activated, this, &TGeneralPage::LoadPreset);
  connect(Form->manual, &QToolButton::clicked, this,
          [this] { OpenManual(Session.Driver.System.HostDir, kManualPage); });
  connect(Form->infoHelp, &QPushButton::clicked, this,
          [this] { Session.ShowHelp(*Form->infoHelp, "Printer Info"); });
  connect(Form->modeHelp, &QPushButton::clicked, this,
          [this] { Session.ShowHelp(*Form->modeHelp, "Printer mode"); });
}

TGeneralPage::~TGeneralPage() = default;

// The picture waits for the page's first paint, so that the page shows at once.
bool TGeneralPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Form->statusPlaceholder && event->type() == QEvent::Paint) {
    Form->statusPlaceholder->hide();
    update();
    // The queued call runs from the event loop once this paint event is over. Returning true keeps
    // the hidden placeholder from painting itself.
    QMetaObject::invokeMethod(Form->statusPicture, "show", Qt::QueuedConnection);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TGeneralPage::DataToScreen() {
  const TPrinterSettings& settings = Session.Settings();
  Form->driverLine->setText(DisplayText(TextOf(settings.DriverId)) +
                            " Size: " + QString::number(settings.Size));
  Form->profilePath->setText(DisplayText(TextOf(settings.ProfilePath)));
}

// The profile path is the one field of this page that is read back; the driver line is for
// display.
void TGeneralPage::ScreenToData() {
  Assign(Session.Settings().ProfilePath, Form->profilePath->text().toStdString());
}

void TGeneralPage::ShowProfileCheck() {
  const TProfileCheck& check = Session.Check;
  Form->statusProfile->setText(DisplayText(check.ProfileLine));
  Form->statusCurrent->setText(DisplayText(check.CurrentLine));
  Form->statusInkSet->setText(DisplayText(check.InkSetLine));
  Form->errorText->setText(DisplayText(check.Text));
  Form->errorPicture->setToolTip(DisplayText(check.Text));
  Form->errorPicture->setVisible(check.Error);
  Form->errorMarker->setVisible(check.Error);
  Form->checkboxError->setChecked(check.Error);

  const TUpdating updating(Session);
  // Custom is marked first and stays if the category matches no name. Otherwise the exclusive
  // group moves the mark: "HIRES" ends on radio 2.
  Form->radioCustom->setChecked(true);
  for (int mode = 0; mode < 3; ++mode) {
    if (check.OutputCategory == kModeNames[mode]) Modes.button(mode)->setChecked(true);
  }
}

void TGeneralPage::ChoosePrintMode(int mode) {
  // Leaves at once while the controls are being set from data, so that showing a mode does not
  // select it.
  if (Session.Updating) return;
  TDriver& driver = Session.Driver;
  driver.User.Beep();
  // Custom has no settings of its own; choosing it leaves the present ones alone.
  if (mode == kCustomMode) return;
  SelectPrintMode(driver.PrinterSettings, kModeNames[mode]);
  // The mode is already set at this point. If no profile can be selected the failure is reported,
  // the mode stays, and the screen is refreshed in either case.
  try {
    SelectClosestProfile(driver, kModeNames[mode]);
  } catch (const std::exception& error) {
    ReportFailure(driver, error);
  }
  Session.DataToScreen();
}

void TGeneralPage::StorePreset() {
  QComboBox& list = *Form->comboPreset;
  // Proposes the selected preset's name, so that storing over it takes just a confirmation.
  const std::string proposal = list.currentIndex() < 0 ? "" : list.currentText().toStdString();
  const std::optional<std::string> answer = Session.Driver.User.AskText(
      "Remember Printer Settings", "Select a name to describe the current printer settings",
      proposal);
  // A cancelled question and an empty name both end here with nothing stored.
  if (!answer || answer->empty()) return;
  const QString name = DisplayText(*answer);
  // MatchFixedString ignores case: with "Photo" in the list, "photo" adds no second entry.
  if (list.findText(name, Qt::MatchFixedString) < 0) {
    list.addItem(name);
    list.setCurrentIndex(list.count() - 1);
  }
  // Brings edits still on the screen into the settings first; without it the preset would hold the
  // older values.
  Session.ScreenToData();
  try {
    Presets.Store(*answer, Session.Settings());
  } catch (const std::system_error& error) {
    Session.Driver.User.ShowMessage(TMessageKind::Error, error.what());
    return;
  }
  // Reached only when storing succeeded, so the beep confirms it.
  Session.Driver.User.Beep();
}

void TGeneralPage::RemovePreset() {
  QComboBox& list = *Form->comboPreset;
  const int index = list.currentIndex();
  if (index < 0) return;
  // The name is read before removeItem, after which the index would mean another entry or none.
  const std::string name = list.itemText(index).toStdString();
  TUserInterface& user = Session.Driver.User;
  if (!user.AskYesNo(TMessageKind::Confirmation, "Delete Preset setting for " + name)) return;
  list.removeItem(index);
  // After a removal the list may select a neighbour by itself; clearing it avoids showing a preset
  // that was not chosen.
  list.setCurrentIndex(-1);
  try {
    Presets.Remove(name);
  } catch (const std::system_error& error) {
    user.ShowMessage(TMessageKind::Error, error.what());
  }
  user.Beep();
}

void TGeneralPage::LoadPreset(int index) {
  // The preset is loaded straight into the session's settings, and the session then refreshes the
  // screen from them. A negative index loads nothing and just refreshes.
  if (index >= 0)
    Presets.Load(Form->comboPreset->itemText(index).toStdString(), Session.Settings());
  Session.DataToScreen();
}

}  // namespace pomvex
