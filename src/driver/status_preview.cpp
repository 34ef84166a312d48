/*
 * Builds a reduced picture of the job from its converted ink lines. AllocStatusPreview fits the
 * source's shape into the box; UpdatePreviewRow then samples a line for each row, undoes the ink
 * curves, and closes the gap since the row before. LastRow carries the progress from call to call.
 */
#include "driver/status_preview.h"

#include <algorithm>
#include <utility>

#include "base/rounding.h"

namespace pomvex {
namespace {

constexpr int64_t kBoxWidth = 210;
constexpr int64_t kBoxHeight = 200;

// Of the inputs that give the same output, the last.
TCurve InverseCurve(const TLoadedCurves& curves, int channel) {
  // Starting from the identity gives a value to outputs that no input reaches, and is the whole
  // answer when no curves are loaded.
  TCurve inverse = IdentityCurve();
  for (int input = 0; curves && input < 256; ++input) {
    inverse[curves->InkCurves[channel][input]] = static_cast<uint8_t>(input);
  }
  return inverse;
}

// A source of few rows reaches only some rows of the preview. What printed between is the last one.
void RepeatLastRow(TStatusPreview& preview, int endRow) {
  // Before the first filled row there is nothing earlier to repeat, so `endRow` itself is copied
  // upwards and must already be filled.
  const int repeated = preview.LastRow < 0 ? endRow : preview.LastRow;
  for (std::vector<uint8_t>& plane : preview.Planes) {
    for (int row = preview.LastRow + 1; row < endRow; ++row) {
      std::copy_n(&plane[repeated * preview.Width], preview.Width, &plane[row * preview.Width]);
    }
  }
}

}  // namespace

// A source of 1000 x 4000 becomes 50 x 200. One of 4000 x 1000 would be 800 wide at full height,
// so the width is held at 210 and the height becomes 52. Neither source side may be zero, as each
// can be a divisor.
TStatusPreview AllocStatusPreview(int sourceWidth, int sourceHeight, int channels) {
  const int64_t fullHeightWidth = sourceWidth * kBoxHeight / sourceHeight;
  const bool wide = fullHeightWidth > kBoxWidth;
  const int width = static_cast<int>(wide ? kBoxWidth : fullHeightWidth);
  const int height = static_cast<int>(wide ? sourceHeight * kBoxWidth / sourceWidth : kBoxHeight);
  if (width < 2 || height < 2) return {};
  const std::vector<uint8_t> blank(static_cast<size_t>(width) * height, 255);
  return {.Width = width, .Height = height, .Planes = std::vector(channels, blank)};
}

std::optional<int> UpdatePreviewRow(TStatusPreview& preview, int row, const TInkLines& lines,
                                    const TLoadedCurves& curves) {
  if (row == preview.LastRow || row < 0 || row >= preview.Height) return std::nullopt;
  for (int channel = 0; channel < lines.Count(); ++channel) {
    const TCurve inverse = InverseCurve(curves, channel);
    for (int x = 0; x < preview.Width; ++x) {
      const uint8_t value = lines.Lines[channel][ScaleIndex(x, preview.Width, lines.Width)];
      preview.Planes[channel][row * preview.Width + x] = inverse[value];
    }
  }
  // Runs after the row is filled and before LastRow moves on, since it needs both. With LastRow 4
  // and row 8, rows 5 to 7 repeat row 4 and the answer is 5. When a row lies above the last one,
  // nothing is repeated and the answer is that row.
  RepeatLastRow(preview, row);
  return std::min(std::exchange(preview.LastRow, row) + 1, row);
}

}  // namespace pomvex
