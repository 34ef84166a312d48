#include "drawing/test_sheets.h"

#include <QFont>
#include <charconv>
#include <cstring>
#include <new>
#include <stdexcept>

#include "base/bitmap.h"
#include "base/ini_file.h"
#include "base/rounding.h"
#include "base/text.h"
#include "drawing/canvas.h"

namespace pomvex {
namespace {

constexpr TInkCodedPixel kNoInk = {0, 0, 0, kBlackOnlyCode};
constexpr TInkCodedPixel kFullBlack = {255, 0, 0, kBlackOnlyCode};
constexpr int kSwatchTextPixels = 16;  // from the top of one line to the next

// The geometry that a scale gives.
struct TScale {
  explicit TScale(int scale) : S(scale == 0 ? 6 : scale), Q(6 * S) {}
  int S;
  int Q;  // patch width; a band is Q + 1 rows
  int PatchX(int column) const { return 6 * S + 7 * S * column; }
};

// Rounds half away from zero, as the font size of the sheets has always been taken.
int MulDiv(int value, int numerator, int denominator) {
  return static_cast<int>((int64_t{value} * numerator + denominator / 2) / denominator);
}

QImage NewInkCodedSheet(int width, int height) {
  QImage sheet(width, height, QImage::Format_ARGB32);
  if (sheet.isNull()) throw std::bad_alloc();
  sheet.fill(qRgba(0, 0, 0, kBlackOnlyCode));
  return sheet;
}

void SetInkCoded(QImage& sheet, int x, int y, TInkCodedPixel pixel) {
  uint8_t* byte = sheet.scanLine(y) + qsizetype{x} * 4;
  byte[0] = pixel.B0;
  byte[1] = pixel.B1;
  byte[2] = pixel.B2;
  byte[3] = pixel.Code;
}

void FillInkCoded(QImage& sheet, QRect area, TInkCodedPixel pixel) {
  area &= sheet.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) SetInkCoded(sheet, x, y, pixel);
  }
}

// A font of the sheets, with the line height and ascent of the face that it stands for, so that
// the sheets keep their layout whichever face the system finds for it.
struct TSheetFont {
  QFont Font;
  int LineHeight = 0;
  int Ascent = 0;
};

// `ascent` and `descent` in units of the em, whose size is `pixels`.
TSheetFont UnsmoothedFont(const QStringList& families, int pixels, double ascent, double descent) {
  TSheetFont sheetFont;
  sheetFont.Font.setFamilies(families);
  sheetFont.Font.setPixelSize(std::max(1, pixels));
  // Smoothed edges would print as grey, and on a colour plane as a fringe of another ink.
  sheetFont.Font.setStyleStrategy(QFont::NoAntialias);
  sheetFont.Ascent = Round(pixels * ascent);
  sheetFont.LineHeight = sheetFont.Ascent + Round(pixels * descent);
  return sheetFont;
}

// `pixels` is the size of the em.
TSheetFont TextPageFont(int pixels) {
  return UnsmoothedFont({"Liberation Mono", "Courier New"}, pixels, 1705 / 2048.0, 615 / 2048.0);
}

// A font whose lines are `cellHeight` pixels apart.
TSheetFont SwatchSheetFont(int cellHeight) {
  constexpr double kAscent = 1854 / 2048.0, kDescent = 434 / 2048.0;
  const int pixels = Round(cellHeight / (kAscent + kDescent));
  return UnsmoothedFont({"Liberation Sans", "Arial"}, pixels, kAscent, kDescent);
}

// Black text on white, line under line from (x, 0). Answers the first row below the text.
int DrawTextLines(QImage& sheet, const std::vector<std::string>& lines, const TScale& scale) {
  if (lines.empty()) return 0;
  const TSheetFont font = TextPageFont(MulDiv(scale.Q, 15, 36));
  const int lineHeight = font.LineHeight;
  const int height =
      static_cast<int>(std::min<int64_t>(int64_t{lineHeight} * lines.size(), sheet.height()));
  QImage text = NewCanvas({sheet.width(), std::max(height, 1)}, Qt::white);
  QPainter painter(&text);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font.Font);
  painter.setPen(Qt::black);
  for (size_t line = 0; line < lines.size(); ++line) {
    painter.drawText(scale.PatchX(0), static_cast<int>(line) * lineHeight + font.Ascent,
                     DisplayText(lines[line]));
  }
  painter.end();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < sheet.width(); ++x) {
      SetInkCoded(sheet, x, y, {static_cast<uint8_t>(255 - qBlue(text.pixel(x, y))), 0, 0, 1});
    }
  }
  return height;
}

