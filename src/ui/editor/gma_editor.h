// "Gamut Mapping Editor V1.0": the factory-level editor of the working gamut mapping, its profile
// sections, the printer's gamut boundary, and an inspection of one colour's way to the inks.
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>
#include <string>

#include "color/color_engine.h"
#include "driver/user_interface.h"
#include "ui/editor/editor_views.h"

namespace pomvex {

// Kept while the library stays loaded: the editor's store and its two slots.
struct TEditorMemory {
  TGamutMapping SavedGma{};
  TGamutMapping GmaSlots[2]{};
};

class Tfmakegma : public QDialog, public TEditorViews {
 public:
  Tfmakegma(TColorEngine& color, TUserInterface& user, TEditorMemory& memory, QWidget* parent);
  ~Tfmakegma() override;

  // The profile that the editor reads and writes, shown on its label.
  void SetProfilePath(const std::string& path);
  // The unmapped preview; the drawing box takes its size.
  void SetImage(const QImage& image);

  void RepaintSlicePlot() override;
  void RepaintParameterPlot() override;
  void RedrawPreview() override;
  void ShowSliceHue(int degrees) override;
  void SelectColor(TRgb color) override;

 private:
  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
