/*
 * Samples single pixels of the gamut plot, the black generation graph, the tone curves and the
 * framed preview, each drawn into an image of its own. Expected positions follow from the plots'
 * scales, and where curves overlap the drawing order decides the colour.
 */
#include <gmock/gmock.h>

#include "drawing/black_gen_graph.h"
#include "drawing/gamut_plot.h"
#include "drawing/profile_pictures.h"
#include "support/sandbox.h"

namespace pomvex {
namespace {

// At 350 pixels one pixel is one unit.
TEST(GamutPlot, ShowsThePrinterInFullColourOverThePalerMonitor) {
  const test::TSandbox sandbox;
  TColorEngine engine(sandbox.Path());
  // Without a loaded profile there is no plot. The test then sets the flag by hand and gives the
  // printer a plain sphere.
  EXPECT_TRUE(GetGamutPlotBitmap(engine, {350, 350}).isNull());
  engine.ProfileLoaded = true;
  ResetBoundary(engine.Transform.PrinterGamut, 40);
  const QImage plot = GetGamutPlotBitmap(engine, {350, 350});

  // a runs right and b up from the centre (175, 175). This point is about 22 units out, inside the
  // printer's radius of 40; the next one, at about 61, is mixed as two parts colour to one part
  // white.
  EXPECT_EQ(ColorAt(plot, 175 + 20, 175 - 10), LabToRgb(engine.Spaces, {65, 20, 10}));
  EXPECT_EQ(ColorAt(plot, 175 + 60, 175 - 10).G,
            (2 * LabToRgb(engine.Spaces, {60, 60, 10}).G + 255) / 3);
  EXPECT_EQ(plot.pixel(175 - 40, 174), qRgb(0, 0, 128));
  EXPECT_EQ(plot.pixel(175, 3), qRgb(0, 0, 0));
  EXPECT_EQ(plot.pixel(35, 3), qRgb(160, 160, 160));
  EXPECT_EQ(plot.pixel(3, 3), qRgb(255, 255, 255));
}

// With every black replaced, the three colours run down the diagonal, and cyan is drawn last.
TEST(BlackGenGraph, PlotsTheInksThatABlackBecomes) {
  const QImage graph =
      DrawBlackGenGraph(BlackGenPresets[4].Settings, LoadProfileCurves({}, 0), {255, 255});
  EXPECT_EQ(graph.pixel(60, 60), qRgb(0, 128, 255));
  EXPECT_EQ(graph.pixel(60, 200), qRgb(192, 192, 192));
  EXPECT_EQ(graph.pixel(127, 10), qRgb(164, 164, 164));
  EXPECT_EQ(DrawBlackGenGraph(BlackGenPresets[1].Settings, {}, {255, 255}).pixel(60, 60),
            qRgb(0, 0, 0));
}

// A gamma of 2 takes 128 to 64: x = 146 * 64 / 255 + 2, y = 148 - 128 * 146 / 255.
TEST(ProfilePictures, ToneCurvesRunUpWithTheInput) {
  const QImage plot = DrawToneCurves(Qt::white, LoadProfileCurves({}, 2));
  EXPECT_EQ(plot.pixel(38, 75), qRgb(0, 0, 0));
  EXPECT_EQ(plot.pixel(100, 50), qRgb(192, 192, 192));
}

TEST(ProfilePictures, TheFrameShowsItsBackgroundForWhite) {
  // Ten white columns, then yellow; only the white takes on the frame's background.
  const QImage picture = MakeBitmap(200, 20, [](int x, int) {
    return TRgb{255, 255, x < 10 ? 255 : 0};
  });
  const QImage framed = FramePreviewBitmap(Qt::green, picture);
  EXPECT_EQ(framed.size(), QSize(150, 150));
  EXPECT_EQ(framed.pixel(5, 5), qRgb(0, 255, 0));
  EXPECT_EQ(framed.pixel(15, 5), qRgb(255, 255, 0));
  EXPECT_EQ(framed.pixel(149, 149), qRgb(0, 0, 0));
  EXPECT_EQ(FramePreviewBitmap(Qt::green, {}).pixel(75, 75), qRgb(0, 255, 0));
}

}  // namespace
}  // namespace pomvex
