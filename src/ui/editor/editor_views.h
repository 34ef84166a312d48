// What the gamut mapping editor's panels share: the editor's own state, and the calls by which one
// panel has another redraw.
#pragma once

#include <string>

#include "base/bitmap.h"

namespace pomvex {

struct TEditorState {
  int CurrentParameter = 0;  // the THueParam that the parameter plot edits, 0..6
  int SliceHue = 0;          // whole degrees, 0..360: the hue bar
  // While the controls are filled from the record, the slice plot and the preview redraw wait.
  bool Loading = false;
  // Ends a running preview redraw: Esc, a press on the parameter plot and every drag step set it.
  bool StopRedraw = false;
  int MinAngleTolerance = -45;  // whole degrees, for the smoothing of the printer's boundary
  std::string ProfilePath;      // the profile that the editor reads and writes
};

// Implemented by the editor's form, which passes each call to the panel that owns the view.
class TEditorViews {
 public:
  virtual ~TEditorViews() = default;

  // The lightness-chroma slice at the slice hue, and with it the boundary bars.
  virtual void RepaintSlicePlot() = 0;
  // The per-hue parameter plot.
  virtual void RepaintParameterPlot() = 0;
  // The preview through the mapping, row by row, while "DrawPreview" is checked.
  virtual void RedrawPreview() = 0;
  // Moves the hue bar without the repaints that a change of it makes.
  virtual void ShowSliceHue(int degrees) = 0;
  // Makes a colour current: the slice plot marks it, and the inspection takes it.
  virtual void SelectColor(TRgb color) = 0;
};

}  // namespace pomvex
