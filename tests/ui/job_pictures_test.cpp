/*
 * Checks the pictures and ink measurements made from small previews. Preview builds a sample whose
 * planes hold 255 less the amount of ink, and the tests feed it to the preview, separation and
 * graph functions and compare single pixels and percentages.
 */
#include <gtest/gtest.h>

#include "ui/job/ink_usage.h"
#include "ui/job/preview_pictures.h"

namespace pomvex {
namespace {

// 10 x 10, filled down to `lastRow` with 100 black, 200 cyan and 255 yellow.
TStatusPreview Preview(int lastRow) {
  TStatusPreview preview{10, 10, lastRow, {}};
  for (const uint8_t value : std::array<uint8_t, 4>{155, 55, 255, 0}) {
    // The resize pads the rows below lastRow with 255, which is no ink; with lastRow -1 the whole
    // plane is blank.
    preview.Planes.emplace_back(10 * (lastRow + 1), value).resize(100, 255);
  }
  return preview;
}

TEST(JobPictures, ThePreviewOverprintsEachInkWithBlack) {
  QImage picture = BlankPreview(Preview(4));
  // Rows -1 and 10 lie outside the picture and must be ignored. Row 4 alone is painted, so row 3
  // keeps the blank grey.
  for (const int row : {-1, 4, 10}) DrawPreviewRow(picture, Preview(4), row);
  // Cyan and black overlap: 200 + 100 - 200 * 100 / 255 = 222, which leaves 33 of red.
  EXPECT_EQ(picture.pixel(9, 4), qRgb(255 - (200 + 100 - 78), 155, 0));
  EXPECT_EQ(picture.pixel(0, 3), qRgb(240, 240, 240));
}

TEST(JobPictures, ASeparationHasTheColourOfItsInk) {
  const std::tuple<int, bool, QRgb, int> cases[] = {
      {0, false, qRgb(155, 155, 155), 39}, {1, false, qRgb(55, 255, 255), 78},
      {1, true, qRgb(55, 55, 55), 78},     {3, false, qRgb(255, 255, 0), 99},
      {4, false, qRgb(255, 205, 180), 39}, {6, false, qRgb(255, 155, 155), 39}};
  for (const auto& [channel, grayscale, color, percent] : cases) {
    const TSeparation separation = MakeSeparation(Preview(4), channel, grayscale);
    EXPECT_EQ(separation.Picture.pixel(9, 4), color) << channel;
    EXPECT_EQ(separation.Picture.pixel(0, 5), qRgb(230, 230, 230));
    EXPECT_EQ(separation.Percent, percent) << channel;
  }
  EXPECT_TRUE(MakeSeparation({}, 0, false).Picture.isNull());
}

// Above row 4 lie 40 pixels, and 41 are summed.
TEST(JobPictures, InkUsageAndItsGraph) {
  const TInkUsage usage = MeasureInkUsage(Preview(4));
  EXPECT_EQ(usage.Sums, (std::array<int64_t, 8>{4100, 8200, 0, 10455}));
  // Cyan is 8200 of the 22755 summed for the inks, or 36 %; with paper it is 8200 of 40 * 255 =
  // 10200, or 80 %.
  EXPECT_EQ(usage.Share(1, /*includePaper=*/false), 36);
  EXPECT_EQ(usage.Share(1, /*includePaper=*/true), 80);
  EXPECT_EQ(usage.Coverage(0), 40);
  EXPECT_EQ(MeasureInkUsage(Preview(-1)).Coverage(0), 0);

  QImage graph = NewInkGraph({100, 102}, Qt::gray);
  ExtendInkGraph(graph, Preview(4), MeasureInkUsage(Preview(3)), usage);
  EXPECT_EQ(graph.pixel(30, 101 - 27), qRgb(0, 128, 255));
  EXPECT_EQ(graph.pixel(40, 101 - 36), qRgb(0, 128, 255));
  EXPECT_EQ(graph.pixelColor(99, 51), Qt::gray);
}

}  // namespace
}  // namespace pomvex
