#include "ui/settings/length_edit.h"

#include <QSignalBlocker>

namespace pomvex {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

TLengthEdit::TLengthEdit(QWidget* parent) : QDoubleSpinBox(parent) {
  setDecimals(4);
  setRange(0, 100'000);
  connect(this, &QDoubleSpinBox::valueChanged, this, &TLengthEdit::TakeTyped);
}

void TLengthEdit::SetMillimetres(double millimetres) {
  Length = millimetres;
  const QSignalBlocker quiet(this);
  setSuffix(Inches ? " in" : " mm");
  setValue(Inches ? Length / kMillimetresPerInch : Length);
}

void TLengthEdit::SetInches(bool inches) {
  Inches = inches;
  SetMillimetres(Length);
}

QString TLengthEdit::textFromValue(double value) const {
  return locale().toString(value, 'f', QLocale::FloatingPointShortest);
}

// What the user typed, in the unit shown; a length set in the other unit is kept exactly until
// then.
void TLengthEdit::TakeTyped(double value) { Length = Inches ? value * kMillimetresPerInch : value; }

}  // namespace pomvex
