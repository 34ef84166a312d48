#pragma once

#include <QButtonGroup>
#include <QImage>
#include <memory>

#include "ui/settings/settings_session.h"

namespace pomvex {

namespace Ui {
class TDitherPage;
}

// The screening method, its noise and angles, and the method tried on a sample picture.
class TDitherPage : public QWidget {
 public:
  explicit TDitherPage(TSettingsSession& session);
  ~TDitherPage() override;

  void UpdateDitherPage();

  // Replaces the sample for as long as the dialog lasts.
  void SetSample(const QImage& sample);

 private:
  void SetMethod(int method);
  void SetNoise(int noise);
  void ShowChannelAngle();
  void SetAngle(double degrees);
  void SetAngles(const std::array<double, 8>& degrees);
  void FillSolid();

  TSettingsSession& Session;
  std::unique_ptr<Ui::TDitherPage> Form;
  QButtonGroup Methods;
  QImage Sample;
};

}  // namespace pomvex
