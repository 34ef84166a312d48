#pragma once

#include <functional>
#include <memory>

#include "ui/settings/settings_session.h"

namespace pomvex {

namespace Ui {
class TPropertiesPage;
}

// The printer as it is set: model, ink set, print mode, dot style, passes and resolution.
class TPropertiesPage : public QWidget {
 public:
  explicit TPropertiesPage(TSettingsSession& session);
  ~TPropertiesPage() override;

  void DataToScreen();
  void ScreenToData();

  // With the roll width of the model that the user chose.
  std::function<void(double widthMillimetres)> ModelChosen = [](double) {};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyScreen();
  void ChoosePrintMode(const char* mode);
  void ChooseModel(bool fj42);
  void DrawInkSetPicture(QPainter& painter) const;

  TSettingsSession& Session;
  std::unique_ptr<Ui::TPropertiesPage> Form;
};

}  // namespace pomvex
