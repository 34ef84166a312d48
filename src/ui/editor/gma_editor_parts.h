// What the gamut mapping editor keeps, shared by the files that build and run its form.
#pragma once

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "ui/editor/gma_editor.h"
#include "ui/editor/parameter_plot.h"
#include "ui_gma_editor.h"

namespace pomvex {

struct Tfmakegma::TParts {
  TParts(TColorEngine& color, TUserInterface& user, TEditorMemory& memory)
      : Color(color), User(user), Memory(memory) {}

  TGamutMapping& Gma() { return Color.Transform.CurrentGma; }
  // The path's own bytes: the label shows them as text.
  const std::string& ProfileFile() const { return State.ProfilePath; }
  std::string Section() const { return Form.COMBOSECTION->currentText().toStdString(); }

  TColorEngine& Color;
  TUserInterface& User;
  TEditorMemory& Memory;
  Ui::Tfmakegma Form;
  TEditorState State;
  TParameterPlot* P1 = nullptr;
  bool MovingHueBar = false;  // while a picked colour moves the hue bar
  TPolyModel PrinterModel;

  // The panels of the slice, the preview and the inspection.
  std::function<void()> RepaintSlice = [] {};
  std::function<void()> RedrawPreview = [] {};
  std::function<void()> HueScrollEnded = [] {};
  std::function<void(TRgb)> MarkSelectedColor = [](TRgb) {};
  std::function<void(TRgb)> InspectColor = [](TRgb) {};
  std::function<void(const QImage&)> SetImage = [](const QImage&) {};
  std::function<void()> SetPreview = [] {};
  std::function<void()> GetPreviewBitmap = [] {};
  std::function<void()> ClearBlackLocus = [] {};
  std::vector<QPointer<QWidget>> Panels;
};

}  // namespace pomvex
