#pragma once

#include <functional>
#include <optional>

#include "ui/settings/length_edit.h"

namespace pomvex {

// A length box that also takes a unit after the number: "50 mm" or "2 in" switch the unit shown
// once the entry is finished.
class TTypedLengthEdit : public TLengthEdit {
 public:
  explicit TTypedLengthEdit(QWidget* parent = nullptr);

  // After each valid entry, and after the unit has changed.
  std::function<void()> Changed = [] {};

  QValidator::State validate(QString& input, int& position) const override;
  double valueFromText(const QString& text) const override;

 private:
  struct TEntry {
    double Value = 0;
    std::optional<bool> Inches;  // none without a unit
  };
  TEntry Parse(const QString& text, QValidator::State& state) const;
  bool ShownInInches() const { return suffix().trimmed() == "in"; }
  void TakeUnit();

  // The last entry that named a unit, in millimetres.
  mutable std::optional<std::pair<bool, double>> Typed;
};

}  // namespace pomvex
