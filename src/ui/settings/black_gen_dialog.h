#pragma once

#include <QDialog>
#include <memory>

#include "color/black_generation.h"

namespace pomvex {

namespace Ui {
class Tfblackgen;
}

// Edits a black-generation record in place; Cancel puts back what it held at the start.
class Tfblackgen : public QDialog {
 public:
  Tfblackgen(TBlackGeneration& record, const TLoadedCurves& curves);
  ~Tfblackgen() override;

  void LoadControls();
  void StoreControls();

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ControlChanged();
  void ChoosePreset(int item);
  void DrawGraph();

  TBlackGeneration& Record;
  const TBlackGeneration OpenCopy;
  const TLoadedCurves& Curves;
  std::unique_ptr<Ui::Tfblackgen> Form;
  bool Loading = false;
};

}  // namespace pomvex
