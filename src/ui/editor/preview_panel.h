// The editor's preview: the unmapped picture, redrawn pixel by pixel through the mapping, and the
// commands of the Preview menu.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "color/color_engine.h"
#include "driver/user_interface.h"
#include "ui/editor/editor_views.h"

namespace pomvex {

class TPreviewPanel : public QWidget {
 public:
  TPreviewPanel(TColorEngine& color, TUserInterface& user, TEditorState& state, TEditorViews& views,
                QWidget* parent);
  ~TPreviewPanel() override;

  void SetImage(const QImage& image);
  // Runs until done or until the state's stop flag is set; lets messages through every third row.
  void RedrawPreview();

  // The Preview menu.
  void SetPreviewCommand();
  void GetPreviewBitmap();
  void ClearBlackLocus();

 private:
  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
