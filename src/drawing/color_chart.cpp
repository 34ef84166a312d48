/*
 * Paints a chart of lightness against chroma for one hue, and can list the Lab value of each cell
 * as text. RenderColorChart drives this: it finds the cusp, which scales the chroma of the
 * columns, draws the labels, then converts each cell's colour once for the list and once for the
 * picture. Other functions name the chart, check the name and build the list's path and text. The
 * hue strip and its marker stand apart from the chart. Hues are in radians for the chart and its
 * cusp, but in degrees for the standard colours, names and marker.
 */
#include "drawing/color_chart.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/angles.h"
#include "base/paths.h"
#include "base/rounding.h"
#include "base/text.h"
#include "color/boundary_queries.h"
#include "drawing/canvas.h"

namespace pomvex {
namespace {

// The chart's face, sized by the height of its lines as the chart has always been laid out, with
// the ascent and descent of the face that it stands for.
struct TChartFont {
  explicit TChartFont(int lineHeight) {
    constexpr double kAscent = 1854 / 2048.0, kDescent = 434 / 2048.0;
    Font.setFamilies({"Liberation Sans", "Arial"});
    // Ascent and descent together make 2288/2048 of the pixel size, so a line height of 20 gives a
    // font of 18 pixels and an ascent of 16. Qt takes only pixel sizes above 0, hence the minimum.
    Font.setPixelSize(std::max(1, Round(lineHeight / (kAscent + kDescent))));
    // Smoothed edges would print as colours between the text's and the paper's.
    Font.setStyleStrategy(QFont::NoAntialias);
    LineHeight = lineHeight;
    Ascent = Round(lineHeight * kAscent / (kAscent + kDescent));
  }

  QFont Font;
  int LineHeight = 0;
  int Ascent = 0;
};

QColor ToQColor(TRgb color) { return QColor(color.R, color.G, color.B); }

std::string Fixed2(double value) {
  char digits[64];
  // to_chars ignores the locale, so the decimal mark is a point and cannot be confused with the
  // commas between the values of a list line.
  const auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
  std::string text(digits, result.ptr);
  // A small negative value rounds to "-0.00", which a reader could take for a sign of its own.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// Where the text of a line starts, with its top at `top`.
void DrawTextAt(QPainter& painter, const TChartFont& font, int left, int top, const QString& text) {
  // QPainter places text by its baseline, which lies the ascent below the top.
  painter.drawText(left, top + font.Ascent, text);
}

}  // namespace

int NearestStandardColor(double degrees) {
  int nearest = 0;
  double smallest = 0;
  for (int index = 0; index < static_cast<int>(kStandardColors.size()); ++index) {
    double distance = std::abs(kStandardColors[index].Hue - degrees);
    // Hues go round a circle: 350 and 10 are 340 apart by subtraction but 20 by the shorter way.
    if (distance > 180) distance = 360 - distance;
    // The first entry sets the mark to beat; of two equally near colours the earlier one stays.
    if (index == 0 || distance < smallest) nearest = index, smallest = distance;
  }
  return nearest;
}

TJab ChartCellColor(int row, int column, double cusp, double hue) {
  // Takes the middle of the cell. With a cusp of 90, column 0 has a chroma of 3 and column 14 one
  // of 87; the lightness runs from 2.5 in row 0 to 97.5 in row 19.
  const double chroma = (column + 0.5) * cusp / 15;
  return {(row + 0.5) * 100 / 20, chroma * std::cos(hue), chroma * std::sin(hue)};
}

// A failed query or a cusp that is not finite falls back to 100, so that a chart can still be
// drawn.
double ChartCusp(const TGamutBoundary& printerGamut, double hue) {
  try {
    const double cusp = MaxChromaAtHue(printerGamut, hue);
    return std::isfinite(cusp) ? cusp : 100;
  } catch (...) {
    return 100;
  }
}

std::string ChartCellKey(int row, int column) {
  // The sum is an int, and the cast makes it a letter again: row 2, column 4 gives "C5".
  return static_cast<char>('A' + row) + std::to_string(column + 1);
}

std::string ChartListLine(int row, int column, const TLab& color) {
  return ChartCellKey(row, column) + '=' + Fixed2(color.L) + ',' + Fixed2(color.A) + ',' +
         Fixed2(color.B);
}

std::string DefaultChartName(const std::string& profilePath, std::string_view colorName,
                             int degrees) {
  std::string stem = FileNameOf(profilePath);
  // Only the last extension goes: "paper.v2.icc" with "Red" and 30 becomes "paper.v2_Red_(30)".
  const size_t point = stem.rfind('.');
  if (point != std::string::npos) stem.erase(point);
  return stem + '_' + std::string(colorName) + "_(" + std::to_string(degrees) + ')';
}

std::optional<std::string> ChartNameFault(std::string_view name) {
  constexpr size_t kLongestName = 255 - 4;  // with ".ini"
  // Must come first, as front() and back() below need at least one character.
  if (name.empty()) return "it is empty";
  for (const char character : name) {
    // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for control
    // characters without this.
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 32 || byte == 127) return "it holds a control character";
    if (character == '/' || character == '\\') return "it holds a folder separator";
    // strchr also matches the terminating zero, but a zero byte has already been turned down as a
    // control character.
    if (std::strchr(":*?\"<>|", character)) {
      return std::string("it holds the character ") + character + ", which a file name cannot hold";
    }
  }
  if (name.front() == '.') return "it starts with a point";
  if (name.back() == '.' || name.back() == ' ') return "it ends in a point or a blank";
  if (name.size() > kLongestName) return "it is longer than a file name can be";
  return std::nullopt;
}

std::string ChartListPath(const TColorEngine& engine, const std::string& name) {
  // HostDir is joined as it stands, so it must end in a separator.
  return engine.HostDir + "Profiles/ColorCharts/" + name + ".ini";
}

std::string ChartListText(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& line : list) text += line + "\r\n";
  return text;
}

