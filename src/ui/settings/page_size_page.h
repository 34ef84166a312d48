#pragma once

#include <memory>

#include "ui/settings/settings_session.h"

class QButtonGroup;

namespace pomvex {

namespace Ui {
class TPageSizePage;
}

// The media size: standard paper sizes, width and length, roll or sheet, orientation.
class TPageSizePage : public QWidget {
 public:
  explicit TPageSizePage(TSettingsSession& session);
  ~TPageSizePage() override;

  void DataToScreen();
  void ScreenToData();

  // The model's roll, which reaches the settings with the next read of the screen.
  void ShowRoll(double widthMillimetres);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseSize(int item);
  void SetPortrait(bool portrait);
  void ShowRollOrSheet();

  TSettingsSession& Session;
  std::unique_ptr<Ui::TPageSizePage> Form;
  QButtonGroup* Units = nullptr;  // the unit buttons', a child of the page
  bool Portrait = true;
};

}  // namespace pomvex