// The ramp step's patch for the inks of group r: black, cyan, magenta, yellow, orange, green.
TInkCodedPixel RampPatch(int group, uint8_t amount) {
  switch (group) {
    case 0:
      return {amount, 0, 0, kBlackOnlyCode};
    case 1:
      return {amount, 0, 0, 0};
    case 2:
      return {0, amount, 0, 0};
    case 3:
      return {0, 0, amount, 0};
    case 4:
      return {0, amount, 0, 50};  // code 50: b0 cyan, b1 orange, b2 green
    case 5:
      return {0, 0, amount, 50};
    default:
      return kNoInk;
  }
}

// Two bands of 16 steps, s rows apart, from row y. Answers the first row below them.
int DrawRamp(QImage& sheet, const TScale& scale, int group, int y) {
  for (int k = 0; k < 32; ++k) {
    const int top = k < 16 ? y : y + scale.Q + 1 + scale.S;
    const int x = scale.PatchX(k % 16);
    const int level = RampLevel(k);
    if (group <= 5) {
      FillInkCoded(sheet, {x, top, scale.Q, scale.Q + 1},
                   RampPatch(group, static_cast<uint8_t>(255 - level)));
    }
    if (level > 200) FillInkCoded(sheet, {x + scale.Q, top, scale.S + 1, scale.Q + 1}, kFullBlack);
  }
  return y + 2 * (scale.Q + 1) + scale.S;
}

// Levels of the 8 x 16 sheet: rows 0..3 cover the whole range, rows 4..7 its dark end. 213 is
// the level that the measured sheets have always carried for 212.5.
constexpr std::array<std::array<uint8_t, 4>, 2> kPatchLevels = {
    {{0, 85, 170, 255}, {191, 213, 234, 255}}};

TInkCodedPixel GridPatch(int grid, int row, int column, int columns, uint8_t code) {
  if (grid == 0) {
    const auto& levels = kPatchLevels[row >= 4];
    return {levels[column % 4], levels[column / 4 % 4], levels[row % 4], code};
  }
  const int steps = grid == 10 ? 5 : 6;
  const int o = row * columns + column;
  if (o >= steps * steps * steps) return {0, 0, 0, code};
  const auto level = [&](int index) { return static_cast<uint8_t>(index * 255 / (steps - 1)); };
  return {level(o % steps), level(o / steps % steps), level(o / (steps * steps)), code};
}

bool ParseHexByte(std::string_view field, uint8_t& value) {
  const size_t first = field.find_first_not_of(' ');
  const size_t last = field.find_last_not_of(' ');
  if (first == std::string_view::npos) return false;
  field = field.substr(first, last - first + 1);
  unsigned parsed = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), parsed, 16);
  if (error != std::errc() || end != field.data() + field.size() || parsed > 255) return false;
  value = static_cast<uint8_t>(parsed);
  return true;
}

}  // namespace

TInkCodedPixel InkCodedAt(const QImage& sheet, int x, int y) {
  const uint8_t* byte = sheet.constScanLine(y) + qsizetype{x} * 4;
  return {byte[0], byte[1], byte[2], byte[3]};
}

int RampLevel(int k) { return Round(k * 255.0 / 32); }

QImage MakeTextPageBitmap(const std::vector<std::string>& lines, int scale, int ramps) {
  const TScale at(scale);
  QImage sheet = NewInkCodedSheet(118 * at.S + 1, 160 * at.S);
  int y = DrawTextLines(sheet, lines, at);
  for (int group = 0; group < ramps; ++group) {
    y += group == 0 || ramps >= 5 ? at.Q / 2 : at.Q;
    if (sheet.height() - y < 3 * at.Q) break;
    y = DrawRamp(sheet, at, group, y);
  }
  return sheet;
}

QImage MakeGrayRampBitmap(int scale) {
  const TScale at(scale);
  QImage sheet = NewInkCodedSheet(118 * at.S + 1, 19 * at.S);
  DrawRamp(sheet, at, 0, 0);
  return sheet;
}

