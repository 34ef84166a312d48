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
#include "ui/editor/parameter_tools.h"

namespace pomvex {

enum class TSmoothing;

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenu();
  void BuildParameterControls();
  void BuildRecordControls();
  void BuildBoundaryControls();
  // Creates the panels that are built, in their places on the form.
  void AttachPanels();

  // The record into the controls.
  void ShowSettings();
  void RepaintAll();
  void ChooseParameter(int param);
  void ReadSection();
  void WriteSection();
  void CopyToClipboard();
  void Defaults();
  void Store();
  void Recall();
  void UseSlot(int slot, bool storeFirst);
  void BuildPreset(int index);
  void ReadPresetSection(int index);
  void ChooseProfile();

  // The user's input boxes, for the tools' amounts.
  TAskText AskText();
  void ShiftHuesToPeaks();
  void TargetsAtCusp();
  void SpreadsFromCusp();
  void FocalRangesFromCusp();
  void HueShiftsFromModel();
  void ClearCurrentParameter();

  void SaveGbd();
  // False when it did not end normally: the time ran out, or the editor was closed meanwhile.
  bool Smooth(TSmoothing kind);
  void SmoothHueRings();
  void SmoothElevationColumns();
  void SmoothInk();
  void AskMinAngle();
  void RecalcPolar();
  void RebuildMonitor();
  void SetView();
  void TestBlack();
  void AskMonitorBlack();
  void EditProfile();
  void DoNothing();

  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
