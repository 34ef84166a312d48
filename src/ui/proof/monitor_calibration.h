// "Monitor Calibration Tool": edits, previews, lists and records the monitor model that the soft
// proof draws for.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QSlider>
#include <functional>
#include <memory>
#include <optional>

#include "color/color_engine.h"
#include "driver/user_interface.h"

namespace pomvex {

class TFCRTSET : public QDialog {
 public:
  // `repaintProof` shows the soft proof again after the model changed.
  TFCRTSET(TColorEngine& color, TUserInterface& user, std::function<void()> repaintProof,
           QWidget* parent);
  ~TFCRTSET() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct TParts;

  void ConnectEdits();
  void ConnectSliders();
  void ConnectButtons();
  void FormCreate();
  void FillMonitorList();
  void ShowModel(const TMonitorModel& model);
  TMonitorModel ReadEdits() const;
  // Puts `model` in force and shows it on the soft proof; a model that cannot be used is refused,
  // with the reason, and the one before stays.
  bool ApplyModel(const TMonitorModel& model);
  bool WriteModel(TIniFile& file, int section);
  std::optional<TIniFile> LoadMonitorsFile();

  void editWXExit(QLineEdit& edit);
  bool DUPDATEClick();
  void Button2Click();
  void Button1Click();
  void Button3Click();
  void ComboMonitorsClick(int item);
  void SpeedButton1Click();
  void SpeedButton2Click();
  void ComboBox1Click(int item);
  void SCFBChange(int position);
  void SCFRChange(int position);
  void StepSlider(QSlider& slider, int step);
  void dgammaClick(bool down);
  void SCRChange(int channel, int position);
  void SCRScroll(int channel);

  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
