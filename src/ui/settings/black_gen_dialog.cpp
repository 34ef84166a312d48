/*
 * Lets the user shape a black-generation record with five number boxes or a preset, and shows the
 * result as a graph. Record refers to the caller's object, so an edit takes effect there at once,
 * while OpenCopy keeps the opening values for going back. LoadControls and StoreControls carry
 * values between the record and the boxes. The record and the curves are held by reference and
 * must outlive the dialog.
 */
#include "ui/settings/black_gen_dialog.h"

#include <QMouseEvent>

#include "base/rounding.h"
#include "drawing/black_gen_editor_graph.h"
#include "ui_black_gen_dialog.h"

namespace pomvex {
namespace {

constexpr const char* kBeginHint =
    "The blue area of the graph represents the range of \n"
    "black values that is comprised solely of black ink.\n \n"
    "There is no black generation in this area.\n  \n"
    "It is useful to set this value for the darker regions to \n"
    "minimize the amount of ink required for very dark\ncolors.";
constexpr const char* kEndHint =
    "The yllow area of the graph represents the range of \n"
    "black values that is comprised solely of neutral\n"
    "combinations of cyan, magenta and yellow ink.\n \n"
    "There is total black generation in this area.\n  \n"
    "It is useful to set this value for the lighter regions to \n"
    "minimize the amount of black ink used in lighter\n"
    "colors, as they can look dirty as a result of the\n"
    "black specs, in contrast to the equivilant amount\nof CMY combinations.";

}  // namespace

Tfblackgen::Tfblackgen(TBlackGeneration& record, const TLoadedCurves& curves)
    : Record(record), OpenCopy(record), Curves(curves), Form(new Ui::Tfblackgen) {
  Form->setupUi(this);
  // Item 0 stands for the opening values and the presets follow from item 1, which is why
  // ChoosePreset subtracts one.
  Form->ComboBox1->addItem("Current Settings");
  for (const TBlackGenPreset& preset : BlackGenPresets) {
    Form->ComboBox1->addItem(QString::fromUtf8(preset.Text.data(), preset.Text.size()));
  }
  Form->ComboBox1->setCurrentIndex(-1);
  Form->Shape1->setToolTip(kBeginHint);
  Form->Shape2->setToolTip(kEndHint);
  Form->p1->SetPicture(DrawGreyRamp({257, 17}));
  // Without tracking, Qt reports mouse moves only while a button is held, and the status bar would
  // not follow the pointer.
  Form->p->setMouseTracking(true);
  Form->p->installEventFilter(this);
  Form->StatusBar1->showMessage("Black Generation Module V1.0");

  for (QDoubleSpinBox* edit : {Form->rxx1, Form->RXY1, Form->rxx2, Form->rxy2, Form->RXMAXINK}) {
    connect(edit, &QDoubleSpinBox::valueChanged, this, &Tfblackgen::ControlChanged);
  }
  // `activated` comes from the user's choice alone, so clearing the list with setCurrentIndex(-1)
  // does not run ChoosePreset.
  connect(Form->ComboBox1, &QComboBox::activated, this, &Tfblackgen::ChoosePreset);
  // Goes back to the opening record with its ink limit, unlike item 0 of the list, which keeps the
  // present limit.
  connect(Form->Button2, &QPushButton::clicked, this, [this] {
    Record = OpenCopy;
    LoadControls();
    DrawGraph();
  });
  connect(Form->Button3, &QPushButton::clicked, this, &QDialog::accept);
  connect(Form->Button4, &QPushButton::clicked, this, &QDialog::reject);
  LoadControls();
  DrawGraph();
}

// Defined here because the form's class is complete only in this file, and the unique_ptr needs
// that to delete it.
Tfblackgen::~Tfblackgen() = default;

void Tfblackgen::LoadControls() {
  // Each setValue may emit valueChanged. Without the flag the first one would reach StoreControls
  // and overwrite the record with boxes not yet loaded.
  Loading = true;
  Form->rxx1->setValue(Record.Begin);
  Form->RXY1->setValue(Record.Smoothing);
  Form->rxx2->setValue(Record.End);
  Form->rxy2->setValue(Record.Effect);
  // The record counts the limit in 0 to 255, the box in percent: 204 shows as 80, and
  // StoreControls makes 80 * 2.55 = 204 of it again.
  Form->RXMAXINK->setValue(Record.InkLimit * 100.0 / 255);
  Loading = false;
}

// Writes just the five values that have a box; the record's Mode stays as it is.
void Tfblackgen::StoreControls() {
  Record.Begin = Form->rxx1->value();
  Record.Smoothing = Form->RXY1->value();
  Record.End = Form->rxx2->value();
  Record.Effect = Form->rxy2->value();
  Record.InkLimit = Round(Form->RXMAXINK->value() * 2.55);
}

// Accepting, rejecting and Escape all come through here, so this one test puts the opening record
// back however the dialog is left without acceptance.
void Tfblackgen::done(int result) {
  if (result != QDialog::Accepted) Record = OpenCopy;
  QDialog::done(result);
}

bool Tfblackgen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Form->p && event->type() == QEvent::MouseMove) {
    // Both axes run backwards: pixel 0 reads as 100 % and pixel 255 as 0 %. The event is still
    // passed on afterwards.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    Form->StatusBar1->showMessage(
        QString::asprintf("Black Channel Value: %.2f%s  Ink Value: %.2f%s", (255 - at.x()) / 2.55,
                          "%", (255 - at.y()) / 2.55, "%"));
  }
  return QDialog::eventFilter(watched, event);
}

void Tfblackgen::ControlChanged() {
  if (Loading) return;
  StoreControls();
  // Values changed by hand no longer stand for the chosen preset, so the list shows none.
  Form->ComboBox1->setCurrentIndex(-1);
  DrawGraph();
}

void Tfblackgen::ChoosePreset(int item) {
  // A preset replaces the whole record, Mode included. The ink limit is saved first and put back,
  // so that choosing a curve leaves it alone.
  const int32_t inkLimit = Record.InkLimit;
  Record = item == 0 ? OpenCopy : BlackGenPresets[item - 1].Settings;
  Record.InkLimit = inkLimit;
  LoadControls();
  DrawGraph();
}

void Tfblackgen::DrawGraph() { Form->p->SetPicture(DrawBlackGenEditorGraph(Record, Curves)); }

}  // namespace pomvex
