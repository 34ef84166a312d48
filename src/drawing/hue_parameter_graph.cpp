/*
 * Draws the hue parameter graph in layers: white ground, level lines, one vertical line for each
 * anchor, then the two curves on top. HueGraphX and HueGraphY turn degrees and parameter values
 * into pixels for the lines and curves alike, so a change there moves everything together. The
 * strip of hues is drawn separately but spreads the same 360 degrees over its width, so its hues
 * line up with a graph of equal width.
 */
#include "drawing/hue_parameter_graph.h"

#include "base/angles.h"
#include "base/rounding.h"
#include "color/gamut_mapping.h"
#include "color/jab.h"

namespace pomvex {
namespace {

constexpr QColor kSilver = {192, 192, 192};
constexpr QColor kGrey = {128, 128, 128};

QColor AnchorColor(const TGmaHue& anchor) {
  const TRgb color = ColorToRgb(anchor.Color);
  return {color.R, color.G, color.B};
}

// A value far outside -1..1 is drawn far outside the graph, but within QPainter's 16 bits.
int Pixels(double value) { return Round(Limit(value, -20000, 20000)); }

void DrawCurve(QPainter& painter, QSize size, const TGamutMapping& gma, THueParam param,
               QColor color, int selected) {
  const int width = size.width(), height = size.height();
  const auto pointOf = [&](double degrees, int anchor) {
    return QPoint(HueGraphX(degrees, width), HueGraphY(gma.Hues[anchor].Params[param], height));
  };
  QPen line(color, 2);
  line.setCapStyle(Qt::RoundCap);
  QPen ring(color, 1);
  ring.setCapStyle(Qt::FlatCap);

  const int last = kHueAnchors - 1;
  // The curve enters from the last anchor moved one turn back: at 350 degrees it starts from -10,
  // left of the graph. The closing line runs to the first anchor one turn on.
  QPoint from = pointOf(Degrees(gma.Hues[last].Hue) - 360, last);
  for (int i = 0; i < kHueAnchors; ++i) {
    const QPoint to = pointOf(Degrees(gma.Hues[i].Hue), i);
    // The ring may have changed the pen in the previous round, so it is set again for each line.
    painter.setPen(line);
    painter.drawLine(from, to);
    if (i == selected) {
      painter.setPen(ring);
      painter.setBrush(Qt::white);
      painter.drawEllipse(to.x() - 4, to.y() - 4, 8, 8);
    }
    from = to;
  }
  painter.setPen(line);
  painter.drawLine(from, pointOf(Degrees(gma.Hues[0].Hue) + 360, 0));
}

}  // namespace

int HueGraphX(double hueDegrees, int width) { return Pixels(hueDegrees * width / 360); }

// With a height of 100, a value of 0.5 gives 50 - 25 = 25.
int HueGraphY(double value, int height) { return height / 2 - Pixels(height * 0.5 * value); }

void DrawHueParameterGraph(QPainter& painter, QSize size, const TGamutMapping& gma, int selected) {
  const int width = size.width(), height = size.height();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect({}, size), Qt::white);
  for (int i = 0; i <= 20; ++i) painter.fillRect(0, height * i / 20, width, 1, kSilver);
  // Covers the silver line of i = 10, which falls on the same row, so it must come after the loop.
  painter.fillRect(0, height / 2, width, 1, kGrey);
  for (int i = 0; i < kHueAnchors; ++i) {
    const int x = HueGraphX(Degrees(gma.Hues[i].Hue), width);
    // A line two pixels wide covers its own column and the one to the left.
    if (i == selected) {
      painter.fillRect(x - 1, 0, 2, height, AnchorColor(gma.Hues[i]));
    } else {
      painter.fillRect(x, 0, 1, height, AnchorColor(gma.Hues[i]));
    }
  }
  DrawCurve(painter, size, gma, kPolarBlend, QColor(255, 0, 0), selected);
  DrawCurve(painter, size, gma, kHueShift, Qt::black, selected);
}

void DrawHueStrip(QPainter& painter, QSize size, const TColorSpaces& spaces) {
  const int width = size.width();
  for (int x = 0; x <= width; ++x) {
    // The loop includes x = width, which makes a full turn; the test keeps a width of 0 from
    // dividing by zero.
    const double hue = width > 0 ? 2 * kPi * x / width : 0;
    const TRgb color = JabToRgb(spaces, PolarToJab({hue, Radians(15), 100}));
    painter.fillRect(x, 0, 1, size.height(), QColor(color.R, color.G, color.B));
  }
}

}  // namespace pomvex
