/*
 * Runs a wizard that lays out one tile per gamut mapping on a sheet, then builds, copies and
 * prints that sheet. Changes of tile, gap, page width, media or header box lead to
 * CalculateLayout, which stores the layout that PrintSheet later uses. SetSamples does not lay out
 * by itself, so the caller must run CalculateLayout after it. Layout and printing both let events
 * through, so the dialog may be changed or destroyed in the middle; each QPointer named alive
 * guards the code that follows.
 */
#include "ui/proof/print_wizard.h"

#include <QApplication>
#include <QBitmap>
#include <QClipboard>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

#include "base/text.h"
#include "drawing/sample_sheet.h"
#include "ui/proof/color_chart.h"
#include "ui/proof/header_editor.h"
#include "ui/proof/ui_print_wizard.h"
#include "ui/proof/wizard_pictures.h"

namespace pomvex {
namespace {

constexpr int kLastPage = 4;
constexpr double kLetterWidthMm = 200;
constexpr double kDefaultRollWidthMm = 1200;

constexpr char kPrinted[] =
    "Samples Printed.\rYou can retrieve the sample windows by\rloading the GMW file into the "
    "window list.";
constexpr char kNoSamples[] = "No samples were printed: there is no sample window to print.";
constexpr char kTooLarge[] =
    "Unable to generate preview!\rThe sample sheet is too large, so no samples were printed.";
constexpr char kNoPrinter[] =
    "No samples were printed: no printer is connected to the soft proof.\rThe sample sheet has "
    "been put on the clipboard.";

// Stretches to the header size without keeping proportions, so a header pasted or opened has the
// same size and format whatever its source.
QImage HeaderSized(const QImage& picture) {
  return picture.scaled(kSampleHeaderSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB888);
}

}  // namespace

struct Tfprintwiz::TParts {
  TParts(TColorEngine& color, TUserInterface& user) : Color(color), User(user) {}

  TColorEngine& Color;
  TUserInterface& User;
  Ui::Tfprintwiz Form;
  std::vector<TGamutMapping> Samples;
  std::string WindowFile;
  QString Caption;
  QImage Header = BuiltInHeader();
  TSampleLayout Layout;
  double RollWidthMm = kDefaultRollWidthMm;
  // LayingOut marks a layout run in progress and LayoutAgain a change that came during it;
  // CalculateLayout uses the pair to loop instead of nesting.
  bool LayingOut = false, LayoutAgain = false;
  bool Printing = false;
};

Tfprintwiz::Tfprintwiz(TColorEngine& color, TUserInterface& user, QWidget* parent)
    : QDialog(parent), Parts(std::make_unique<TParts>(color, user)) {
  Ui::Tfprintwiz& form = Parts->Form;
  form.setupUi(this);
  Parts->Caption = windowTitle();
  // The width is divided by 1000 to give millimetres, so 914400 becomes 914.4. A width of zero
  // keeps the default roll.
  if (color.MediaSize.width() != 0) Parts->RollWidthMm = color.MediaSize.width() / 1000.0;
  form.stripPicture->SetKind(TWizardPicture::Strip);
  form.sheetPicture->SetKind(TWizardPicture::Paper);
  form.printerPicture->SetKind(TWizardPicture::Printer);
  for (TLengthEdit* result : {form.mmNumEdit4, form.mmNumEdit5}) {
    result->setDecimals(2);
    result->SetInches(false);
  }
  ShowHeader();

  connect(form.nextButton, &QPushButton::clicked, this, [this] { GoNext(); });
  connect(form.backButton, &QPushButton::clicked, this, [this] { GoBack(); });
  connect(form.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(form.colorChartsButton, &QPushButton::clicked, this, [this] {
    Tfcolchart charts(Parts->Color, Parts->User, this);
    charts.exec();
  });
  const std::pair<QRadioButton*, double> sizes[] = {
      {form.RadioButton5, 25.4}, {form.RadioButton7, 50.8}, {form.RadioButton6, 76.2}};
  for (const auto& [button, millimetres] : sizes) {
    connect(button, &QRadioButton::toggled, this, [this, tile = millimetres](bool chosen) {
      // The signal also comes from the button being switched off; only the one switched on may set
      // the size.
      if (!chosen) return;
      Parts->Form.mmtilesize->SetMillimetres(tile);
      CalculateLayout();
    });
  }
  // A unit typed in changes what the box shows, not its length, so each valid entry lays out once.
  for (TLengthEdit* box : {form.mmtilesize, form.mmgapsize, form.mmpagewidth}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] { CalculateLayout(); });
  }
  connect(form.RadioButton8, &QRadioButton::toggled, this,
          [this](bool roll) { ChooseMedia(roll); });
  connect(form.CheckBox1, &QCheckBox::toggled, this, [this] {
    ShowHeader();
    CalculateLayout();
  });
  connect(form.SpeedButton4, &QToolButton::clicked, this, [this] { PasteHeader(); });
  connect(form.SpeedButton5, &QToolButton::clicked, this, [this] { OpenHeader(); });
  connect(form.SpeedButton6, &QToolButton::clicked, this,
          [this] { QApplication::clipboard()->setImage(Parts->Header); });
  connect(form.SpeedButton2, &QToolButton::clicked, this, [this] { EditHeader(); });
  connect(form.SpeedButton1, &QPushButton::clicked, this, [this] { Print(); });

