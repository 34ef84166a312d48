#include "drawing/sample_sheet.h"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <climits>

#include "base/counted_string.h"
#include "drawing/canvas.h"
#include "support/sandbox.h"

namespace pomvex {
namespace {

constexpr TRgb kLabWhite = {.R = 128, .G = 128, .B = 255};

// Inches: 1 inch tiles, 1/2 inch gaps, Letter's 200 mm, five thumbnails of a 320 x 240 preview.
TEST(SampleLayout, FourTilesOfTheWorkedCaseFillTheFirstRow) {
  const TSampleLayout layout = LayoutSamples({25.4, 12.7, 200, {320, 240}, false, 5});
  EXPECT_DOUBLE_EQ(layout.Scale, 25.4 / 240);
  EXPECT_EQ(layout.Gap, 120);
  EXPECT_EQ(layout.Page, 1890);
  EXPECT_EQ(layout.Tile, QSize(320, 280));
  EXPECT_EQ(layout.Pitch, QSize(440, 400));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(layout.TileOrigin(i).x() + 320, 320 + 440 * i);
  EXPECT_EQ(layout.TileOrigin(3).y(), 40);
  EXPECT_EQ(layout.TileOrigin(4), QPoint(0, 440));
  EXPECT_EQ(layout.Sheet, QSize(1640, 720));
  EXPECT_EQ(layout.Arrangement(), "4 x 2 tiles.");
  EXPECT_NEAR(layout.TotalWidthMm, 173.57, 0.005);
  EXPECT_NEAR(layout.TotalHeightMm, 76.2, 1e-9);
  EXPECT_EQ(SampleSheetDpi(layout, 25.4), 320);
  EXPECT_EQ(SampleSheetDpi(layout, 50), 163);  // 320 / 1.9685
  EXPECT_EQ(SampleSheetDpi(layout, 0), 0);
}

TEST(SampleLayout, TilesKeepTheirSizeWhateverThePage) {
  struct TCase {
    const char* Name;
    TSampleSheetRequest Request;
    QSize Tile, Sheet;
    const char* Arrangement;
  };
  const TCase cases[] = {
      // A narrow preview still gets the caption's width; the header adds 120 rows.
      {"narrow", {25.4, 12.7, 200, {100, 80}, false, 2}, {240, 120}, {600, 160}, "2 x 1 tiles."},
      {"header", {25.4, 12.7, 200, {100, 80}, true, 2}, {240, 240}, {600, 280}, "2 x 1 tiles."},
      // 20 mm are 189 pixels, less than one tile: each takes a row of its own.
      {"too wide", {25.4, 12.7, 20, {320, 240}, false, 3}, {320, 280}, {320, 1120}, "1 x 3 tiles."},
      {"none", {25.4, 12.7, 200, {320, 240}, false, 0}, {320, 280}, {0, 0}, "0 x 0 tiles."},
      {"no preview", {25.4, 12.7, 200, {}, false, 1}, {240, 40}, {240, 80}, "1 x 1 tiles."},
      // Gap 5 / 2 and page 1449 / 2 round to the even neighbours 2 and 724, which just hold a
      // third tile: 482 + 2 + 240.
      {"halves", {480, 5, 1449, {240, 10}, false, 3}, {240, 50}, {724, 90}, "3 x 1 tiles."},
      // A tile of 0 mm counts a millimetre a pixel: a gap of 13 and a page of 200.
      {"zero tile", {0, 12.7, 200, {100, 80}, false, 2}, {240, 120}, {240, 293}, "1 x 2 tiles."},
      // A 1000 mm gap of 0.0001 mm tiles is 2.4e9 pixels, held at 2^31 - 1: a row for each tile,
      // 40 + 4 x (280 + 2147483647) + 280 = 8589936028 rows, more than a sheet holds.
      {"huge gap",
       {0.0001, 1000, 200, {320, 240}, false, 5},
       {320, 280},
       {320, INT_MAX},
       "1 x 5 tiles."},
  };
  for (const TCase& c : cases) {
    const TSampleLayout layout = LayoutSamples(c.Request);
    EXPECT_EQ(layout.Tile, c.Tile) << c.Name;
    EXPECT_EQ(layout.Sheet, c.Sheet) << c.Name;
    EXPECT_EQ(layout.Arrangement(), c.Arrangement) << c.Name;
  }
}

std::vector<QPoint> RedPixels(const QImage& picture, QRect area) {
  std::vector<QPoint> red;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (picture.pixel(x, y) == qRgb(255, 0, 0)) red.emplace_back(x, y);
    }
  }
  return red;
}

