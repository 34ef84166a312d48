// "Monitor Calibration Tool": edits, previews, lists and records the monitor model that the soft
// proof draws for.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "color/color_engine.h"
#include "driver/user_interface.h"

namespace pomvex {

class TFCRTSET : public QDialog {
 public:
  // `repaintProof` shows the soft proof again after the model changed.
  TFCRTSET(TColorEngine& color, TUserInterface& user, std::function<void()> repaintProof,
           QWidget* parent);
  ~TFCRTSET() override;

 private:
  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