  form.PageControl1->setCurrentIndex(0);
  form.mmgapsize->SetMillimetres(12.7);
  form.mmtilesize->SetMillimetres(25.4);
  CalculateLayout();
  form.mmpagewidth->SetMillimetres(kLetterWidthMm);
  CalculateLayout();
}

Tfprintwiz::~Tfprintwiz() = default;

void Tfprintwiz::SetWindowFile(const std::string& path) {
  Parts->WindowFile = path;
  // Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, which keeps the whole
  // path.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  setWindowTitle(Parts->Caption + " (" + DisplayText(name) + ")");
}

void Tfprintwiz::SetSamples(std::vector<TGamutMapping> samples) {
  if (samples.size() > kMostSamples) samples.resize(kMostSamples);
  Parts->Samples = std::move(samples);
}

// The loop runs again with fresh values as long as changes arrive, so the stored layout matches
// the last ones. A nested call only leaves a note and returns, before the layout it asked for
// exists.
void Tfprintwiz::CalculateLayout() {
  // Letting events through may bring another change: it is laid out when this run ends.
  if (Parts->LayingOut) {
    Parts->LayoutAgain = true;
    return;
  }
  Parts->LayingOut = true;
  const QPointer<Tfprintwiz> alive(this);
  do {
    Parts->LayoutAgain = false;
    Parts->User.Beep();
    Ui::Tfprintwiz& form = Parts->Form;
    const TPreview& preview = Parts->Color.Preview;
    const QSize previewSize =
        preview.Exists() ? QSize(preview.PreviewWidth, preview.PreviewHeight) : QSize(0, 0);
    const double tileMm = form.mmtilesize->Millimetres();
    const double pageMm = form.mmpagewidth->Millimetres();
    Parts->Layout =
        LayoutSamples({tileMm, form.mmgapsize->Millimetres(), pageMm, previewSize,
                       form.CheckBox1->isChecked(), static_cast<int>(Parts->Samples.size())});
    form.Label14->setText(QString::fromStdString(Parts->Layout.Arrangement()));
    form.mmNumEdit4->SetMillimetres(Parts->Layout.TotalWidthMm);
    form.mmNumEdit5->SetMillimetres(Parts->Layout.TotalHeightMm);
    form.sheetPicture->SetSheet(Parts->Layout, pageMm, tileMm);
    QCoreApplication::processEvents();
    // The wizard has been destroyed and Parts with it, so not even LayingOut may be reset.
    if (!alive) return;
  } while (Parts->LayoutAgain);
  Parts->LayingOut = false;
}