// k = 75 / (200 x 320 / 25.4) = 0.029765625: tile 0 spans 0..Round(9.525) by 0..Round(8.33),
// the second column starts at Round(13.1), the second row at Round(11.9).
TEST(SampleMiniature, DrawsTheTilesCrossedAndLeavesTheRestAlone) {
  const TSampleLayout layout = LayoutSamples({25.4, 12.7, 200, {320, 240}, false, 5});
  QImage box = NewCanvas({75, 108}, Qt::gray);
  QPainter painter(&box);
  DrawSampleMiniature(painter, 75, layout, 200, 25.4);
  painter.end();
  EXPECT_EQ(box.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(box.pixel(9, 7), qRgb(0, 0, 0));
  EXPECT_EQ(box.pixel(10, 7), QColor(Qt::gray).rgb());
  // (2, 2) to (8, 6) and (7, 2) to (1, 6), six steps of 4/6 down, each without its end point:
  // the two strokes mirror each other over columns 2 to 7.
  EXPECT_THAT(
      RedPixels(box, {0, 0, 13, 11}),
      testing::UnorderedElementsAre(QPoint(2, 2), QPoint(3, 3), QPoint(4, 3), QPoint(5, 4),
                                    QPoint(6, 5), QPoint(7, 5), QPoint(7, 2), QPoint(6, 3),
                                    QPoint(5, 3), QPoint(4, 4), QPoint(3, 5), QPoint(2, 5)));
  EXPECT_EQ(box.pixel(1, 1), qRgb(255, 255, 255));
  EXPECT_EQ(box.pixel(8, 6), qRgb(255, 255, 255));
  EXPECT_EQ(box.pixel(13, 0), qRgb(0, 0, 0));
  EXPECT_EQ(box.pixel(22, 7), qRgb(0, 0, 0));
  EXPECT_EQ(box.pixel(0, 12), qRgb(0, 0, 0));
  EXPECT_EQ(box.pixel(0, 19), qRgb(0, 0, 0));
  EXPECT_EQ(box.pixel(15, 15), QColor(Qt::gray).rgb());  // a sixth tile would stand here

  // A 100 m tile on a 1 mm page: k = 75 x 100000 / 320 = 23437.5, a tile of 7500000 x 6562500
  // whose cross falls 6562496 / 7499996 a column: Round(3.5 - 2.7e-7) = 3 at column 6.
  QImage large = NewCanvas({75, 108}, Qt::gray);
  QPainter largePainter(&large);
  DrawSampleMiniature(largePainter, 75, LayoutSamples({100000, 12.7, 1, {320, 240}, false, 1}), 1,
                      100000);
  largePainter.end();
  EXPECT_EQ(large.pixel(0, 107), qRgb(0, 0, 0));
  EXPECT_EQ(large.pixel(74, 0), qRgb(0, 0, 0));
  EXPECT_EQ(large.pixel(74, 107), qRgb(255, 255, 255));
  const std::vector<QPoint> cross = RedPixels(large, large.rect());
  EXPECT_EQ(cross.size(), 73U);  // columns 2 to 74
  EXPECT_THAT(cross, testing::IsSupersetOf({QPoint(2, 2), QPoint(6, 5), QPoint(74, 65)}));

  QImage empty = NewCanvas({75, 108}, Qt::gray);
  QPainter emptyPainter(&empty);
  DrawSampleMiniature(emptyPainter, 75, LayoutSamples({25.4, 12.7, 200, {320, 240}, false, 0}), 200,
                      25.4);
  emptyPainter.end();
  EXPECT_EQ(empty, NewCanvas({75, 108}, Qt::gray));
}

// Text needs the fonts of a GUI application, though nothing is shown.
class TFonts {
 public:
  TFonts() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application = std::make_unique<QGuiApplication>(Count, Words);
  }

 private:
  static inline char Name[] = "test";
  static inline char* Words[] = {Name, nullptr};
  static inline int Count = 1;
  std::unique_ptr<QGuiApplication> Application;
};

class SampleSheet : public testing::Test {
 protected:
  SampleSheet() {
    // A flat orange picture: its mapped colour is far from the sheet's white.
    SetPreviewBitmap(Engine, MakeBitmap(100, 80, [](int, int) { return TRgb{230, 120, 20}; }));
    for (const char* name : {"First", "Second", "Third"}) {
      TGamutMapping gma{};
      Assign(gma.Desc, name);
      gma.Gma[kContrast] = 0.3 * static_cast<int>(Samples.size());
      Samples.push_back(gma);
    }
  }

  static bool InkAt(const QImage& picture, int x, int y) {
    return ColorAt(picture, x, y).B < 128;  // darker than lightness 50
  }
  static bool Equal(const QImage& sheet, QPoint at, const QImage& part, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (ColorAt(sheet, at.x() + x, at.y() + y) != ColorAt(part, x, y)) return false;
      }
    }
    return true;
  }

  TFonts Fonts;
  test::TSandbox Sandbox;
  TColorEngine Engine{Sandbox.Path()};
  std::vector<TGamutMapping> Samples;
};

