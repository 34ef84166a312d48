/*
 * Tests the preview's redraw through the editor form, and below it the colour conversion on an
 * engine without a form. A redraw works from the top row down, marks the row it has reached in
 * black and lets events through on its way. Scripts set up before the call wait for that mark and
 * then press Esc, close or delete the form, or paste another picture. Expected colours come from
 * the unconverted source picture by way of the engine's own functions.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QPointer>
#include <QTest>
#include <chrono>
#include <iostream>
#include <random>
#include <set>

#include "editor/editor_views.h"
#include "support/timing.h"
#include "ui/editor/preview_conversion.h"

namespace pomvex {
namespace {

using test::Click;
using test::Control;

// Opaque black, because pixel() gives an alpha of 0xFF for the Format_RGB32 shots it is compared
// with.
constexpr QRgb kBlack = 0xFF000000;

// Starts each test with a loaded profile and an unmapped picture in the panel. Picture keeps the
// source, since the colours on screen are already converted after a redraw.
class PreviewPanel : public test::TEditorViewsTest {
 protected:
  PreviewPanel() {
    LoadProfile(Engine, GENERIC_PROFILES "/Generic_CMYK_Normal.icc", true);
    // As the soft proof hands it over: the palette preview, unmapped.
    SetPreviewBitmap(Engine, test::SamplePicture(320, 240));
    ShowOriginalPalette(Engine.Preview, Engine.Spaces);
    Picture = RenderPreview(Engine.Preview, 0, 0);
    Form->Preview.SetImage(Picture);
  }

  // The picture with the paint box over it.
  static QImage Shown() { return Shot("previewArea").convertToFormat(QImage::Format_RGB32); }

  // Returns the first row that is black from edge to edge, or -1. As -1 is below each script's
  // limit, a script simply keeps waiting while there is no mark. A black row in the picture itself
  // would be taken for the mark.
  static int BlackRow(const QImage& shot) {
    for (int y = 0; y < shot.height(); ++y) {
      bool black = true;
      for (int x = 0; x < shot.width() && black; ++x) black = shot.pixel(x, y) == kBlack;
      if (black) return y;
    }
    return -1;
  }

  // Compares over the width of a, so b must be at least as wide.
  static bool SameRow(const QImage& a, const QImage& b, int y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
    return true;
  }

  QImage Picture;
};

TEST_F(PreviewPanel, RedrawsOnlyWhenAskedAndShowsTheMappedColours) {
  // While "DrawPreview" is off, a redraw leaves the picture unconverted.
  Form->RedrawPreview();
  EXPECT_EQ(Shown(), Picture.convertToFormat(QImage::Format_RGB32));
  Click(Control("DrawPreview"));
  // The click has already redrawn the picture; no call of RedrawPreview is needed first.
  const QImage mapped = Shown();
  const TRgb source = ColorAt(Picture, 40, 30);
  EXPECT_EQ(ColorAt(mapped, 40, 30), MappedDisplayColor(Engine, RgbToJab(Engine.Spaces, source)));

  Click(Control("checkmon"));
  Form->RedrawPreview();
  EXPECT_EQ(
      ColorAt(Shown(), 40, 30),
      JabToMonitorRgb(Engine.Spaces, ApplyGma(Engine.Transform, RgbToJab(Engine.Spaces, source))));
  Click(Control("checkmon"));

  Click(Control("checkgm"));
  Form->RedrawPreview();
  // With the mapping switched off the colour still goes to Jab and back, so the expected value
  // takes the same way instead of being the source itself.
  EXPECT_EQ(ColorAt(Shown(), 40, 30), JabToRgb(Engine.Spaces, RgbToJab(Engine.Spaces, source)));

  // While Loading is set a redraw does nothing: the mapping is switched on again, yet the unmapped
  // colours stay on screen.
  Form->State.Loading = true;
  Click(Control("checkgm"));
  Form->RedrawPreview();
  EXPECT_NE(ColorAt(Shown(), 40, 30), ColorAt(mapped, 40, 30));
}

// The picture that the soft proof hands over, its preview of up to 2000 colours, converted pixel
// by pixel through the appearance model.
TEST_F(PreviewPanel, AFullRedrawTakesLessThanAFifthOfASecond) {
  if (!test::kTimesCount) GTEST_SKIP() << "the time that counts is the release build's";
  Engine.PreviewColorCount = 2000;
  SetPreviewBitmap(Engine, QImage(SOURCE_DIR "/docs/demo.png"));
  ShowOriginalPalette(Engine.Preview, Engine.Spaces);
  Form->Preview.SetImage(RenderPreview(Engine.Preview, 0, 0));
  Click(Control("DrawPreview"));
  // The fastest of three runs counts, so a single run held up by other work does not fail the
  // test.
  const auto took = test::FastestOf(3, [&] { Form->RedrawPreview(); });
  std::cout << "preview redraw, " << Engine.Preview.PreviewWidth << " x "
            << Engine.Preview.PreviewHeight << ": "
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
  EXPECT_LT(took, std::chrono::milliseconds(200));
}

// A photograph with the grain of a scan, pasted from the clipboard, has a colour of its own in
// nearly every pixel, and each is converted once.
TEST_F(PreviewPanel, APastedPhotographIsRedrawnInLessThanAFifthOfASecond) {
  if (!test::kTimesCount) GTEST_SKIP() << "the time that counts is the release build's";
  QImage photograph = QImage(SOURCE_DIR "/docs/demo.png")
                          .scaled(417, 289, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
  // The fixed seed repeats the same grain on each run.
  std::mt19937 random(289);
  std::uniform_int_distribution<int> grain(-12, 12);
  // The clamp matters because qRgb keeps only the low eight bits: a level of 250 with 12 added is
  // 262 and would wrap to 6.
  const auto grainy = [&](int level) { return std::clamp(level + grain(random), 0, 255); };
  std::set<QRgb> colors;
  for (int y = 0; y < photograph.height(); ++y) {
    for (int x = 0; x < photograph.width(); ++x) {
      const QRgb pixel = photograph.pixel(x, y);
      photograph.setPixel(x, y,
                          qRgb(grainy(qRed(pixel)), grainy(qGreen(pixel)), grainy(qBlue(pixel))));
      colors.insert(photograph.pixel(x, y));
    }
  }
  // The picture has 417 * 289 = 120513 pixels. If few of them differed, known colours would be
  // used again and the time would say little.
  ASSERT_GT(colors.size(), 100000u);
  QApplication::clipboard()->setImage(photograph);
  QTest::mouseClick(&Control("p"), Qt::RightButton, {}, {20, 20});
  ASSERT_EQ(Control("p").size(), photograph.size());
  Click(Control("DrawPreview"));
  const auto took = test::FastestOf(3, [&] { Form->RedrawPreview(); });
  std::cout << "pasted photograph redraw, " << colors.size()
            << " colours: " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
            << " ms\n";
  EXPECT_LT(took, std::chrono::milliseconds(200));
  // The speed must not cost accuracy: one pixel is checked against the engine's own result, with
  // the options that the check boxes stand for.
  EXPECT_EQ(ColorAt(Shown(), 200, 150), PreviewColor(Engine, ColorAt(photograph, 200, 150),
                                                     {.Mapped = true, .Monitor = false}));
}

// The row that was reached keeps its black mark, and the rows below it their earlier pixels.
TEST_F(PreviewPanel, EscStopsTheRedrawWithABeep) {
  Click(Control("DrawPreview"));
  const QImage before = Shown();
  // Turning the mapping off makes newly converted rows differ from those in before, which is how
  // the finished rows are told from the untouched ones.
  Click(Control("checkgm"));
  test::TScript script;
  // The key press has to come from a script, because RedrawPreview returns only when the redraw is
  // over or stopped.
  script.When([] { return BlackRow(Shown()) >= 30; },
              [this] { test::PressKey(*Form, Qt::Key_Escape); });
  Form->RedrawPreview();
  EXPECT_EQ(User.Beeps, 1);
  const QImage stopped = Shown();
  const int row = BlackRow(stopped);
  ASSERT_GE(row, 30);
  // The mark is found on multiples of three only, such as 30 or 33.
  EXPECT_EQ(row % 3, 0);
  EXPECT_TRUE(Form->isVisible());
  // The row just above the mark was converted; the marked row itself is left out of both
  // comparisons, as it is black.
  EXPECT_FALSE(SameRow(stopped, before, row - 1));
  for (int y = row + 1; y < stopped.height(); ++y) ASSERT_TRUE(SameRow(stopped, before, y)) << y;
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PreviewPanel, ClosingOrFreeingTheEditorDuringARedrawEndsIt) {
  Click(Control("DrawPreview"));
  {
    // The inner block ends this script before the next one is set up.
    test::TScript script;
    script.When([] { return BlackRow(Shown()) >= 9; }, [this] { Form->close(); });
    Form->RedrawPreview();
  }
  // Closing ends the redraw silently, unlike Esc, which beeps.
  EXPECT_EQ(User.Beeps, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  Form->show();
  // A QPointer turns null by itself when its widget is destroyed, so it can be asked after the
  // deletion.
  const QPointer<QWidget> form(Form);
  // Taken while the form exists, because the script sets Form to null. The panel goes with the
  // form, so the reference must not be used once the call below has returned, and the call itself
  // must not touch its members after the deletion.
  TPreviewPanel& panel = Form->Preview;
  {
    test::TScript script;
    script.When([] { return BlackRow(Shown()) >= 9; },
                [this] {
                  delete Form;
                  Form = nullptr;
                });
    panel.RedrawPreview();
  }
  EXPECT_TRUE(form.isNull());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PreviewPanel, PressesPickAColourOrTakeTheClipboardsPicture) {
  Form->Preview.SetImage(test::FlatPicture(200, 100, {30, 90, 200, 0}));
  QTest::mouseClick(&Control("p"), Qt::LeftButton, {}, {20, 20});
  // FlatPicture takes blue first: {30, 90, 200, 0} shows as red 200, green 90, blue 30.
  EXPECT_EQ(Control("pickedColor").palette().color(QPalette::Window), QColor(200, 90, 30));

  QApplication::clipboard()->clear();
  QTest::mouseClick(&Control("p"), Qt::RightButton, {}, {20, 20});
  // Without a picture on the clipboard the user gets one message and the old picture keeps its
  // size.
  ASSERT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(Control("p").size(), QSize(200, 100));

  QImage pasted(150, 120, QImage::Format_RGB32);
  pasted.fill(QColor(250, 20, 20));
  QApplication::clipboard()->setImage(pasted);
  QTest::mouseClick(&Control("p"), Qt::RightButton, {}, {20, 20});
  EXPECT_EQ(Control("p").size(), QSize(150, 120));
  EXPECT_EQ(Control("previewImage").size(), QSize(150, 120));
  EXPECT_EQ(Engine.Preview.PreviewWidth, 150);
  // The point (100, 100) lies below the old picture of 200 x 100, so the colour can only come from
  // the pasted one.
  QTest::mouseClick(&Control("p"), Qt::MiddleButton, {}, {100, 100});
  EXPECT_EQ(Control("pickedColor").palette().color(QPalette::Window), QColor(250, 20, 20));
}

// A picture pasted while the redraw lets messages through ends it; no row of the old picture is
// converted into the new, smaller one.
TEST_F(PreviewPanel, PastingASmallerPictureDuringARedrawEndsIt) {
  Click(Control("DrawPreview"));
  QImage pasted(40, 20, QImage::Format_RGB32);
  pasted.fill(QColor(10, 200, 60));
  QApplication::clipboard()->setImage(pasted);
  {
    test::TScript script;
    // Row 60 is far beyond the 20 rows of the pasted picture, so a redraw that went on would run
    // past its end.
    script.When([] { return BlackRow(Shown()) >= 60; },
                [] {
                  QTest::mouseClick(&Control("p"), Qt::RightButton, {}, {20, 10});
                });
    Form->RedrawPreview();
  }
  EXPECT_EQ(Control("p").size(), QSize(40, 20));
  // The pasted picture appears unconverted; it takes the next redraw to map it.
  EXPECT_EQ(Shown(), pasted);
  EXPECT_EQ(User.Beeps, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  Form->RedrawPreview();
  const TRgb shown = PreviewColor(Engine, {10, 200, 60}, {.Mapped = true, .Monitor = false});
  // The pixel (39, 19) is the last of the 40 x 20 picture, so the new redraw has run to the end.
  EXPECT_EQ(ColorAt(Shown(), 39, 19), shown);
}

// Sets up an engine alone, so that the conversion can be compared with PreviewColor without a form
// or a redraw.
class PreviewConversion : public testing::Test {
 protected:
  PreviewConversion() {
    LoadProfile(Engine, GENERIC_PROFILES "/Generic_CMYK_Normal.icc", true);
    // A monitor whose channels differ, so that each channel's curve counts.
    SetMonitorModel(
        Engine.Spaces, {{{0.43, 0.22, 0.02}, {0.34, 0.70, 0.13}, {0.18, 0.08, 0.95}}},
        {1.8, 2.2, 2.5},
        {.White = {0.9642, 1.0, 0.8249}, .LA = 33, .FlareColor = {0.9642, 1.0, 0.8249}});
    // A black point away from zero, so that leaving it out of the conversion can change the
    // result.
    Engine.Spaces.ProfileBlackPoint = {0.02, -0.01, 0};
  }

  // Has to stand before Engine: members are built in the order of their declaration, and Engine is
  // given the sandbox's path.
  test::TSandbox Sandbox;
  TColorEngine Engine{Sandbox.Path()};
};

TEST_F(PreviewConversion, GivesTheSameBytesAsTheConversionStraightThroughTheEngine) {
  std::mt19937 random(163);
  std::uniform_int_distribution<int> channel(0, 255);
  // Black, white, two pure colours and a near black are always included; random colours fill the
  // list up to 3000.
  std::vector<TRgb> colors = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}, {1, 1, 1}};
  while (colors.size() < 3000)
    colors.push_back({channel(random), channel(random), channel(random)});
  for (const TPreviewOptions options :
       {TPreviewOptions{true, false}, TPreviewOptions{true, true}, TPreviewOptions{false, false},
        TPreviewOptions{false, true}}) {
    TPreviewConversion conversion(Engine);
    conversion.Refresh(options);
    int differ = 0;
    for (const TRgb color : colors) {
      const TRgb straight = PreviewColor(Engine, color, options);
      // For unmapped colours the reference is itself checked against the engine's basic functions,
      // so that PreviewColor and the conversion cannot agree on a wrong result.
      if (!options.Mapped) {
        const TJab jab = RgbToJab(Engine.Spaces, color);
        ASSERT_EQ(straight, options.Monitor ? TRgb(JabToMonitorRgb(Engine.Spaces, jab))
                                            : TRgb(JabToRgb(Engine.Spaces, jab)));
      }
      // Differences are counted and reported once for each set of options, instead of up to 3000
      // times.
      differ += !(conversion.Convert(color) == straight);
    }
    EXPECT_EQ(differ, 0) << options.Mapped << options.Monitor;
  }
}

// Colours already converted are forgotten when what their result depends on changes.
TEST_F(PreviewConversion, ForgetsWhatItKnowsWhenTheMappingOrTheMonitorChanges) {
  const TRgb color = {40, 160, 220};
  const TPreviewOptions mapped = {true, false}, monitor = {true, true};
  const std::function<void()> changes[] = {
      [this] {
        for (TGmaHue& anchor : Engine.Transform.CurrentGma.Hues) anchor.Params[kHueShift] = 0.3;
      },
      [this] { Engine.Transform.CurrentGma.Method = kCuspClipMethod; },
      [this] { Engine.Transform.GmaReadFlag = !Engine.Transform.GmaReadFlag; },
      [this] {
        Engine.Spaces.ProfileBlackPoint = {0.2, 0.2, 0};
      },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    // The change of the black point, at index 3, is looked at with the monitor on. The engine is
    // not reset between rounds, so each change comes on top of the earlier ones.
    const TPreviewOptions options = i == 3 ? monitor : mapped;
    TPreviewConversion conversion(Engine);
    conversion.Refresh(options);
    const TRgb before = conversion.Convert(color);
    changes[i]();
    const TRgb now = PreviewColor(Engine, color, options);
    // If the change left this colour as it was, a remembered result would be right by chance and
    // prove nothing.
    ASSERT_NE(now, before) << i;
    // The options are the same as before, so only the change in the engine can make the conversion
    // forget.
    conversion.Refresh(options);
    EXPECT_EQ(conversion.Convert(color), now) << i;
  }
  TPreviewConversion conversion(Engine);
  conversion.Refresh(mapped);
  conversion.Convert(color);
  conversion.Refresh(mapped);
  // A refresh with nothing changed keeps the known colour; other options drop it.
  EXPECT_EQ(conversion.KnownColors(), 1u);
  conversion.Refresh({false, false});
  EXPECT_EQ(conversion.KnownColors(), 0u);
  EXPECT_EQ(conversion.Convert(color), PreviewColor(Engine, color, {false, false}));
}

TEST_F(PreviewConversion, ARowStepWritesOnlyWhereBothImagesReach) {
  QImage source(6, 4, QImage::Format_RGB32);
  source.fill(QColor(200, 30, 90));
  QImage drawn(4, 2, QImage::Format_ARGB32);
  // Transparent pixels read as 0, so a pixel that was not written can be told from any opaque
  // colour.
  drawn.fill(Qt::transparent);
  TPreviewConversion conversion(Engine);
  conversion.Refresh({true, false});
  // Row 2 exists in the source of 4 rows but not in the target, which has rows 0 and 1.
  EXPECT_FALSE(ConvertPreviewRow(conversion, source, drawn, 2));
  EXPECT_FALSE(ConvertPreviewRow(conversion, source, drawn, -1));
  EXPECT_TRUE(ConvertPreviewRow(conversion, source, drawn, 1));
  const TRgb shown = PreviewColor(Engine, {200, 30, 90}, {true, false});
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(drawn.pixel(x, 1), qRgb(shown.R, shown.G, shown.B)) << x;
    EXPECT_EQ(drawn.pixel(x, 0), 0u) << x;
  }
  // With the images swapped the target has a row 3 and the source has not. In row 0 only the 4
  // shared columns are written, so column 4 keeps its colour.
  EXPECT_FALSE(ConvertPreviewRow(conversion, drawn, source, 3));
  EXPECT_TRUE(ConvertPreviewRow(conversion, drawn, source, 0));
  EXPECT_EQ(source.pixel(4, 0), qRgb(200, 30, 90));
}

TEST_F(PreviewPanel, SetPreviewAsksForTheColoursAndTheDitherLevel) {
  // Each run starts without a preview and with empty records, so that Exists(), the prompts and
  // the beeps tell only of this command. The answers are given in the order of the prompts.
  const auto run = [this](std::deque<std::optional<std::string>> answers) {
    User.Answers = std::move(answers);
    User.Prompts.clear();
    User.Messages.clear();
    User.Beeps = 0;
    ClearPreview(Engine);
    Form->Preview.SetPreviewCommand();
  };
  // Two cancelled prompts stand for the proposals: the preview is made from the picture in the
  // panel, and a beep tells that it is done.
  run({std::nullopt, std::nullopt});
  EXPECT_THAT(User.Prompts, testing::ElementsAre("Colors=", "Dither Level="));
  EXPECT_TRUE(Engine.Preview.Exists());
  EXPECT_EQ(User.Beeps, 1);
  EXPECT_EQ(Engine.Preview.PreviewWidth, Picture.width());

  // An empty answer gives up without a preview; at the first prompt it also saves the second
  // question.
  run({""});
  EXPECT_EQ(User.Prompts.size(), 1u);
  EXPECT_FALSE(Engine.Preview.Exists());
  run({"300", ""});
  EXPECT_FALSE(Engine.Preview.Exists());

  // No number, a negative one and the largest int are each refused with one message and no beep.
  for (const char* colors : {"lots", "-5", "2147483647"}) {
    run({colors, "0"});
    EXPECT_FALSE(Engine.Preview.Exists()) << colors;
    EXPECT_EQ(User.Messages.size(), 1u) << colors;
    EXPECT_EQ(User.Beeps, 0) << colors;
  }
}

TEST_F(PreviewPanel, GetPreviewDrawsThePalettePreviewUnderTheMappingAndClearBlackLocusRedraws) {
  Form->Preview.GetPreviewBitmap();
  EXPECT_EQ(Shown(), RenderPreview(Engine.Preview, 0, 0).convertToFormat(QImage::Format_RGB32));

  Engine.Spaces.ProfileBlackPoint = {1, 1, 1};
  Click(Control("DrawPreview"));
  Form->Preview.ClearBlackLocus();
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(Engine.Spaces.ProfileBlackPoint, (TColorTriple{0, 0, 0}));
}

}  // namespace
}  // namespace pomvex