void Tfprintwiz::reject() {
  if (!Parts->Printing) QDialog::reject();
}

void Tfprintwiz::GoNext() {
  QStackedWidget& pages = *Parts->Form.PageControl1;
  // Tests the page before the move: Next on page 3 goes to page 4, the last, and switches itself
  // off.
  if (pages.currentIndex() > 2) Parts->Form.nextButton->setEnabled(false);
  pages.setCurrentIndex(std::min(pages.currentIndex() + 1, kLastPage));
  Parts->Form.backButton->setEnabled(true);
}

void Tfprintwiz::GoBack() {
  QStackedWidget& pages = *Parts->Form.PageControl1;
  // Also tested before the move: from page 1 the step leads to page 0, where Back has nowhere to
  // go.
  if (pages.currentIndex() <= 1) Parts->Form.backButton->setEnabled(false);
  pages.setCurrentIndex(std::max(pages.currentIndex() - 1, 0));
  Parts->Form.nextButton->setEnabled(true);
}

// Switching media replaces the page width, typed values included: a roll takes the engine's or the
// default width, a sheet 200 mm.
void Tfprintwiz::ChooseMedia(bool roll) {
  Parts->Form.sheetPicture->SetKind(roll ? TWizardPicture::Roll : TWizardPicture::Paper);
  Parts->Form.mmpagewidth->SetMillimetres(roll ? Parts->RollWidthMm : kLetterWidthMm);
  CalculateLayout();
}

// Left out of the sheet, the header shows its background colour as the window's.
void Tfprintwiz::ShowHeader() {
  QPixmap shown = QPixmap::fromImage(Parts->Header);
  if (!Parts->Form.CheckBox1->isChecked() && !Parts->Header.isNull()) {
    // The bottom left pixel stands for the background. A null header is kept out, as it has no
    // pixel to read.
    const QRgb background = Parts->Header.pixel(0, Parts->Header.height() - 1);
    shown.setMask(QBitmap::fromImage(Parts->Header.createMaskFromColor(background)));
  }
  Parts->Form.Image2->setPixmap(shown);
}

void Tfprintwiz::PasteHeader() {
  const QImage pasted = QApplication::clipboard()->image();
  if (pasted.isNull()) {
    return Parts->User.ShowMessage(TMessageKind::Warning,
                                   "Clipboard does not contain a valid graphic!");
  }
  // The layout depends on whether the header is included, not on its content, so only the picture
  // is shown afresh.
  Parts->Header = HeaderSized(pasted);
  ShowHeader();
}

void Tfprintwiz::OpenHeader() {
  const QString path =
      QFileDialog::getOpenFileName(this, "Select Header Bitmap (240 x 120 pixels)", {},
                                   "Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff);;"
                                   "All files (*)");
  if (path.isEmpty()) return;
  const QImage opened(path);
  if (opened.isNull()) {
    return Parts->User.ShowMessage(TMessageKind::Warning,
                                   path.toStdString() + " is not a picture that can be read.");
  }
  Parts->Header = HeaderSized(opened);
  ShowHeader();
}

void Tfprintwiz::EditHeader() {
  // The built-in header has not been through HeaderSized, so it gets the same format here. The
  // editor receives a pointer to Header itself, which leaves nothing to copy back.
  Parts->Header = Parts->Header.convertToFormat(QImage::Format_RGB888);
  Tfolepic editor(this);
  editor.SetPicture(&Parts->Header);
  editor.exec();
  ShowHeader();
}

