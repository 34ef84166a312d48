// The editor's per-hue parameter plot: the current parameter's curve through the twelve anchors,
// which the user drags up and down.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "color/gamut_boundary.h"
#include "color/gamut_mapping.h"
#include "ui/editor/editor_views.h"

namespace pomvex {

class TParameterPlot : public QWidget {
 public:
  TParameterPlot(TGamutMapping& gma, TEditorState& state, QWidget* parent);

  // Draws the curve of the state's current parameter afresh.
  void Repaint();
  // "H1": the largest chroma of each boundary at every whole degree, over the current picture.
  void DrawChromaPeaks(const TGamutBoundary& printer, const TGamutBoundary& monitor);

  int SelectedAnchor() const { return Selected; }
  const QImage& Picture() const { return Shown; }

  // A drag step has changed the record; the hue bar is to go to `hueDegrees`.
  std::function<void(int hueDegrees)> OnDragStep = [](int) {};
  // The drag has ended.
  std::function<void()> OnDragEnd = [] {};
  // The slice plot is to follow the record.
  std::function<void()> OnValueChanged = [] {};

  QSize sizeHint() const override { return Shown.size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  THueParam Param() const { return static_cast<THueParam>(State.CurrentParameter); }
  void MarkPointer(int x);
  void WriteDraggedValue(double value);

  TGamutMapping& Gma;
  TEditorState& State;
  QImage Shown;
  int Selected = -1;
  bool Dragging = false;
};

}  // namespace pomvex
