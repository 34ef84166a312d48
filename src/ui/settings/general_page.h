#pragma once

#include <QButtonGroup>
#include <memory>

#include "driver/settings_presets.h"
#include "ui/settings/settings_session.h"

namespace pomvex {

namespace Ui {
class TGeneralPage;
}

// The driver's name, the presets, the print modes, and whether the profile fits the settings.
class TGeneralPage : public QWidget {
 public:
  explicit TGeneralPage(TSettingsSession& session);
  ~TGeneralPage() override;

  void DataToScreen();
  void ScreenToData();
  // Shows the profile check of the session.
  void ShowProfileCheck();

  void StorePreset();
  void RemovePreset();
  void LoadPreset(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChoosePrintMode(int mode);

  TSettingsSession& Session;
  std::unique_ptr<Ui::TGeneralPage> Form;
  TSettingsPresets Presets;
  QButtonGroup Modes;
};

}  // namespace pomvex
