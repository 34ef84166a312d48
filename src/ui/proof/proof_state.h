// What the soft-proof window and its pages share while it is open.
#pragma once

#include <functional>

#include "color/color_engine.h"
#include "driver/user_interface.h"
#include "ui/proof/color_selection.h"

namespace pomvex {

// The hue anchor and the hue that the last soft proof left selected; the next one starts there.
struct TSoftProofMemory {
  int SelectedAnchor = 0;
  int SelectedHueDeg = 0;
};

struct TProofState {
  TProofState(TColorEngine& engine, TUserInterface& user, TSoftProofMemory& memory)
      : Engine(engine), User(user), Memory(memory) {}

  TColorEngine& Engine;
  TUserInterface& User;
  TSoftProofMemory& Memory;
  TColorSelection Selection;
  // The last record loaded whole, for the "Reset to Default" buttons.
  TGamutMapping BaselineGma{};
  // Whether the Options page's button is down, which colours the gamut plot.
  bool OptionsShown = false;

  // The window's steps, which the pages run.
  std::function<void(TRgb)> SelectColor = [](TRgb) {};
  std::function<void()> PaintPatchGrids = [] {};
  std::function<void()> RefreshPreview = [] {};
  std::function<void()> RepaintPicture = [] {};
  std::function<void()> HidePages = [] {};
  // Lets waiting messages through; false when the window has been closed meanwhile.
  std::function<bool()> LetMessagesThrough = [] { return true; };

  TGamutMapping& Gma() { return Engine.Transform.CurrentGma; }
  TGmaHue& Anchor() { return Gma().Hues[Memory.SelectedAnchor]; }
};

}  // namespace pomvex
