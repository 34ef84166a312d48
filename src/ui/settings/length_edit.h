#pragma once

#include <QDoubleSpinBox>
#include <optional>
#include <utility>

namespace pomvex {

// A length kept in millimetres and shown in millimetres or inches, with the decimals it needs. A
// number typed with a unit of its own (mm, in, cm, m, yd, ft) is converted, and the box shows that
// unit once the entry is finished.
class TLengthEdit : public QDoubleSpinBox {
 public:
  explicit TLengthEdit(QWidget* parent = nullptr);

  double Millimetres() const { return Length; }
  void SetMillimetres(double millimetres);
  void SetInches(bool inches);

  QString textFromValue(double value) const override;
  QValidator::State validate(QString& input, int& position) const override;
  double valueFromText(const QString& text) const override;

 private:
  struct TEntry {
    QValidator::State State = QValidator::Invalid;
    double Number = 0;
    std::optional<int> Unit;  // none when the text names none
  };
  TEntry Parse(const QString& text) const;
  void TakeTyped(double value);
  void TakeTypedUnit();

  double Length = 0;
  int Unit = 1;  // inches
  // The unit and the length in millimetres of the last text read that named a unit.
  mutable std::optional<std::pair<int, double>> Typed;
};

}  // namespace pomvex
