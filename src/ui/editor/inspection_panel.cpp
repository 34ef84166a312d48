/*
 * Shows what becomes of one colour on its way to the inks, as memo lines, six bars and a copy on
 * the clipboard. The colour arrives through TakeColor or the colour dialog and is kept in
 * Inspected, which the swatch displays and Inspect reads. A colour chosen in the dialog is also
 * passed to the editor's views, while TakeColor inspects at once only if the box is checked.
 * Loading the profile is a separate step that does not refresh the memo or the bars.
 */
#include "ui/editor/inspection_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QMouseEvent>

#include "ui/editor/color_inspection.h"
#include "ui_inspection_panel.h"

namespace pomvex {
namespace {

void Fill(QWidget& widget, QColor color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, color);
  widget.setPalette(palette);
}

// The locale's decimal point if it is a single ASCII character, else a full stop, since the result
// has to fit in one char.
char DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? point[0].toLatin1() : '.';
}

}  // namespace

// A QObject so that it can be the swatch's event filter. It has no parent, so the panel's
// unique_ptr is its sole owner; the four references must outlive the panel.
struct TInspectionPanel::TParts : QObject {
  TParts(TColorEngine& color, TUserInterface& user, TEditorState& state, TEditorViews& views)
      : Color(color), User(user), State(state), Views(views) {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  void ChooseColor();
  void Load();
  TRgb Swatch() const;

  TColorEngine& Color;
  TUserInterface& User;
  TEditorState& State;
  TEditorViews& Views;
  Ui::TInspectionPanel Form;
  QColor Inspected = Qt::white;
};

TInspectionPanel::TInspectionPanel(TColorEngine& color, TUserInterface& user, TEditorState& state,
                                   TEditorViews& views, QWidget* parent)
    : QWidget(parent), Parts(std::make_unique<TParts>(color, user, state, views)) {
  // The lambdas below capture this reference. It names the heap object, not a local, so it stays
  // valid after the constructor returns.
  TParts& parts = *Parts;
  Ui::TInspectionPanel& form = parts.Form;
  form.setupUi(this);
  Fill(*form.shapelut, parts.Inspected);
  form.shapelut->installEventFilter(&parts);
  const std::pair<QWidget*, QColor> bars[] = {
      {form.blackBar, {128, 128, 128}}, {form.cyanBar, {0, 128, 255}},
      {form.magentaBar, {128, 0, 128}}, {form.yellowBar, {232, 232, 0}},
      {form.orangeBar, {255, 128, 64}}, {form.greenBar, {0, 255, 64}}};
  for (const auto& [bar, inkColor] : bars) Fill(*bar, inkColor);

  connect(form.DSHOWLUT, &QPushButton::clicked, this, &TInspectionPanel::Inspect);
  connect(form.dloadlut, &QPushButton::clicked, this, [&parts] { parts.Load(); });
  // The signal is clicked, not toggled: checking the box from code loads nothing.
  connect(form.checklut, &QCheckBox::clicked, this, [&parts](bool checked) {
    if (checked) parts.Load();
  });
}

// Defined here because unique_ptr needs the complete TParts to delete it.
TInspectionPanel::~TInspectionPanel() = default;

void TInspectionPanel::TakeColor(TRgb color) {
  Parts->Inspected = QColor(color.R, color.G, color.B);
  Fill(*Parts->Form.shapelut, Parts->Inspected);
  if (Parts->Form.checklut->isChecked()) Inspect();
}

void TInspectionPanel::Inspect() {
  Ui::TInspectionPanel& form = Parts->Form;
  const TColorInspection inspection =
      InspectColor(Parts->Color, Parts->Swatch(), DecimalSeparator());
  QStringList lines;
  for (const std::string& line : inspection.Lines) lines << QString::fromStdString(line);
  form.memo->setPlainText(lines.join('\n'));

  // The order must match that of the inspection's Inks, which are read by the same index.
  const std::pair<QWidget*, QLabel*> bars[] = {
      {form.blackBar, form.blackAmount},     {form.cyanBar, form.cyanAmount},
      {form.magentaBar, form.magentaAmount}, {form.yellowBar, form.yellowAmount},
      {form.orangeBar, form.orangeAmount},   {form.greenBar, form.greenAmount}};
  for (int ink = 0; ink < 6; ++ink) {
    const int amount = inspection.Inks[ink];
    const auto& [bar, label] = bars[ink];
    // The bar is one pixel wide per unit and stops at 255, while the label keeps the full number:
    // 300 gives a bar of 255 and the text 300.
    bar->resize(std::clamp(amount, 0, 255), bar->height());
    label->setText(QString::number(amount));
  }
  // As the memo's text: each line ends with CR LF.
  QString text;
  for (const QString& line : form.memo->toPlainText().split('\n')) text += line + "\r\n";
  // Each inspection replaces what the clipboard held, also one started by TakeColor.
  QApplication::clipboard()->setText(text);
}

bool TInspectionPanel::TParts::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Form.shapelut && event->type() == QEvent::MouseButtonPress) {
    ChooseColor();
    // The press is used up here; other events go on to the swatch.
    return true;
  }
  return false;
}

void TInspectionPanel::TParts::ChooseColor() {
  QColorDialog dialog(Inspected, Form.shapelut->window());
  dialog.setObjectName("colorDialog");
  // Cancelling leaves the colour, the swatch and the views as they were.
  if (dialog.exec() != QDialog::Accepted) return;
  const QColor chosen = dialog.selectedColor();
  Inspected = chosen;
  Fill(*Form.shapelut, chosen);
  Views.SelectColor({chosen.red(), chosen.green(), chosen.blue()});
}

// The editor's controls keep what they show; the plots follow at their next repaint.
void TInspectionPanel::TParts::Load() {
  try {
    // At most the first 255 bytes of the path are used. A TProfileError ends in a message; other
    // exceptions pass through.
    LoadProfile(Color, State.ProfilePath.substr(0, 255), /*withTable=*/true, 0);
  } catch (const TProfileError& error) {
    User.ShowMessage(TMessageKind::Error, error.what());
  }
}

TRgb TInspectionPanel::TParts::Swatch() const {
  return {Inspected.red(), Inspected.green(), Inspected.blue()};
}

}  // namespace pomvex
