#include "ui/proof/window_arrangement.h"

#include <gmock/gmock.h>

namespace pomvex {
namespace {

using testing::ElementsAre;

TEST(PlacementOffset, StepsBy18UntilItPasses200PixelsShortOfTheListsWidth) {
  std::vector<int> offsets;
  int offset = 0;
  for (int added = 0; added < 15; ++added) {
    offset = NextPlacementOffset(offset, 447, true);
    offsets.push_back(offset);
  }
  EXPECT_THAT(offsets,
              ElementsAre(18, 36, 54, 72, 90, 108, 126, 144, 162, 180, 198, 216, 234, 0, 18));
  EXPECT_EQ(NextPlacementOffset(234, 447, false), 0);
}

TEST(Tiling, FillsRowsLeftToRightAndStartsARowAsLowAsTheWindowThatDidNotFit) {
  const std::vector<QSize> sizes = {{150, 100}, {150, 80}, {150, 120}, {100, 50}};
  EXPECT_THAT(TilePositions(sizes, 400),
              ElementsAre(QPoint(0, 0), QPoint(150, 0), QPoint(0, 120), QPoint(150, 120)));
  // A first window wider than the panel starts one row down.
  const std::vector<QSize> wide = {{500, 90}};
  EXPECT_THAT(TilePositions(wide, 400), ElementsAre(QPoint(0, 90)));
  EXPECT_EQ(CascadePosition(2), QPoint(100, 100));
}

struct TSnapCase {
  const char* what;
  QPoint proposed;
  QPoint expected;
};

// A 50 x 40 window dragged near another at (100, 100) of 80 x 60 (right edge 180, bottom 160).
const TSnapCase kSnapCases[] = {
    {"left edge 5 px beyond the right edge", {185, 130}, {180, 130}},
    {"left edge 6 px beyond the right edge", {186, 130}, {186, 130}},
    {"right edge 5 px short of the left edge", {45, 130}, {50, 130}},
    {"bottom 4 px above the top", {110, 56}, {110, 60}},
    {"top 5 px below the bottom", {110, 165}, {110, 160}},
    {"beside, tops 4 px apart, aligned", {183, 104}, {180, 100}},
    {"beside, bottoms 3 px apart, aligned", {183, 117}, {180, 120}},
    {"below, lefts 5 px apart, aligned", {105, 163}, {100, 160}},
    {"below, rights 5 px apart, aligned", {125, 163}, {130, 160}},
    {"left edge at the right edge - 6: snaps below", {174, 163}, {174, 160}},
    {"left edge beyond the right edge - 6: only beside", {176, 163}, {180, 163}},
    {"far away", {300, 300}, {300, 300}},
    {"past the left and top edges of the panel", {-30, -12}, {0, 0}},
    {"past the right and bottom edges of the panel", {900, 700}, {900, 700}},
};

TEST(Snapping, EdgesJumpWhenNearerThanSixPixels) {
  const std::vector<QRect> others = {{100, 100, 80, 60}};
  for (const TSnapCase& snap : kSnapCases) {
    EXPECT_EQ(SnapMovingWindow(snap.proposed, {50, 40}, others), snap.expected) << snap.what;
  }
}

TEST(Snapping, EachWindowSeesWhereTheOnesBeforeItMovedTheDraggedOne) {
  // The first pulls the left edge from 104 to 100, which the second's left edge at 97 then catches;
  // from 104 it would have been 7 pixels away.
  const std::vector<QRect> others = {{0, 0, 100, 100}, {97, 120, 80, 40}};
  EXPECT_EQ(SnapMovingWindow({104, 70}, {50, 40}, others), QPoint(97, 70));
  // The same window alone stays where the first put it.
  EXPECT_EQ(SnapMovingWindow({104, 70}, {50, 40}, std::span(others).first(1)), QPoint(100, 70));
}

}  // namespace
}  // namespace pomvex
