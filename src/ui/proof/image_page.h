// The soft proof's image adjustments: clipping, contrast, saturation, brightness and gamma of the
// record, by slider or by nudge.
#pragma once

#include <QSlider>
#include <QWidget>
#include <memory>

#include "ui/proof/proof_state.h"

namespace pomvex {

namespace Ui {
class TImagePage;
}

class TImagePage : public QWidget {
 public:
  TImagePage(TProofState& state, QWidget* parent);
  ~TImagePage() override;

  // The record's values on the sliders; a value that a slider cannot show is stored as it shows.
  void ShowAdjustments();

 private:
  QSlider& SliderOf(TGmaControl control) const;
  void SliderChanged(TGmaControl control, int position);
  void ShowLabel(TGmaControl control, int position);
  void ResetToDefault(TGmaControl control);
  void NudgeBy(TGmaControl control, int sign);
  void Refresh();

  TProofState& State;
  std::unique_ptr<Ui::TImagePage> Form;
};

}  // namespace pomvex