void Tfprintwiz::Print() {
  // Printing lets events through, so a second click could arrive while the first run is still
  // active.
  if (Parts->Printing) return;
  const QPointer<Tfprintwiz> alive(this);
  const std::string outcome = PrintSheet();
  if (!alive) return;
  raise();
  activateWindow();
  Parts->User.ShowMessage(outcome == kPrinted ? TMessageKind::Information : TMessageKind::Warning,
                          outcome);
  // The wizard may be gone once the message has been shown, hence the second check. Otherwise it
  // closes whatever the outcome was.
  if (alive) accept();
}

std::string Tfprintwiz::PrintSheet() {
  Ui::Tfprintwiz& form = Parts->Form;
  // A copy, because a layout run during the events below would replace the one in Parts.
  const TSampleLayout layout = Parts->Layout;
  if (layout.Sheet.width() == 0) return kNoSamples;
  Parts->Printing = true;
  const auto enable = [&](bool enabled) {
    form.PageControl1->setEnabled(enabled);
    form.cancelButton->setEnabled(enabled);
    form.backButton->setEnabled(enabled);
  };
  enable(false);
  const QPointer<Tfprintwiz> alive(this);
  // Undoes the busy state on the way out, exceptions included. It runs after the guard below,
  // since locals are destroyed in reverse order, and touches the form only if the wizard still
  // exists.
  const auto done = qScopeGuard([&] {
    if (!alive) return;
    QApplication::restoreOverrideCursor();
    form.progressText->clear();
    form.ProgressBar1->setValue(0);
    enable(true);
    Parts->Printing = false;
  });
  // Each tile makes its sample the working mapping, and printing reloads the settings' one: the
  // window's own mapping and black generation, edited perhaps behind unchanged sliders, are put
  // back whatever became of the sheet.
  TColorEngine& color = Parts->Color;
  // Holds copies, and refers to the engine rather than to Parts, so it can restore both after the
  // wizard is gone.
  const auto keep =
      qScopeGuard([&color, gma = color.Transform.CurrentGma, blackGen = color.CurrentBlackGen] {
        color.CurrentBlackGen = blackGen;
        SetGmaSettings(color, gma);
      });
  form.ProgressBar1->setValue(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);

  const QFileInfo windowFile(QString::fromStdString(Parts->WindowFile));
  // The text joins the file's name, without its last extension, and today's date: out/test.a.gmw
  // gives [test.a] and the date in the locale's short form. With the header box clear, a null
  // image is passed.
  TSampleSheetContent content{
      Parts->Samples,
      form.CheckBox1->isChecked() ? BitmapToLab(Parts->Color.Spaces, Parts->Header) : QImage(),
      QString("[%1]  %2")
          .arg(windowFile.completeBaseName(),
               QLocale().toString(QDate::currentDate(), QLocale::ShortFormat))
          .toStdString()};
  QImage sheet;
  try {
    sheet = BuildSampleSheet(Parts->Color, layout, content, [&](int index, int count) {
      // Progress counts the tile at hand: index 2 of 8 shows 3/8 and 300 / 8 = 37 percent. Events
      // may destroy the wizard, so alive is tested before the form is used and again after they
      // have run.
      if (!alive) return false;
      form.progressText->setText(QString("Generating: %1/%2").arg(index + 1).arg(count));
      form.ProgressBar1->setValue((index + 1) * 100 / count);
      QCoreApplication::processEvents();
      return static_cast<bool>(alive);
    });
  } catch (const std::bad_alloc&) {
    return kTooLarge;
  }
  if (!alive) return {};
  const int dpi = SampleSheetDpi(layout, form.mmtilesize->Millimetres());
  // Copied before printing, so the sheet is already on the clipboard if there is no printer, as
  // kNoPrinter tells the user, or if printing throws.
  QApplication::clipboard()->setImage(sheet);
  try {
    return PrintLabBitmap(Parts->Color, sheet, {dpi, dpi}) ? kPrinted : kNoPrinter;
  } catch (const std::exception& error) {
    return std::string("No samples were printed: ") + error.what();
  }
}

}  // namespace pomvex
