// The soft proof's hue tuning page: patch grids at the current hue, the twelve hue anchors, and
// the hue shift and darkness of the selected one.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "drawing/proof_plots.h"
#include "ui/proof/proof_state.h"

namespace pomvex {

namespace Ui {
class TTuningPage;
}

class TTuningPage : public QWidget {
 public:
  TTuningPage(TProofState& state, QWidget* parent);
  ~TTuningPage() override;

  // After the window made a colour current.
  void ShowSelection();
  void PaintPatchGrids();
  // The strips that follow the record.
  void RepaintStrips();

  int PatchCount() const;

  std::function<void()> ShowGraph = [] {};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowHint(QPoint at);
  void PickHue(QPoint at);
  void HueShiftChange(int position);
  void DarknessChange(int position);
  void EndScroll();
  void StepHueShift(int step);
  void ResetAnchor();

  TProofState& State;
  std::unique_ptr<Ui::TTuningPage> Form;
  TPatchGridColors Grid;
  TRgb Pink{255, 255, 255};
};

}  // namespace pomvex
