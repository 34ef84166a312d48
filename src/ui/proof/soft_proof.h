// What the soft proof's companion windows may ask of the soft-proof window while it is open.
#pragma once

#include "pomvex/plugin.h"

namespace pomvex {

class TSoftProof {
 public:
  virtual ~TSoftProof() = default;

  // Makes the record current and shows it; with `disableAdd`, "Add" waits for the next change.
  virtual void LoadGma(const TGamutMapping& gma, bool disableAdd) = 0;
  // "Add All": a sample window for every preset of the profile.
  virtual void AddAllPresets() = 0;
  // "Samples": the sample print wizard on the visible sample windows.
  virtual void PrintSamples() = 0;
  virtual void BringToFront() = 0;
  // After the monitor model or the preview's palette changed.
  virtual void RepaintPicture() = 0;
};

}  // namespace pomvex
