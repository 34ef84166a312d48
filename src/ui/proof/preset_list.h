// The soft proof's list of the profile's presets. The first item is the record being edited, in
// grey and set apart from the presets by a line while the list is open. Each item keeps the
// description's own bytes, whatever code page they are in; the text shown is read from them.
#pragma once

#include <QComboBox>
#include <string>

namespace pomvex {

class TPresetList : public QComboBox {
 public:
  static constexpr int kItemHeight = 17;

  explicit TPresetList(QWidget* parent = nullptr);

  void AddDesc(const std::string& desc);
  // The first item.
  void SetCurrentRecord(const std::string& desc);
  // The bytes of the item's description.
  std::string DescOf(int item) const;

  bool Open() const { return Shown; }

  void showPopup() override;
  void hidePopup() override;

 private:
  bool Shown = false;
};

}  // namespace pomvex
