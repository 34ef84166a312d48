// The status window's small picture of the job, which grows as the rows are converted.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "color/ink_curves.h"
#include "driver/row_conversion.h"

namespace pomvex {

struct TStatusPreview {
  int Width = 0;  // 0 when the job has no preview
  int Height = 0;
  int LastRow = -1;
  // For each colour channel, row by row: ink values with the ink curves taken back out.
  std::vector<std::vector<uint8_t>> Planes;
};

// Blank, of the source's shape, within 210 x 200. A side below 2 means no preview.
TStatusPreview AllocStatusPreview(int sourceWidth, int sourceHeight, int channels);

// Fills the row, and any that were passed over since the last, and answers the first of them. Does
// nothing for the row that was filled last and for one outside the picture.
std::optional<int> UpdatePreviewRow(TStatusPreview& preview, int row, const TInkLines& lines,
                                    const TLoadedCurves& curves);

}  // namespace pomvex