TEST_F(SampleSheet, CaptionsAreBlackTextOnLabWhiteFromTheirOrigin) {
  const QImage caption = RenderCaption(Engine, "Hg");
  ASSERT_EQ(caption.size(), QSize(240, 40));
  EXPECT_EQ(ColorAt(caption, 0, 0), kLabWhite);
  EXPECT_EQ(ColorAt(caption, 239, 39), kLabWhite);
  bool above = false, left = false, within = false;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 240; ++x) {
      above |= y < 15 && InkAt(caption, x, y);
      left |= x < 5 && InkAt(caption, x, y);
      within |= y >= 15 && y < 29 && InkAt(caption, x, y);
    }
  }
  EXPECT_FALSE(above || left);
  EXPECT_TRUE(within);

  const QImage cut = RenderCaption(Engine, std::string(80, 'W'));
  EXPECT_EQ(cut.size(), QSize(240, 40));
  bool lastColumns = false;
  for (int y = 15; y < 29; ++y) lastColumns |= InkAt(cut, 238, y) || InkAt(cut, 239, y);
  EXPECT_TRUE(lastColumns);
}

// Tile 240 x 240 with the header, pitch 360: the 100-pixel preview stands at x + 70, 120 rows down.
TEST_F(SampleSheet, HoldsTheTitleAndEachTilesHeaderPreviewAndCaption) {
  const TSampleLayout layout = LayoutSamples({25.4, 12.7, 200, {100, 80}, true, 3});
  ASSERT_EQ(layout.Sheet, QSize(960, 280));
  const QImage header = BitmapToLab(Engine.Spaces, MakeBitmap(240, 120, [](int x, int y) {
                                      return TRgb{x, y, 40};
                                    }));
  std::vector<int> progress;
  const QImage sheet = BuildSampleSheet(Engine, layout, {Samples, header, "[GMW0001]  30/12/2026"},
                                        [&](int index, int count) {
                                          progress.push_back(index * 10 + count);
                                          return true;
                                        });
  EXPECT_EQ(progress, (std::vector<int>{3, 13, 23}));
  ASSERT_EQ(sheet.size(), QSize(960, 280));
  ASSERT_EQ(sheet.format(), QImage::Format_BGR888);
  EXPECT_EQ(Engine.Transform.CurrentGma.Gma[kContrast], Samples[2].Gma[kContrast]);

  const QImage title = RenderCaption(Engine, "[GMW0001]  30/12/2026");
  EXPECT_TRUE(Equal(sheet, {0, -10}, title, {0, 10, 240, 30}));
  for (const QPoint white : {QPoint(0, 35), QPoint(250, 100), QPoint(69, 200), QPoint(170, 200),
                             QPoint(959, 279), QPoint(500, 20)}) {
    EXPECT_EQ(ColorAt(sheet, white.x(), white.y()), kLabWhite) << white.x() << "," << white.y();
  }
  for (int i = 0; i < 3; ++i) {
    const QPoint origin(360 * i, 40);
    EXPECT_TRUE(Equal(sheet, origin, header, header.rect())) << i;
    const QImage preview = RenderPreviewLab(Engine, Samples[i]);
    ASSERT_EQ(preview.size(), QSize(100, 80));
    EXPECT_NE(ColorAt(preview, 0, 0), kLabWhite);
    EXPECT_TRUE(Equal(sheet, origin + QPoint(70, 120), preview, preview.rect())) << i;
    const QImage caption = RenderCaption(Engine, TextOf(Samples[i].Desc));
    EXPECT_TRUE(Equal(sheet, origin + QPoint(0, 200), caption, caption.rect())) << i;
  }
}

TEST_F(SampleSheet, WithoutAPreviewTheTilesHoldTheirCaptionsOnly) {
  ClearPreview(Engine);
  const TSampleLayout layout = LayoutSamples({25.4, 12.7, 200, {}, false, 2});
  const QImage sheet = BuildSampleSheet(Engine, layout, {Samples, {}, "title"});
  ASSERT_EQ(sheet.size(), QSize(600, 80));
  const QImage caption = RenderCaption(Engine, "Second");
  EXPECT_TRUE(Equal(sheet, {360, 40}, caption, caption.rect()));
  EXPECT_TRUE(BuildSampleSheet(Engine, layout, {Samples, {}, "title"}, [](int index, int) {
                return index < 1;
              }).isNull());
}

// The huge gap's sheet: its length is told in full, and it is too large to be made.
TEST_F(SampleSheet, ASheetBeyondTheEndOfIntIsMeasuredAndRefused) {
  const TSampleLayout layout = LayoutSamples({0.0001, 1000, 200, {100, 80}, false, 3});
  EXPECT_EQ(layout.Arrangement(), "1 x 3 tiles.");
  EXPECT_NEAR(layout.TotalHeightMm, 4294967694 * 0.0001 / 240, 1e-6);  // 40 + 2 x 2147483767 + 120
  EXPECT_EQ(layout.TileOrigin(2), QPoint(0, INT_MAX));
  EXPECT_THROW(BuildSampleSheet(Engine, layout, {Samples, {}, "title"}), std::bad_alloc);
}

}  // namespace
}  // namespace pomvex
