// A colour chart: for one hue, 20 lightness steps by 16 chroma steps that reach just past the
// printer's most saturated colour there, and the CIELAB values of its cells as a spot colour list.
#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color/color_engine.h"

namespace pomvex {

inline constexpr int kChartRows = 20;     // "A" to "T", dark to light
inline constexpr int kChartColumns = 16;  // "1" to "16", grey to past the cusp

struct TStandardColor {
  std::string_view Name;
  double Hue;  // degrees
};

inline constexpr std::array<TStandardColor, 12> kStandardColors = {{
    {"Maroon", 6.97},
    {"Red", 27.1},
    {"Orange", 47.78},
    {"Yellow", 102.64},
    {"Lime", 136.7},
    {"Green", 147.19},
    {"Jade", 160.76},
    {"Cyan", 197.87},
    {"Aqua", 244.56},
    {"Blue", 263.37},
    {"Purple", 295.47},
    {"Magenta", 336.81},
}};

// The index of the standard colour nearest to a hue in degrees, around the circle; of equally near
// ones, the first.
int NearestStandardColor(double degrees);

// Where things lie on a chart of a given width.
struct TChartGeometry {
  explicit TChartGeometry(int width) : Box(width / 17), Cell(7 * Box / 8) {}

  int FontHeight() const { return 2 * Cell / 3; }
  QPoint TitleAt() const { return {Box, Box / 2}; }
  QRect CellRect(int row, int column) const {
    return {Box + column * Box, 2 * Box + row * Box, Cell, Cell};
  }

  int Box;   // from one cell to the next
  int Cell;  // side of a cell
};

// The colour of a cell, in the appearance model's J, a, b. `cusp` is the chroma limit at the hue.
TJab ChartCellColor(int row, int column, double cusp, double hue);

// The printer's greatest chroma at `hue` (radians); 100 when the gamut cannot tell.
double ChartCusp(const TGamutBoundary& printerGamut, double hue);

// "A1" .. "T16".
std::string ChartCellKey(int row, int column);

// "A1=2.47,0.31,-0.02": the list is a file, so its numbers take a point whatever the locale, and
// commas part them. A value that rounds to nought is "0.00", never "-0.00".
std::string ChartListLine(int row, int column, const TLab& color);

// The profile's file name without folder and extension, the colour's name and the hue.
std::string DefaultChartName(const std::string& profilePath, std::string_view colorName,
                             int degrees);

// Why `name` cannot name a chart's list file, or nothing when it can. The list must stay in its
// folder and its first lines must stay lines, so separators, control characters, a leading point
// and the characters that other systems forbid in a file name are refused.
std::optional<std::string> ChartNameFault(std::string_view name);

// "Profiles/ColorCharts/" + name + ".ini" in the host folder. Only for names without a fault.
std::string ChartListPath(const TColorEngine& engine, const std::string& name);

// The lines of the file, each ended by CR LF.
std::string ChartListText(const std::vector<std::string>& list);

struct TColorChart {
  QImage Bitmap;      // 32 bits a pixel, blue, green, red and an unused byte
  double Cusp = 100;  // the chroma limit that the chart reaches
};

// `hue` in radians. With a list, appends the list file's lines.
// A Lab-coded chart holds 2.55 L, a + 128 and b + 128 in its blue, green and red bytes.
TColorChart RenderColorChart(const TColorEngine& engine, int width, int height,
                             const std::string& name, double hue, std::vector<std::string>* list,
                             bool labCoded);

// The hues around the circle from left to right, at J 65 and chroma 150, as the screen shows them.
QImage DrawHueStrip(const TColorSpaces& spaces, QSize size);

// Inverts the pixels of a line down the strip at `degrees` and of a circle about it; a second call
// restores the strip. The strip is one that DrawHueStrip made.
void InvertHueMarker(QImage& strip, int degrees);

}  // namespace pomvex