TColorChart RenderColorChart(const TColorEngine& engine, int width, int height,
                             const std::string& name, double hue, std::vector<std::string>* list,
                             bool labCoded) {
  // Appends to what the list already holds. The cells follow row by row, so these three lines have
  // to go in before the loop below.
  if (list) list->insert(list->end(), {"[ColorChart Info]", "ChartName=" + name, "[Colors]"});
  TColorChart chart;
  chart.Cusp = ChartCusp(engine.Transform.PrinterGamut, hue);

  // The text is black, which Lab-coded is L 0 with neither a nor b.
  const QColor paper = labCoded ? ToQColor(LabCodedFromPercent({100, 0, 0})) : QColor(Qt::white);
  const QColor ink = labCoded ? ToQColor(LabCodedFromPercent({0, 0, 0})) : QColor(Qt::black);
  chart.Bitmap = NewCanvas({width, height}, paper);

  // The layout follows from the width alone; the height only sets the size of the canvas.
  const TChartGeometry geometry(width);
  const int b = geometry.Box;
  const TChartFont font(geometry.FontHeight());
  QPainter painter(&chart.Bitmap);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font.Font);
  painter.setPen(ink);
  DrawTextAt(painter, font, geometry.TitleAt().x(), geometry.TitleAt().y(),
             "Delvantix ColorChart: " + DisplayText(name));
  for (int column = 0; column < kChartColumns; ++column) {
    // A line height of 12 starts the numbers 16 pixels above the top of the first row label, which
    // leaves 4 pixels between them.
    DrawTextAt(painter, font, b * (column + 1), 2 * b - font.LineHeight * 8 / 6,
               QString::number(column + 1));
  }
  const int rowLabelLeft = b - QFontMetrics(font.Font).horizontalAdvance("AB");
  for (int row = 0; row < kChartRows; ++row) {
    DrawTextAt(painter, font, rowLabelLeft, 2 * b + row * b, QString(QChar('A' + row)));
  }

  for (int row = 0; row < kChartRows; ++row) {
    for (int column = 0; column < kChartColumns; ++column) {
      const TJab color = ChartCellColor(row, column, chart.Cusp, hue);
      // The list gets this Lab value whether or not the picture is Lab-coded, so the coding
      // changes only the pixels.
      const TLab lab = JabToLab(engine.Spaces, color);
      if (list) list->push_back(ChartListLine(row, column, lab));
      const TRgb shown = labCoded ? LabCodedFromPercent(lab) : TRgb(JabToRgb(engine.Spaces, color));
      painter.fillRect(geometry.CellRect(row, column), ToQColor(shown));
    }
  }
  return chart;
}

QImage DrawHueStrip(const TColorSpaces& spaces, QSize size) {
  QImage strip = NewCanvas(size, Qt::white);
  QPainter painter(&strip);
  for (int x = 0; x < size.width(); ++x) {
    // The width spans the full circle: on a strip of 720 columns, column 180 shows 90 degrees.
    const double hue = x * 360.0 / size.width() * kPi / 180;
    const TRgb color = JabToRgb(spaces, {65, 150 * std::cos(hue), 150 * std::sin(hue)});
    painter.fillRect(x, 0, 1, size.height(), ToQColor(color));
  }
  return strip;
}

// The strip must have 32 bits a pixel, as one from NewCanvas has, because its rows are read as
// QRgb. It also has to be more than 7 pixels high for the circle to have a radius: a height of 20
// gives a radius of 7.
void InvertHueMarker(QImage& strip, int degrees) {
  const int x = Round(degrees * strip.width() / 360.0);
  const int m = strip.height() / 2, radius = m - 3;
  // The line and the circle each invert what lies under them, so that where they cross the strip
  // shows through, and a second drawing restores it.
  const auto shape = [&](auto draw) {
    QImage mask = NewCanvas(strip.size(), Qt::black);
    QPainter painter(&mask);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    return mask;
  };
  const QImage line = shape([&](QPainter& painter) { painter.drawLine(x, 0, x, strip.height()); });
  const QImage circle = shape([&](QPainter& painter) {
    painter.drawEllipse(QRect(x - radius, 3, 2 * radius, 2 * radius));
  });
  for (int y = 0; y < strip.height(); ++y) {
    auto* pixels = reinterpret_cast<QRgb*>(strip.scanLine(y));
    const auto* onLine = reinterpret_cast<const QRgb*>(line.constScanLine(y));
    const auto* onCircle = reinterpret_cast<const QRgb*>(circle.constScanLine(y));
    for (int column = 0; column < strip.width(); ++column) {
      // True where just one of the two shapes covers the pixel. The masks are black and white, so
      // one channel is enough to tell.
      if ((qGreen(onLine[column]) != 0) != (qGreen(onCircle[column]) != 0)) {
        // Flips red, green and blue and leaves the top byte alone; the same flip again brings the
        // old colour back.
        pixels[column] ^= 0x00FFFFFF;
      }
    }
  }
}

}  // namespace pomvex
