/*
 * Drives the editor form with synthetic clicks and moves, then judges it by the pixels of its
 * plots and the colours of its swatches. A typical test sets State.SliceHue, asks for a repaint,
 * takes a picture with Shot and compares it with an earlier picture or with a colour computed from
 * the same Engine. Tests that involve gamut mapping load a profile first, because their expected
 * values come from Engine.Transform. In P2, x is twice the chroma and y is 200 minus twice the
 * lightness, so (240, 60) stands for C 120 and J 70.
 */
#include <QCheckBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <iostream>

#include "base/rounding.h"
#include "editor/editor_views.h"
#include "support/timing.h"

namespace pomvex {
namespace {

using SlicePanel = test::TEditorViewsTest;
using test::Click;
using test::Control;

// QRgb is laid out as alpha, red, green, blue; the opaque FF alpha is needed for equality with
// what pixel() returns.
constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kGrey = 0xFFC0C0C0, kRed = 0xFFFF0000;

void LoadGenericProfile(TColorEngine& engine) {
  LoadProfile(engine, GENERIC_PROFILES "/Generic_CMYK_Normal.icc", true);
}

void Press(const char* name, QPoint at, Qt::KeyboardModifiers keys = {}) {
  QWidget& widget = Control(name);
  QTest::mousePress(&widget, Qt::LeftButton, keys, at);
  QTest::mouseRelease(&widget, Qt::LeftButton, keys, at);
}

// Compares with the top left pixel and stops at the first difference; an empty picture counts as
// one colour.
bool AllOneColour(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != picture.pixel(0, 0)) return false;
    }
  }
  return true;
}

TEST_F(SlicePanel, BarCountBelowOneLeavesTheBarsAndAnyCountPaintsAtOnce) {
  Form->State.SliceHue = 30;
  Form->RepaintSlicePlot();
  const QImage five = Shot("P4"), fiveMapped = Shot("P5");
  auto& count = Control<QSpinBox>("barCount");
  count.setValue(0);
  // The hue moves from 30 to 250 while the count is 0, so bars that were redrawn would no longer
  // match the first picture.
  Form->State.SliceHue = 250;
  Form->RepaintSlicePlot();
  EXPECT_EQ(Shot("P4"), five);
  count.setValue(-3);
  EXPECT_EQ(Shot("P4"), five);
  EXPECT_EQ(Shot("P5"), fiveMapped);

  count.setValue(1);
  const QImage one = Shot("P4");
  EXPECT_TRUE(AllOneColour(one));
  // The single bar lies at middle lightness; the tolerance of 1 allows for rounding to 8-bit RGB.
  EXPECT_NEAR(RgbToJab(Engine.Spaces, ColorAt(one, 0, 0)).J, 50, 1);
  EXPECT_TRUE(AllOneColour(Shot("P5")));

  const auto started = test::TThreadClock::now();
  count.setValue(count.maximum());
  if (test::kTimesCount) {
    EXPECT_LT(test::TThreadClock::now() - started, std::chrono::milliseconds(500));
  }
  EXPECT_NE(ColorAt(Shot("P4"), 0, 0), ColorAt(Shot("P4"), 352, 0));
}

TEST_F(SlicePanel, APressOnTheBarsPicksTheirColour) {
  Form->State.SliceHue = 120;
  Form->RepaintSlicePlot();
  const TRgb bar = ColorAt(Shot("P4"), 300, 20);
  Press("P4", {300, 20});
  // Adding 360 before the remainder keeps the hue in 0 to 359: -30 becomes 330, and 359.6, rounded
  // to 360, becomes 0.
  EXPECT_EQ(Form->State.SliceHue,
            (Round(Degrees(JabToPolar(RgbToJab(Engine.Spaces, bar)).Hue)) + 360) % 360);
  EXPECT_EQ(Control("pickedColor").palette().color(QPalette::Window), QColor(bar.R, bar.G, bar.B));
  EXPECT_EQ(Control("shapelut").palette().color(QPalette::Window), QColor(bar.R, bar.G, bar.B));
  // Exactly one: a pick whose control updates set off a second parameter repaint would fail here.
  EXPECT_EQ(Form->ParameterRepaints, 1);
}

