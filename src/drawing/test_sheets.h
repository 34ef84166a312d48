// Test pages, ramps and calibration sheets, drawn as ink-coded pictures so that they reach the inks
// without the colour tables, and the two halves of a swatch sheet.
//
// An ink-coded picture is 32-bit with the bytes b0, b1, b2 and the ink code (see
// POMVEX_PIXELS_INK). Its sheets are measured in a scale s: patches of 6 s pixels at a pitch of 7
// s, behind a margin of 6 s. A scale of 0 stands for 6.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pomvex {

struct TInkCodedPixel {
  uint8_t B0 = 0, B1 = 0, B2 = 0, Code = 0;

  friend bool operator==(const TInkCodedPixel&, const TInkCodedPixel&) = default;
};

inline constexpr uint8_t kBlackOnlyCode = 1;
inline constexpr int kSwatchesPerSheet = 432;

// The ink-coded pixel at (x, y) of a sheet.
TInkCodedPixel InkCodedAt(const QImage& sheet, int x, int y);

// Ramp step k of 0..31: k x 255 / 32, rounded.
int RampLevel(int k);

// A page of text lines over up to six ramps of 32 steps: black, cyan, magenta, yellow, orange and
// green. Throws when there is no room for the picture.
QImage MakeTextPageBitmap(const std::vector<std::string>& lines, int scale, int ramps);

// One black ramp with no text.
QImage MakeGrayRampBitmap(int scale);

// Rows of patches that all carry `code`, over its three channels at 4, 5 or 6 levels: `grid` 0
// gives 8 rows of 16 patches at two ranges of 4 levels, 10 gives 5 x 5 x 5 and 20 gives 6 x 6 x 6.
// Throws std::invalid_argument for another grid.
QImage MakePatchSheetBitmap(const std::vector<std::string>& lines, int scale, uint8_t code,
                            int grid);

// Rows of 16 patches of `colours` up to index `last`; a `chosen` index of 1 or more fills every
// patch with that colour.
QImage MakeTestColorBitmap(const std::vector<std::string>& lines, int scale, int last,
                           const std::vector<TInkCodedPixel>& colours, int chosen);

// The six ink amounts of a swatch line, black, cyan, magenta, yellow, orange and green; nothing
// when its first six fields are not hexadecimal bytes.
std::optional<std::array<uint8_t, 6>> SwatchInks(const std::string& line);

// Up to 432 swatches on two 24-bit pictures of 800 x 1100: black, cyan and magenta as the blue,
// green and red bytes of the first, yellow, orange and green of the second. A line that cannot be
// read ends the filling.
std::pair<QImage, QImage> MakeSwatchBitmaps(const std::vector<std::string>& lines,
                                            const std::string& header1, const std::string& header2);

// Texts at (x, y) on a swatch sheet's first half, in full black ink, without smoothing.
struct TSheetText {
  int X = 0, Y = 0;
  std::string Text;
};
void DrawSwatchSheetTexts(QImage& first, const std::vector<TSheetText>& texts);

// The line height of the swatch sheets' font.
int SwatchTextHeight();

// The lines of a profile's [SWATCHES] section; none when it has no such section.
std::vector<std::string> ReadSwatchLines(const std::string& profilePath);

}  // namespace pomvex
