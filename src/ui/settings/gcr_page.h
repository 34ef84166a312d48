#pragma once

#include <QButtonGroup>
#include <memory>

#include "ui/settings/settings_session.h"

namespace pomvex {

namespace Ui {
class TGcrPage;
}

// The black generation: presets, the dialog for a curve of one's own, and a graph of the result.
class TGcrPage : public QWidget {
 public:
  explicit TGcrPage(TSettingsSession& session);
  ~TGcrPage() override;

  // Marks the preset that the settings hold, if any, and draws the graph again.
  void UpdateGcrPage();

 private:
  void ChoosePreset(int preset);
  void EditCustom();
  void SetMode(int mode);
  void SetRecord(const TBlackGeneration& record);
  void DrawGraph();

  TSettingsSession& Session;
  std::unique_ptr<Ui::TGcrPage> Form;
  QButtonGroup Presets;
  QButtonGroup Modes;
};

}  // namespace pomvex
