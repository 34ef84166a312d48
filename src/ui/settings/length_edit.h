#pragma once

#include <QDoubleSpinBox>

namespace pomvex {

// A length kept in millimetres and shown in millimetres or inches, with the decimals it needs.
class TLengthEdit : public QDoubleSpinBox {
 public:
  explicit TLengthEdit(QWidget* parent = nullptr);

  double Millimetres() const { return Length; }
  void SetMillimetres(double millimetres);
  void SetInches(bool inches);

  QString textFromValue(double value) const override;

 private:
  void TakeTyped(double value);

  double Length = 0;
  bool Inches = true;
};

}  // namespace pomvex
