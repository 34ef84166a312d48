// The editor's colour views: the lightness-chroma slice with its boundary bars and swatches, the
// RGB slice and the probes.
#pragma once

#include <QWidget>
#include <memory>

#include "color/color_engine.h"
#include "ui/editor/editor_views.h"

namespace pomvex {

class TSlicePanel : public QWidget {
 public:
  TSlicePanel(TColorEngine& color, TEditorState& state, TEditorViews& views, QWidget* parent);
  ~TSlicePanel() override;

  // Rebuilds the adjusted source gamut and repaints the slice and the bars; nothing while loading.
  void RepaintSlicePlot();
  // The picked colour and where the mapping takes it, marked on the slice.
  void MarkSelectedColor(TRgb color);
  // The end of a scroll of the hue bar draws the RGB slice when "DrawRGB" is checked.
  void HueScrollEnded();

 private:
  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
