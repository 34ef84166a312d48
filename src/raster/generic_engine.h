#pragma once

#include "raster/print_engine.h"

namespace pomvex {

// Ink sets 0 to 5 can be printed.
constexpr bool IsPrintableInkSet(int inkSet) { return inkSet >= 0 && inkSet <= 5; }

// Knows the ink sets. It turns rows into dot codes and writes nothing, so it also serves previews.
class TPrintEngine_Generic : public TPrintEngine {
 public:
  void SetColorMode(int inkSet) override;
  void ConfigureChannels() override;
  void StartDoc() override {}
  void PrintRow() override;
  void EndDoc() override {}

 private:
  void TakeUnscreenedSources();
  void SplitLightInks();
};

}  // namespace pomvex
