// The soft proof's options: sample windows, record files, the gamut slice at the current hue, and
// the tools that change what the proof is measured against.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "ui/proof/proof_state.h"

namespace pomvex {

namespace Ui {
class TOptionsPage;
}

struct TOptionsCommands {
  std::function<void()> AddAll, Samples, OpenGma, SaveGma, Calibration, BlackGeneration, Advanced,
      MakeDefault;
};

class TOptionsPage : public QWidget {
 public:
  TOptionsPage(TProofState& state, const TOptionsCommands& commands, QWidget* parent);
  ~TOptionsPage() override;

  // After the current colour or the record changed.
  void RepaintGamutPlot();

 private:
  TProofState& State;
  std::unique_ptr<Ui::TOptionsPage> Form;
};

}  // namespace pomvex
