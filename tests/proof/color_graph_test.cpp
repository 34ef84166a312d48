/*
 * Opens the hue graph over an owner window and checks its frame, its size and the red anchor's
 * line in a grabbed picture of the plot. The same line is looked for again after a resize and once
 * its anchor is selected, before Escape hides the graph. The steps build on one another: the pixel
 * checks after the resize rely on the width of 520 that it set.
 */
#include "ui/proof/color_graph.h"

#include "base/rounding.h"
#include "color/gamut_mapping.h"
#include "support/window_test.h"

namespace pomvex {
namespace {

using ColorGraph = test::TWindowTest;

QRgb Pixel(QWidget& window, const char* control, QPoint at) {
  return window.findChild<QWidget*>(control)->grab().toImage().pixel(at);
}

// Red (255, 0, 0) lies at 27.1 degrees: x = Round(27.1 · W / 360).
TEST_F(ColorGraph, EscapeHidesTheGraphAndResizingRedrawsIt) {
  TColorSpaces spaces;
  TGamutMapping gma{};
  InitGmaSettings(gma);
  QWidget owner;
  TFCOLORGRAPH graph(spaces, gma, &owner);
  graph.show();
  EXPECT_EQ(graph.windowTitle(), "Color Specific Parameters");
  EXPECT_TRUE(graph.windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(graph.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // As wide as its status text needs, at least 310.
  EXPECT_GE(graph.width(), 310);
  EXPECT_LT(graph.width(), 400);
  EXPECT_EQ(graph.height(), 200);
  EXPECT_EQ(test::Shown("statusText"), "Current Hue Settings ( Black=Color, Red=Darkness)");
  EXPECT_EQ(graph.findChild<QWidget*>("PHUE")->height(), 17);

  QWidget& plot = *graph.findChild<QWidget*>("P1");
  // A lambda, since the column moves with the plot: at the resized width it is Round(27.1 · 520 /
  // 360) = Round(39.14) = 39.
  const auto redAt = [&] { return Round(27.1 * plot.width() / 360); };
  EXPECT_EQ(Pixel(graph, "P1", {redAt(), plot.height() / 4 + 3}), qRgb(255, 0, 0));

  graph.resize(520, 330);
  QApplication::processEvents();
  EXPECT_EQ(plot.width(), 520);
  const QImage resized = plot.grab().toImage();
  EXPECT_EQ(resized.size(), plot.size());
  EXPECT_EQ(resized.pixel(redAt(), plot.height() / 4 + 3), qRgb(255, 0, 0));
  EXPECT_EQ(resized.pixel(redAt() + 1, plot.height() / 4 + 3), qRgb(255, 255, 255));

  // The selected anchor's line is 2 pixels wide.
  graph.SetSelectedAnchor(1);
  // At width 520 this is column 38, just left of the line's column 39.
  EXPECT_EQ(Pixel(graph, "P1", {redAt() - 1, plot.height() / 4 + 3}), qRgb(255, 0, 0));

  test::PressKey(graph, Qt::Key_Escape);
  EXPECT_FALSE(graph.isVisible());
  EXPECT_EQ(graph.parentWidget(), &owner);
}

}  // namespace
}  // namespace pomvex
