#include "ui/settings/length_edit.h"

#include <QRegularExpression>
#include <QSignalBlocker>
#include <cmath>
#include <string_view>

namespace pomvex {
namespace {

struct TUnit {
  const char* Name;
  double Millimetres;
};
constexpr TUnit kUnits[] = {{"mm", 1},   {"in", 25.4},  {"cm", 10},
                            {"m", 1000}, {"yd", 914.4}, {"ft", 304.8}};
constexpr int kMillimetres = 0;
constexpr int kInches = 1;
constexpr double kLongest = 100'000;  // mm

std::optional<int> UnitNamed(const QString& name) {
  for (int unit = 0; unit < static_cast<int>(std::size(kUnits)); ++unit) {
    if (name == kUnits[unit].Name) return unit;
  }
  return std::nullopt;
}

bool StartsAUnit(const QString& name, qsizetype longerThan = 0) {
  for (const TUnit& unit : kUnits) {
    const QString whole(unit.Name);
    if (whole.size() > longerThan && whole.startsWith(name)) return true;
  }
  return false;
}

}  // namespace

TLengthEdit::TLengthEdit(QWidget* parent) : QDoubleSpinBox(parent) {
  setDecimals(4);
  setRange(0, kLongest);
  connect(this, &QDoubleSpinBox::valueChanged, this, &TLengthEdit::TakeTyped);
  connect(this, &QAbstractSpinBox::editingFinished, this, &TLengthEdit::TakeTypedUnit);
}

void TLengthEdit::SetMillimetres(double millimetres) {
  Length = millimetres;
  Typed.reset();
  const QSignalBlocker quiet(this);
  setSuffix(QString(" ") + kUnits[Unit].Name);
  setValue(Length / kUnits[Unit].Millimetres);
}

void TLengthEdit::SetInches(bool inches) {
  Unit = inches ? kInches : kMillimetres;
  SetMillimetres(Length);
}

QString TLengthEdit::textFromValue(double value) const {
  return locale().toString(value, 'f', QLocale::FloatingPointShortest);
}

// A number, perhaps a unit, and perhaps the unit shown, which the suffix leaves behind.
TLengthEdit::TEntry TLengthEdit::Parse(const QString& text) const {
  static const QRegularExpression kForm(R"(^\s*([^A-Za-z"]*?)\s*([A-Za-z"]*)\s*([A-Za-z]*)\s*$)");
  const QRegularExpressionMatch parts = kForm.match(text);
  TEntry entry;
  if (!parts.hasMatch()) return entry;
  const QString number = parts.captured(1);
  const QString unit = parts.captured(2).toLower().replace('"', "in");
  const QString shown = parts.captured(3).toLower();
  if (!shown.isEmpty() && shown != kUnits[Unit].Name) return entry;
  bool partOfUnit = false;
  if (!unit.isEmpty()) {
    entry.Unit = UnitNamed(unit);
    partOfUnit = !entry.Unit && StartsAUnit(unit);
    if (!entry.Unit && !partOfUnit) return entry;
  }
  bool ok = false;
  entry.Number = locale().toDouble(number, &ok);
  if (!ok) entry.Number = QString(number).replace(',', '.').toDouble(&ok);
  const double millimetres = entry.Number * kUnits[entry.Unit.value_or(Unit)].Millimetres;
  if (ok && (entry.Number < 0 || millimetres > kLongest)) {
    // "150 m" may be on its way to "150 mm".
    if (entry.Number >= 0 && StartsAUnit(unit, unit.size())) entry.State = QValidator::Intermediate;
    return entry;
  }
  entry.State = ok && !partOfUnit ? QValidator::Acceptable : QValidator::Intermediate;
  return entry;
}

QValidator::State TLengthEdit::validate(QString& input, int&) const { return Parse(input).State; }

// In the unit shown; a unit typed in takes over once the entry is finished.
double TLengthEdit::valueFromText(const QString& text) const {
  const TEntry entry = Parse(text);
  if (!entry.Unit) {
    Typed.reset();
    return entry.Number;
  }
  const double millimetres = entry.Number * kUnits[*entry.Unit].Millimetres;
  Typed = {*entry.Unit, millimetres};
  return millimetres / kUnits[Unit].Millimetres;
}

// What the user typed; a length set in another unit is kept exactly until then, unless the value
// has been stepped away from it since.
void TLengthEdit::TakeTyped(double value) {
  if (Typed && std::abs(value - Typed->second / kUnits[Unit].Millimetres) >
                   0.5 * std::pow(10.0, -decimals())) {
    Typed.reset();
  }
  Length = Typed ? Typed->second : value * kUnits[Unit].Millimetres;
}

void TLengthEdit::TakeTypedUnit() {
  if (!Typed) return;
  const auto [unit, millimetres] = *Typed;
  Unit = unit;
  SetMillimetres(millimetres);
}

}  // namespace pomvex