// (2, 108) is C 1 and J 46, wherever the press is.
TEST_F(SlicePanel, ProbesMarkWhereTheMappingTakesAColourAndLastUntilTheNextRepaint) {
  LoadGenericProfile(Engine);
  Form->State.SliceHue = 60;
  Form->RepaintSlicePlot();
  const QImage clean = Shot("P2");
  Press("P2", {300, 30});
  EXPECT_EQ(Shot("P2").pixel(300, 30), kRed);

  Form->RepaintSlicePlot();
  EXPECT_EQ(Shot("P2"), clean);
  Click(Control("probeFixedPoint"));
  Press("P2", {300, 30}, Qt::ShiftModifier);
  const QImage probed = Shot("P2");
  // The pressed pixel is unchanged, which shows that the fixed point replaces the pointer's
  // position.
  EXPECT_EQ(probed.pixel(300, 30), clean.pixel(300, 30));
  EXPECT_EQ(probed.pixel(2, 108), kRed);
  // The expected end of the probe is worked out from the same point: J 46 and C 1 at the slice's
  // hue of 60 degrees.
  const TJab mapped = MapGamut(Engine.Transform, AtHue({46, 1}, Radians(60)));
  const QPoint to(Round(2 * mapped.Chroma()), Round(200 - 2 * mapped.J));
  // The small circle there runs from 3 pixels above the point.
  bool circled = false;
  // Four columns are tried, so the check does not hang on which of them holds the top of so small
  // a circle.
  for (int x = to.x() - 2; x <= to.x() + 1; ++x) circled |= probed.pixel(x, to.y() - 3) == kRed;
  EXPECT_TRUE(circled) << to.x() << ", " << to.y();
  // The ellipses with Shift: the first from (-18, 98) to (23, 119).
  EXPECT_EQ(probed.pixel(22, 108), kBlack);

  // Uncovering the plot repaints it from its picture.
  Form->hide();
  Form->show();
  EXPECT_EQ(Shot("P2"), probed);
}

TEST_F(SlicePanel, LcMapSetsTheAdjustmentSwitchAndWithoutItTheGridIsSquare) {
  LoadGenericProfile(Engine);
  Form->RepaintSlicePlot();
  // Redraws the grid and follows column 380, which is C 190, from top to bottom; one pixel that is
  // not grey means that the line bends or is broken.
  const auto gridColumnIsStraight = [] {
    Click(Control("redrawGrid"));
    const QImage plot = Shot("P2");
    for (int y = 0; y < 200; ++y) {
      if (plot.pixel(380, y) != kGrey) return false;
    }
    return true;
  };
  // The clicks below only toggle, so the test means nothing unless the switch starts on.
  ASSERT_TRUE(Engine.Transform.GmaReadFlag);
  EXPECT_FALSE(gridColumnIsStraight());
  Click(Control("lcMap"));
  EXPECT_FALSE(Engine.Transform.GmaReadFlag);
  EXPECT_TRUE(gridColumnIsStraight());
  const QImage plot = Shot("P2");
  // Steps of 20 pixels are chroma steps of 10, from 0 to 190, looked at on the row of J 5.
  for (int x = 0; x < 400; x += 20) EXPECT_EQ(plot.pixel(x, 190), kGrey) << x;
  Click(Control("lcMap"));
  EXPECT_TRUE(Engine.Transform.GmaReadFlag);
}

TEST_F(SlicePanel, PickedColourIsCircledAndJoinedToItsMappedPoint) {
  LoadGenericProfile(Engine);
  const TRgb picked = {40, 200, 230};
  Form->SelectColor(picked);
  const TJab jab = RgbToJab(Engine.Spaces, picked);
  const double hue = JabToPolar(jab).Hue;
  EXPECT_EQ(Form->State.SliceHue, (Round(Degrees(hue)) + 360) % 360);
  // The circle belongs at the adjusted lightness and chroma, not at the picked colour's own, and
  // the mapping starts from the adjusted point too.
  const TLightnessChroma adjusted =
      AdjustLightnessChroma(Engine.Transform, {jab.J, jab.Chroma()}, hue);
  const QPoint at(Round(2 * adjusted.C), 200 - Round(2 * adjusted.J));
  const TJab mapped = MapGamut(Engine.Transform, AtHue(adjusted, hue));
  const QPoint to(Round(2 * mapped.Chroma()), 200 - Round(2 * mapped.J));
  const QImage plot = Shot("P2");
  // Both rings are sampled at their tops: 4 pixels above the picked point, 3 above the mapped one.
  EXPECT_EQ(plot.pixel(at + QPoint(0, -4)), kBlack) << at.x() << ", " << at.y();
  EXPECT_EQ(plot.pixel(to + QPoint(0, -3)), kRed) << to.x() << ", " << to.y();
  const TRgb shown = JabToRgb(Engine.Spaces, mapped);
  EXPECT_EQ(Control("mappedColor").palette().color(QPalette::Window),
            QColor(shown.R, shown.G, shown.B));
}

