// The preview's per-pixel conversion and the row step of its redraw, apart from the window.
#pragma once

#include <QImage>
#include <memory>
#include <vector>

#include "color/color_engine.h"

namespace pomvex {

struct TPreviewOptions {
  bool Mapped = true;    // the adjustment and the mapping, else only the round trip through JAB
  bool Monitor = false;  // the calibrated monitor, else the standard RGB space
};

// One pixel of the preview as the redraw shows it, straight through the colour engine.
TRgb PreviewColor(const TColorEngine& engine, TRgb color, TPreviewOptions options);

// The same conversion, each colour converted only once while the state that the result depends on
// stays as it was.
class TPreviewConversion {
 public:
  explicit TPreviewConversion(const TColorEngine& engine);
  ~TPreviewConversion();

  // Forgets the colours already converted when the options, the mapping, its adjustment switch,
  // the gamuts or the colour spaces differ from those they were converted under. Due before each
  // row, since anything may have changed while messages went through.
  void Refresh(TPreviewOptions options);

  TRgb Convert(TRgb color);
  // How many colours are remembered.
  size_t KnownColors() const;

 private:
  struct TState;
  struct TPrepared;

  const TColorEngine& Engine;
  TPreviewOptions Options;
  std::unique_ptr<TState> Seen;
  std::unique_ptr<TPrepared> Prepared;
  // By a hash of the colour, each place holding the last colour that came there and its result.
  struct TKnown {
    uint32_t Color = kNone;
    QRgb Shown = 0;
  };
  static constexpr uint32_t kNone = 0xFFFFFFFF;
  std::vector<TKnown> Known;
};

// Converts row y of `source` into the same row of `drawn`, as far as both images reach. False when
// the row lies outside either of them.
bool ConvertPreviewRow(TPreviewConversion& conversion, const QImage& source, QImage& drawn, int y);

}  // namespace pomvex
