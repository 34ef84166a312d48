#include <gmock/gmock.h>

#include "color/gamut_mapping.h"
#include "drawing/canvas.h"
#include "drawing/hue_parameter_graph.h"

namespace pomvex {
namespace {

// 302 x 200: mid = 100, y = 100 - Round(100 v); anchor x = Round(degrees · 302 / 360).
class HueParameterGraph : public testing::Test {
 protected:
  HueParameterGraph() { InitGmaSettings(Gma); }

  QImage Draw(int selected, QSize size = {302, 200}) const {
    QImage graph = NewCanvas(size, Qt::green);
    QPainter painter(&graph);
    DrawHueParameterGraph(painter, size, Gma, selected);
    return graph;
  }
  void SetAll(THueParam param, double value) {
    for (TGmaHue& hue : Gma.Hues) hue.Params[param] = value;
  }

  TGamutMapping Gma{};
};

TEST_F(HueParameterGraph, PlacesTheAnchorsAndTheValues) {
  EXPECT_EQ(HueGraphX(6.97, 302), 6);
  EXPECT_EQ(HueGraphX(336.81 - 360, 302), -19);
  EXPECT_EQ(HueGraphX(6.97 + 360, 302), 308);
  EXPECT_EQ(HueGraphY(1, 200), 0);
  EXPECT_EQ(HueGraphY(-1, 200), 200);
  EXPECT_EQ(HueGraphY(0.25, 200), 75);
  EXPECT_EQ(HueGraphY(-0.005, 201), 101);  // 100 - Round(-0.5025)
}

// Both curves at 0 lie on the middle line; away from them the anchors' lines show their colours,
// the selected one 2 pixels wide (its own column and the one to the left).
TEST_F(HueParameterGraph, DrawsTheGridAndTheAnchorLines) {
  const QImage graph = Draw(0);
  EXPECT_EQ(graph.pixel(150, 155), qRgb(255, 255, 255));
  EXPECT_EQ(graph.pixel(150, 150), qRgb(192, 192, 192));  // 200 · 15 div 20
  EXPECT_EQ(graph.pixel(150, 0), qRgb(192, 192, 192));
  EXPECT_EQ(graph.pixel(150, 100), qRgb(0, 0, 0));
  // Maroon (255, 0, 128) at 6.97 degrees, selected; Red at 27.1 -> 23.
  EXPECT_EQ(graph.pixel(5, 155), qRgb(255, 0, 128));
  EXPECT_EQ(graph.pixel(6, 155), qRgb(255, 0, 128));
  EXPECT_EQ(graph.pixel(7, 155), qRgb(255, 255, 255));
  EXPECT_EQ(graph.pixel(22, 155), qRgb(255, 255, 255));
  EXPECT_EQ(graph.pixel(23, 155), qRgb(255, 0, 0));
  EXPECT_EQ(graph.pixel(24, 155), qRgb(255, 255, 255));
}

// Hue shift 1 runs along the top edge in black, darkness -1 along the bottom edge in red.
TEST_F(HueParameterGraph, ValuesOfOneReachTheEdges) {
  SetAll(kHueShift, 1);
  SetAll(kPolarBlend, -1);
  const QImage graph = Draw(5);
  for (const int x : {0, 150, 301}) {
    EXPECT_EQ(graph.pixel(x, 0), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(graph.pixel(x, 199), qRgb(255, 0, 0)) << x;
    EXPECT_EQ(graph.pixel(x, 100), qRgb(128, 128, 128)) << x;
  }
}

// From Magenta's value 0 at x = -19, y = 100 to Maroon's 1 at x = 6, y = 0: at x = 0 the curve
// passes y = 100 - 19 · 4 = 24.
TEST_F(HueParameterGraph, TheCurveComesInFromTheLastAnchorLeftOfTheArea) {
  Gma.Hues[0].Params[kHueShift] = 1;
  const QImage graph = Draw(3);
  std::vector<int> black;
  for (int y = 0; y < 200; ++y) {
    if (graph.pixel(0, y) == qRgb(0, 0, 0)) black.push_back(y);
  }
  ASSERT_FALSE(black.empty());
  EXPECT_GE(black.back(), 22);
  EXPECT_LE(black.front(), 26);
  EXPECT_LT(black.back() - black.front(), 10);
}

// Orange (47.78 degrees) lies at x = 40; its circle spans 36..44 around y = 100, filled white,
// and the curve runs on through it.
TEST_F(HueParameterGraph, CirclesTheSelectedAnchorOnBothCurves) {
  Gma.Hues[2].Params[kPolarBlend] = 0.5;  // y = 50
  const QImage graph = Draw(2);
  EXPECT_EQ(graph.pixel(40, 97), qRgb(255, 255, 255));
  EXPECT_EQ(graph.pixel(40, 96), qRgb(0, 0, 0));
  EXPECT_EQ(graph.pixel(44, 100), qRgb(0, 0, 0));
  EXPECT_EQ(graph.pixel(40, 47), qRgb(255, 255, 255));
  EXPECT_EQ(graph.pixel(40, 46), qRgb(255, 0, 0));
  EXPECT_EQ(graph.pixel(36, 50), qRgb(255, 0, 0));
  // Not selected: Yellow at x = 86 shows its line, no circle.
  EXPECT_EQ(graph.pixel(86, 97), qRgb(255, 255, 0));
}

// Column x shows hue x at elevation 15 degrees, radius 100: J = 50 + 100 sin 15°, C = 100 cos 15°.
TEST(HueStrip, RunsRoundTheHueCircle) {
  const TColorSpaces spaces;
  QImage strip = NewCanvas({360, 17}, Qt::green);
  QPainter painter(&strip);
  DrawHueStrip(painter, strip.size(), spaces);
  const double j = 50 + 100 * 0.25881904510252074, c = 100 * 0.96592582628906831;
  const auto expected = [&](double a, double b) {
    const TRgb rgb = JabToRgb(spaces, {j, a, b});
    return qRgb(rgb.R, rgb.G, rgb.B);
  };
  EXPECT_EQ(strip.pixel(0, 0), expected(c, 0));
  EXPECT_EQ(strip.pixel(180, 16), expected(-c, 0));
  EXPECT_EQ(strip.pixel(90, 8), strip.pixel(90, 0));
  EXPECT_NE(strip.pixel(90, 8), strip.pixel(270, 8));
}

}  // namespace
}  // namespace pomvex
