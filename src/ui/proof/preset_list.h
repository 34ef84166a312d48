// The soft proof's list of the profile's presets. The first item is the record being edited, in
// grey and set apart from the presets by a line while the list is open.
#pragma once

#include <QComboBox>

namespace pomvex {

class TPresetList : public QComboBox {
 public:
  static constexpr int kItemHeight = 17;

  explicit TPresetList(QWidget* parent = nullptr);

  // The first item.
  void SetCurrentRecord(const QString& desc);

  bool Open() const { return Shown; }

  void showPopup() override;
  void hidePopup() override;

 private:
  bool Shown = false;
};

}  // namespace pomvex
