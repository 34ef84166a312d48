// The editor's inspection: one colour walked down the whole way of a print job to its inks, shown
// in a memo and six ink bars.
#pragma once

#include <QWidget>
#include <memory>

#include "color/color_engine.h"
#include "driver/user_interface.h"
#include "ui/editor/editor_views.h"

namespace pomvex {

class TInspectionPanel : public QWidget {
 public:
  TInspectionPanel(TColorEngine& color, TUserInterface& user, TEditorState& state,
                   TEditorViews& views, QWidget* parent);
  ~TInspectionPanel() override;

  // The swatch takes the colour; with "LUT" checked it is inspected at once.
  void TakeColor(TRgb color);
  void Inspect();

 private:
  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
