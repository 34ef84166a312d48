// "Custom Color Charts": a chart of lightness by chroma at one hue, up to just past the printer's
// most saturated colour there, printed Lab-coded and kept as a spot colour list.
#pragma once

#include <QDialog>
#include <memory>

#include "color/color_engine.h"
#include "driver/user_interface.h"

namespace pomvex {

class Tfcolchart : public QDialog {
 public:
  Tfcolchart(TColorEngine& color, TUserInterface& user, QWidget* parent);
  ~Tfcolchart() override;

 private:
  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
