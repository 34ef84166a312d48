/*
 * Turns typed text such as "2 in" into a length and switches the box to the unit named. Validation
 * and conversion share Parse; conversion also notes a named unit in Typed, and TakeUnit applies
 * that note when editing finishes. Until then the value stays in the unit shown.
 */
#include "ui/proof/typed_length_edit.h"

#include <QRegularExpression>

namespace pomvex {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kLongest = 100'000;  // mm

}  // namespace

TTypedLengthEdit::TTypedLengthEdit(QWidget* parent) : TLengthEdit(parent) {
  connect(this, &QDoubleSpinBox::valueChanged, this, [this] { Changed(); });
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] { TakeUnit(); });
}

// A number, then perhaps a unit, then perhaps the unit that was shown before.
TTypedLengthEdit::TEntry TTypedLengthEdit::Parse(const QString& text,
                                                 QValidator::State& state) const {
  // The middle group is greedy: "50 mm" gives the unit mm and leaves the last group empty, while
  // "2 in mm" gives in and ignores the old suffix.
  static const QRegularExpression kForm(
      R"(^\s*([0-9]*(?:[.,][0-9]*)?)\s*([A-Za-z"]*)\s*(mm|in)?\s*$)");
  const QRegularExpressionMatch parts = kForm.match(text);
  state = QValidator::Invalid;
  if (!parts.hasMatch()) return {};
  const QString number = parts.captured(1), unit = parts.captured(2).toLower();
  TEntry entry;
  if (unit == "mm") entry.Inches = false;
  if (unit == "in" || unit == "\"") entry.Inches = true;
  // A lone first letter is let through as unfinished, or the second could not be typed.
  const bool partOfUnit = unit == "m" || unit == "i";
  if (!unit.isEmpty() && !entry.Inches && !partOfUnit) return {};
  bool ok = false;
  entry.Value = locale().toDouble(number, &ok);
  // Where the locale refuses "2,5", the comma is read as a point.
  if (!ok) entry.Value = QString(number).replace(',', '.').toDouble(&ok);
  const bool inches = entry.Inches.value_or(ShownInInches());
  // The limit holds in millimetres: 4000 in is 101600 mm and is refused.
  if (ok && entry.Value * (inches ? kMillimetresPerInch : 1) > kLongest) return {};
  state = ok && !partOfUnit ? QValidator::Acceptable : QValidator::Intermediate;
  return entry;
}

QValidator::State TTypedLengthEdit::validate(QString& input, int&) const {
  QValidator::State state;
  Parse(input, state);
  return state;
}

// In the unit shown; a unit typed in takes over once the entry is finished.
double TTypedLengthEdit::valueFromText(const QString& text) const {
  QValidator::State state;
  const TEntry entry = Parse(text, state);
  const bool shownInInches = ShownInInches();
  if (!entry.Inches) {
    Typed.reset();
    return entry.Value;
  }
  const double millimetres = *entry.Inches ? entry.Value * kMillimetresPerInch : entry.Value;
  Typed = {*entry.Inches, millimetres};
  // With millimetres shown, "2 in" returns 50.8 and Typed keeps inches and 50.8.
  return shownInInches ? millimetres / kMillimetresPerInch : millimetres;
}

void TTypedLengthEdit::TakeUnit() {
  if (!Typed) return;
  const auto [inches, millimetres] = *Typed;
  // Cleared before the setters, so nothing they set off finds the old entry.
  Typed.reset();
  SetInches(inches);
  SetMillimetres(millimetres);
  Changed();
}

}  // namespace pomvex
