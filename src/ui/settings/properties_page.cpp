/*
 * Shows the printer's settings in controls and writes them back through the session. DataToScreen
 * fills the controls with the updating flag raised, so that the edits' change handlers stay quiet,
 * and ScreenToData reads them again. Most changes by the user go through ApplyScreen, which runs
 * the dialog-wide read and refill, not just this page's. The print mode buttons change the
 * settings directly, and a choice of model goes out through ModelChosen.
 */
#include "ui/settings/properties_page.h"

#include <QPainter>
#include <climits>

#include "driver/printer.h"
#include "ui/widgets/icons.h"
#include "ui_properties_page.h"

namespace pomvex {
namespace {

constexpr const char* kInkSetItems[] = {"0.   4 Color CMYK", "1.   6 Color CMYK+Or+Gr",
                                        "2.   6 Color CMYK+Lc+Lm", "3.   8 Color CMYK+Or+Gr+Lc+Lm",
                                        "4.   8 Color CMYK+Lc+Lm+Mc+mM"};
constexpr const char* kDotStyleItems[] = {"0.  N",  "1.  K4", "2.  K5",
                                          "3.  V1", "4.  V2", "5.  V3"};

constexpr double kFJ42RollWidth = 1066;
constexpr double kFJ52RollWidth = 1350;

// The inks of each set, as they sit in the printer, left to right.
const std::vector<QColor>& InkColors(int inkSet) {
  // Indexed like kInkSetItems, so a set added to one list belongs in the other, and in the bounds
  // of 5 here and in DataToScreen.
  static const std::vector<std::vector<QColor>> colors = {
      {Qt::black, Qt::cyan, Qt::magenta, Qt::yellow},
      {Qt::black, Qt::cyan, Qt::magenta, Qt::yellow, QColor(255, 128, 0), QColor(0, 160, 60)},
      {Qt::black, Qt::cyan, Qt::magenta, Qt::yellow, QColor(150, 230, 255), QColor(255, 170, 230)},
      {Qt::black, Qt::cyan, Qt::magenta, Qt::yellow, QColor(255, 128, 0), QColor(0, 160, 60),
       QColor(150, 230, 255), QColor(255, 170, 230)},
      {Qt::black, Qt::cyan, Qt::magenta, Qt::yellow, QColor(150, 230, 255), QColor(255, 170, 230),
       QColor(60, 200, 240), QColor(240, 100, 200)},
  };
  static const std::vector<QColor> none;
  // A number outside the list gives no inks, so the picture shows no cartridges and nothing is
  // read past the end.
  return inkSet >= 0 && inkSet < 5 ? colors[inkSet] : none;
}

// A spin box keeps to 0 to 99 by default, so a resolution of 720 would show, and later be stored,
// as 99.
void SetUnlimited(QSpinBox& edit) { edit.setRange(INT_MIN, INT_MAX); }

}  // namespace

TPropertiesPage::TPropertiesPage(TSettingsSession& session)
    : Session(session), Form(new Ui::TPropertiesPage) {
  Form->setupUi(this);
  for (const char* item : kInkSetItems) Form->ComboBox2->addItem(item);
  for (const char* item : kDotStyleItems) Form->dotStyle->addItem(item);
  for (QSpinBox* edit : {Form->passes, Form->dpiX, Form->dpiY, Form->inkSetNumber}) {
    SetUnlimited(*edit);
  }
  Form->printerPicture->setPixmap(PrinterIcon().pixmap(QSize(64, 56)));
  Form->titlePicture->setPixmap(PrinterIcon().pixmap(QSize(32, 28)));
  Form->inkSetPicture->setFixedSize(105, 23);
  Form->inkSetPicture->installEventFilter(this);

  connect(Form->update, &QPushButton::clicked, this, &TPropertiesPage::ApplyScreen);
  connect(Form->ComboBox2, &QComboBox::activated, this, [this](int index) {
    Form->inkSetNumber->setValue(index);
    ApplyScreen();
  });
  for (QSpinBox* edit : {Form->passes, Form->dpiX, Form->dpiY}) {
    connect(edit, &QSpinBox::valueChanged, this, [this] {
      // Filling the edits changes their values too; without the test, a half-filled page would be
      // written back to the settings.
      if (!Session.Updating) ApplyScreen();
    });
  }
  connect(Form->inkSetNumber, &QSpinBox::valueChanged, Form->inkSetPicture,
          qOverload<>(&QWidget::update));
  connect(Form->draft, &QPushButton::clicked, this, [this] { ChoosePrintMode("DRAFT"); });
  connect(Form->normal, &QPushButton::clicked, this, [this] { ChoosePrintMode("NORMAL"); });
  connect(Form->hires, &QPushButton::clicked, this, [this] { ChoosePrintMode("HIRES"); });
  connect(Form->ris42, &QRadioButton::clicked, this, [this] { ChooseModel(true); });
  connect(Form->ris52, &QRadioButton::clicked, this, [this] { ChooseModel(false); });
}

// Defined here, where Ui::TPropertiesPage is complete: unique_ptr cannot delete a type that is
// only declared, as in the header.
TPropertiesPage::~TPropertiesPage() = default;

void TPropertiesPage::DataToScreen() {
  const TUpdating updating(Session);
  const TPrinterSettings& settings = Session.Settings();
  (settings.ModelFJ42 ? Form->ris42 : Form->ris52)->setChecked(true);
  // A stored set of 7 leaves the list without a choice, while the number edit still shows 7, so
  // ScreenToData keeps it.
  Form->ComboBox2->setCurrentIndex(settings.InkSet >= 0 && settings.InkSet < 5 ? settings.InkSet
                                                                               : -1);
  Form->inkSetNumber->setValue(settings.InkSet);
  Form->dotStyle->setCurrentIndex(
      settings.DotStyle >= 0 && settings.DotStyle < 6 ? settings.DotStyle : 0);
  Form->passes->setValue(settings.Passes);
  Form->dpiX->setValue(settings.ResolutionX);
  Form->dpiY->setValue(settings.ResolutionY);
}

void TPropertiesPage::ScreenToData() {
  TPrinterSettings& settings = Session.Settings();
  settings.ModelFJ42 = Form->ris42->isChecked();
  settings.DotStyle = std::max(0, Form->dotStyle->currentIndex());
  // ReadEdit throws on an emptied edit, when the fields above it are already written; the dialog's
  // ScreenToData catches that and sets defaults.
  settings.InkSet = ReadEdit(*Form->inkSetNumber);
  settings.Passes = ReadEdit(*Form->passes);
  settings.ResolutionX = ReadEdit(*Form->dpiX);
  settings.ResolutionY = ReadEdit(*Form->dpiY);
}

bool TPropertiesPage::eventFilter(QObject* watched, QEvent* event) {
  // Painting on another widget works here because the filter runs within that widget's own paint
  // event. Returning true keeps the widget from painting itself as well.
  if (watched == Form->inkSetPicture && event->type() == QEvent::Paint) {
    QPainter painter(Form->inkSetPicture);
    DrawInkSetPicture(painter);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TPropertiesPage::ApplyScreen() {
  Session.ScreenToData();
  Session.DataToScreen();
}

void TPropertiesPage::ChoosePrintMode(const char* mode) {
  // The controls are not read between these two calls: they still hold the old values, which would
  // replace whatever the mode changed.
  SelectPrintMode(Session.Settings(), mode);
  Session.DataToScreen();
  Session.Driver.User.Beep();
}

void TPropertiesPage::ChooseModel(bool fj42) {
  if (Session.Updating) return;
  ModelChosen(fj42 ? kFJ42RollWidth : kFJ52RollWidth);
}

// One cartridge for each ink, at (0, 1) of the box.
void TPropertiesPage::DrawInkSetPicture(QPainter& painter) const {
  const std::vector<QColor>& inks = InkColors(Form->inkSetNumber->value());
  painter.setPen(QColor(kIconSlate));
  for (size_t i = 0; i < inks.size(); ++i) {
    painter.setBrush(inks[i]);
    // The eighth cartridge starts at 7 * 13 = 91 and ends, outline included, within the picture's
    // width of 105.
    painter.drawRect(QRect(static_cast<int>(i) * 13, 1, 11, 20));
  }
}

}  // namespace pomvex