QImage MakePatchSheetBitmap(const std::vector<std::string>& lines, int scale, uint8_t code,
                            int grid) {
  int rows = 0, columns = 0;
  switch (grid) {
    case 0:
      rows = 8, columns = 16;
      break;
    case 10:
      rows = 9, columns = 15;
      break;
    case 20:
      rows = 12, columns = 18;
      break;
    default:
      throw std::invalid_argument("A patch sheet has a grid of 0, 10 or 20.");
  }
  const TScale at(scale);
  QImage sheet = NewInkCodedSheet(at.S * (7 * columns + 6) + 1, 180 * at.S);
  int y = DrawTextLines(sheet, lines, at);
  for (int row = 0; row < rows; ++row) {
    y += at.Q;
    if (sheet.height() - y < at.Q + 1) break;
    for (int column = 0; column < columns; ++column) {
      const int x = at.PatchX(column);
      FillInkCoded(sheet, {x, y, at.Q, at.Q + 1}, GridPatch(grid, row, column, columns, code));
      if (grid == 0 && column == 0) {
        FillInkCoded(sheet, {x + at.Q, y, at.S + 1, at.Q + 1}, kFullBlack);
      }
    }
    y += at.Q + 1;
  }
  return sheet;
}

QImage MakeTestColorBitmap(const std::vector<std::string>& lines, int scale, int last,
                           const std::vector<TInkCodedPixel>& colours, int chosen) {
  const TScale at(scale);
  QImage sheet = NewInkCodedSheet(118 * at.S + 1, 160 * at.S);
  int y = DrawTextLines(sheet, lines, at);
  for (int group = 0; group <= last / 16; ++group) {
    y += group == 0 || last / 16 > 4 ? at.Q / 2 : at.Q;
    if (sheet.height() - y < 3 * at.Q) break;
    for (int i = 0; i < 16; ++i) {
      const int index = chosen >= 1 ? chosen : 16 * group + i;
      const bool known = index <= last && index < static_cast<int>(colours.size());
      FillInkCoded(sheet, {at.PatchX(i), y, at.Q, at.Q + 1},
                   known ? colours[index] : TInkCodedPixel{});
    }
    y += at.Q + 1 + at.S;
  }
  return sheet;
}

std::optional<std::array<uint8_t, 6>> SwatchInks(const std::string& line) {
  std::array<uint8_t, 6> inks{};
  std::string_view rest = line;
  for (uint8_t& ink : inks) {
    const size_t comma = rest.find(',');
    if (!ParseHexByte(rest.substr(0, comma), ink)) return std::nullopt;
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return inks;
}

std::pair<QImage, QImage> MakeSwatchBitmaps(const std::vector<std::string>& lines,
                                            const std::string& header1,
                                            const std::string& header2) {
  std::pair<QImage, QImage> halves = {NewBitmap(800, 1100), NewBitmap(800, 1100)};
  DrawSwatchSheetTexts(halves.first, {{4, 4, header1}, {4, 20, header2}});
  const int count = std::min<int>(kSwatchesPerSheet, static_cast<int>(lines.size()));
  for (int f = 0; f < count; ++f) {
    const auto inks = SwatchInks(lines[f]);
    if (!inks) break;
    const auto [k, c, m, y, o, g] = *inks;
    const int left = 44 * (f % 18) + 4, top = 44 * (f / 18) + 48;
    for (int row = top; row < top + 36; ++row) {
      for (int x = left; x < left + 36; ++x) {
        SetColorAt(halves.first, x, row, {m, c, k});
        SetColorAt(halves.second, x, row, {g, o, y});
      }
    }
  }
  return halves;
}

int SwatchTextHeight() { return SwatchSheetFont(kSwatchTextPixels).LineHeight; }

void DrawSwatchSheetTexts(QImage& first, const std::vector<TSheetText>& texts) {
  const TSheetFont font = SwatchSheetFont(kSwatchTextPixels);
  QImage mask = NewCanvas(first.size(), Qt::white);
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font.Font);
  painter.setPen(Qt::black);
  for (const TSheetText& text : texts) {
    painter.drawText(text.X, text.Y + font.Ascent, DisplayText(text.Text));
  }
  painter.end();
  // Blue is the black ink of this half: the text carries no other.
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      if (qBlue(mask.pixel(x, y)) == 0) SetColorAt(first, x, y, {0, 0, 255});
    }
  }
}

std::vector<std::string> ReadSwatchLines(const std::string& profilePath) {
  return TIniFile::LoadOrEmpty(profilePath).ReadCountedList("SWATCHES");
}

}  // namespace pomvex