TEST_F(SlicePanel, PointerShowsItsColourAndWithCtrlHowItPrints) {
  LoadGenericProfile(Engine);
  Form->State.SliceHue = 200;
  const auto move = [](Qt::KeyboardModifiers keys) {
    // The event carries its own modifiers, so the result does not depend on the real keyboard.
    QMouseEvent event(QEvent::MouseMove, QPointF(240, 60), QPointF(240, 60), Qt::NoButton,
                      Qt::NoButton, keys);
    QApplication::sendEvent(&Control("P2"), &event);
    return Control("pointedColor").palette().color(QPalette::Window);
  };
  const TJab color = AtHue({70, 120}, Radians(200));
  const TRgb plain = JabToRgb(Engine.Spaces, color);
  const TRgb printed = JabToRgb(Engine.Spaces, MapGamut(Engine.Transform, color));
  EXPECT_EQ(move({}), QColor(plain.R, plain.G, plain.B));
  EXPECT_EQ(move(Qt::ControlModifier), QColor(printed.R, printed.G, printed.B));
  // Were the two colours equal, the checks above could not tell a move with Ctrl from one without.
  EXPECT_NE(plain, printed);
}

// Beyond the monitor's gamut (J 50 at C 199) the slice is white; the plot's lines stay unless the
// mapped toggle draws over everything.
TEST_F(SlicePanel, TheRgbSliceFillsOnlyTheWhiteOfThePlotUnlessTheToggleCoversIt) {
  LoadGenericProfile(Engine);
  Form->State.SliceHue = 330;
  Form->RepaintSlicePlot();
  const QImage clean = Shot("P2");
  const auto started = test::TThreadClock::now();
  Click(Control("DrawRGB"));
  const auto took = test::TThreadClock::now() - started;
  std::cout << "RGB slice from the click: "
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
  if (test::kTimesCount) {
    EXPECT_LT(took, std::chrono::milliseconds(200));
  }
  const QImage drawn = Shot("P2");
  for (int y = 0; y < 200; ++y) {
    // Only pixels that were white before count, since a line of the plot may cross this column.
    if (clean.pixel(398, y) == kWhite) {
      EXPECT_EQ(drawn.pixel(398, y), kWhite) << y;
    }
  }
  int kept = 0, filled = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 400; ++x) {
      // Every pixel falls into one of two groups: lines, which must keep their colour, and white,
      // which the slice may fill.
      if (clean.pixel(x, y) != kWhite) kept += drawn.pixel(x, y) == clean.pixel(x, y);
      if (clean.pixel(x, y) != kWhite) continue;
      filled += drawn.pixel(x, y) != kWhite;
    }
  }
  EXPECT_GT(filled, 10000);
  // The lambda counts all pixels that were not white, so a single overdrawn line pixel fails the
  // test.
  EXPECT_EQ(kept, [&] {
    int lines = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 400; ++x) lines += clean.pixel(x, y) != kWhite;
    }
    return lines;
  }());

  const QImage shown = Shot("P2");
  Click(Control("dshowmapped"));
  const QImage mapped = Shot("P2");
  const TRgb grey = MappedDisplayColor(Engine, {50, 0, 0});
  // (0, 100) is C 0 and J 50, the neutral grey computed above.
  EXPECT_EQ(ColorAt(mapped, 0, 100), grey);
  EXPECT_NE(mapped, shown);
}

// Dragging an anchor redraws the slice at every step, 60 times a second.
TEST_F(SlicePanel, RepaintsTheSliceWellWithinAFrame) {
  LoadGenericProfile(Engine);
  Form->RepaintSlicePlot();
  constexpr int kRepaints = 60;
  const auto started = test::TThreadClock::now();
  for (int i = 0; i < kRepaints; ++i) {
    // Hues run from 0 to 354 without repeating, so a slice kept from an earlier step cannot
    // flatter the time.
    Form->State.SliceHue = 6 * i;
    Form->RepaintSlicePlot();
    // repaint() paints at once, whereas update() would let Qt merge the requests and leave the
    // painting out of the measurement.
    Control("P2").repaint();
  }
  const auto each = (test::TThreadClock::now() - started) / kRepaints;
  std::cout << "slice repaint: "
            << std::chrono::duration_cast<std::chrono::microseconds>(each).count() << " us\n";
  if (test::kTimesCount) {
    // A frame at 60 a second lasts 16.7 ms, so this leaves about half of it for other work.
    EXPECT_LT(each, std::chrono::milliseconds(8));
  }
}

}  // namespace
}  // namespace pomvex
