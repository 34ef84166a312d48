// The window list and its sample windows, driven by clicks.
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "proof/sample_windows.h"

namespace pomvex {
namespace {

using test::Click;
using testing::ElementsAre;

// Sees the release of a mouse button before the control's own handlers do.
class TOnRelease : public QObject {
 public:
  TOnRelease(QWidget& control, std::function<void()> released) : Released(std::move(released)) {
    control.installEventFilter(this);
  }

  // Returning false lets the event go on to the control, so the click still takes its normal
  // course after the callback has run.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) Released();
    return false;
  }

 private:
  std::function<void()> Released;
};

class WindowList : public test::TSampleWindowTest {
 protected:
  // The result of findChild is dereferenced unchecked, so the name must be that of an existing
  // child.
  static QWidget& Part(TFGMAWINDOW& window, const char* name) {
    return *window.findChild<QWidget*>(name);
  }
  bool ToolEnabled(const char* name) const { return List->findChild<QWidget*>(name)->isEnabled(); }

  // Presses the top bar, moves the pointer by `by` and lets go.
  static void DragTopBar(TFGMAWINDOW& window, QPoint by) {
    QWidget& bar = Part(window, "Panel1");
    QWindow* screen = bar.window()->windowHandle();
    // Positions are taken in the top-level window's coordinates and the events go to that window.
    // The bar moves along during the drag, so points relative to the bar would shift under the
    // pointer.
    const QPoint start = bar.mapTo(bar.window(), QPoint(bar.width() - 4, bar.height() / 2));
    QTest::mousePress(screen, Qt::LeftButton, {}, start);
    QTest::mouseMove(screen, start + by);
    QTest::mouseRelease(screen, Qt::LeftButton, {}, start + by);
  }
};

TEST_F(WindowList, CloseAllAsksFirstAndLeavesAnEmptyList) {
  // On an empty list the same button shows a message in place of the question.
  Operator.Answer("No Windows to Close!", QMessageBox::Ok);
  Click("tooldelete");
  Add("Alpha");
  Add("Beta");
  EXPECT_EQ(StatusItems(), "Items: 2");
  Operator.Answer("Are you sure you want to close current windows?", QMessageBox::No);
  Click("tooldelete");
  EXPECT_EQ(List->WindowCount(), 2);

  Operator.Answer("Are you sure you want to close current windows?", QMessageBox::Yes);
  Click("tooldelete");
  EXPECT_EQ(List->WindowCount(), 0);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(StatusItems(), "Items: 0");
  // With no windows left, neither tool may be enabled; the or makes the check fail if just one of
  // them is.
  EXPECT_FALSE(ToolEnabled("toolload") || ToolEnabled("toolsave"));
}

TEST_F(WindowList, PutsNewWindowsAtAnOffsetThatStepsAcrossTheList) {
  // The offsets below hold for this list width, so the test stops here if it differs.
  ASSERT_EQ(List->width(), 447);
  std::vector<int> offsets;
  for (int added = 0; added < 14; ++added) {
    const QPoint position = Add("Sample").pos();
    EXPECT_EQ(position.x(), position.y());
    offsets.push_back(position.x());
  }
  // Each window goes 18 further right and down than the last, starting at 18 rather than 0. The
  // thirteenth is at 13 * 18 = 234, and the next wraps to 0 instead of reaching 252.
  EXPECT_THAT(offsets, ElementsAre(18, 36, 54, 72, 90, 108, 126, 144, 162, 180, 198, 216, 234, 0));
  EXPECT_EQ(StatusItems(), "Items: 14");
  EXPECT_TRUE(ToolEnabled("toolload") && ToolEnabled("toolsave"));
}

TEST_F(WindowList, AClickLoadsTheRecordBackButNotTheOriginals) {
  TFGMAWINDOW& alpha = Add("Alpha");
  TGamutMapping unmapped = Record("Original", 0.5);
  // A Method of -1 marks the record as unmapped; clicking such a window must load nothing.
  unmapped.Method = -1;
  TFGMAWINDOW& original = List->AddSampleWindow(alpha.Picture(), unmapped, "Original",
                                                TFWINDOWHOLDER::TView::Large, false);
  EXPECT_EQ(original.pos(), QPoint(0, 0));
  EXPECT_FALSE(original.IsSmall());
  // The large original at the origin covers Alpha, which was put at 18, 18. Tiling uncovers both
  // for the clicks.
  List->tooltileClick();

  Click(Part(alpha, "PaintBox1"));
  EXPECT_THAT(Proof.Loaded, ElementsAre("Alpha"));
  EXPECT_TRUE(Proof.AddDisabled);
  EXPECT_EQ(List->findChild<QLabel*>("LoadedPanel")->text(), "Alpha");
  // A click on the picture loads the record but leaves the soft proof where it is; SpeedButton1
  // below loads it and brings the soft proof to the front too.
  EXPECT_EQ(Proof.Fronts, 0);

  Click(Part(original, "PaintBox1"));
  EXPECT_FALSE(Part(original, "SpeedButton1").isEnabled());
  EXPECT_THAT(Proof.Loaded, ElementsAre("Alpha"));

  Click(Part(alpha, "SpeedButton1"));
  EXPECT_THAT(Proof.Loaded, ElementsAre("Alpha", "Alpha"));
  EXPECT_EQ(Proof.Fronts, 1);
  Part(alpha, "PaintBox1").setFocus();
  test::PressKey(*List, Qt::Key_Return);
  EXPECT_EQ(Proof.Loaded.size(), 3);

  Click("toolall");
  Click("toolprint");
  Click("tooledit");
  // The sum is 4: one add-all, one print and two fronts, the first of which came from
  // SpeedButton1.
  EXPECT_EQ(Proof.AddAlls + Proof.Prints + Proof.Fronts, 1 + 1 + 2);
}

TEST_F(WindowList, TheLoadedPanelNamesOnlyARecordTheSoftProofTook) {
  TFGMAWINDOW& alpha = Add("Alpha");
  TFGMAWINDOW& beta = Add("Beta");
  List->tooltileClick();
  const QLabel& loaded = *List->findChild<QLabel*>("LoadedPanel");

  Proof.Refuse = true;
  Click(Part(alpha, "PaintBox1"));
  EXPECT_EQ(loaded.text(), "");
  Proof.Refuse = false;
  Click(Part(beta, "PaintBox1"));
  EXPECT_EQ(loaded.text(), "Beta");
  // A refused load must leave the panel on the record that is still loaded, not clear it or name
  // Alpha.
  Proof.Refuse = true;
  Click(Part(alpha, "SpeedButton1"));
  EXPECT_EQ(loaded.text(), "Beta");
  EXPECT_THAT(Proof.Loaded, ElementsAre("Beta"));
}

TEST_F(WindowList, ClosingTheListOrItsWindowsWhileARecordLoadsBackTouchesNothingFreed) {
  // Deleting the list has to come last, because each round adds its window to the list that the
  // round before left.
  const std::function<void()> meanwhile[] = {[this] { List->FreeGmaWindows(); },
                                             [this] { delete List; }};
  for (const auto& step : meanwhile) {
    TFGMAWINDOW& alpha = Add("Alpha");
    // Posted as the mouse button comes up, so that it runs while the click lets pending
    // messages through.
    bool ran = false;
    TOnRelease post(Part(alpha, "PaintBox1"), [&] {
      // With the list as its context, the timer is dropped if the list dies first. The lambda
      // refers to locals of this round, so it must fire during the click, which the check of `ran`
      // confirms.
      QTimer::singleShot(0, List, [&] {
        step();
        ran = true;
      });
    });
    Click(Part(alpha, "PaintBox1"));
    EXPECT_TRUE(ran);
    // The record's window was gone before the load could take place, so nothing may reach the soft
    // proof. From here on alpha refers to a freed window.
    EXPECT_TRUE(Proof.Loaded.empty());
  }
  EXPECT_FALSE(List);
  // Carries out the deletions put off with deleteLater now, so that a wrong access in them shows
  // within this test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WindowList, AClosedWindowIsOnlyHiddenAndTheViewsSwitchEveryWindow) {
  TFGMAWINDOW& alpha = Add("Alpha");
  TFGMAWINDOW& beta = Add("Beta");
  TFGMAWINDOW& gamma = Add("Gamma");
  beta.close();
  EXPECT_EQ(List->WindowCount(), 3);
  EXPECT_EQ(List->VisibleRecords().size(), 2);

  const QSize small = gamma.findChild<QLabel*>("Image1")->size();
  EXPECT_EQ(small, QSize(160, 120));
  Click("toolbig");
  // Beta is hidden, yet it switches along with the others.
  for (TFGMAWINDOW* window : {&alpha, &beta, &gamma}) EXPECT_FALSE(window->IsSmall());
  EXPECT_EQ(gamma.findChild<QLabel*>("Image1")->size(), QSize(320, 240));
  // Two large windows do not fit side by side: the second starts a row.
  EXPECT_EQ(alpha.pos(), QPoint(0, 0));
  // The hidden Beta takes no place in the tiling, so Gamma comes directly after Alpha.
  EXPECT_EQ(gamma.pos(), QPoint(0, alpha.height()));

  Click("toolsmall");
  for (TFGMAWINDOW* window : {&alpha, &beta, &gamma}) EXPECT_TRUE(window->IsSmall());
  EXPECT_EQ(gamma.pos(), QPoint(alpha.width(), 0));

  Click("toolcascade");
  EXPECT_EQ(gamma.pos(), QPoint(50, 50));
  Click(Part(gamma, "DZOOM"));
  EXPECT_FALSE(gamma.IsSmall());
  EXPECT_EQ(gamma.findChild<QLabel*>("Image1")->size(), QSize(320, 240));
}

TEST_F(WindowList, TheSmallViewOfAnOddSizedPictureRoundsItsHalvesDown) {
  QImage picture(367, 241, QImage::Format_RGB32);
  picture.fill(qRgb(90, 140, 200));
  TFGMAWINDOW& window =
      List->AddSampleWindow(picture, Record("Odd", 0.5), "Odd", TFWINDOWHOLDER::TView::Small, true);
  const QLabel& image = *window.findChild<QLabel*>("Image1");
  // Half of 367 x 241 is 183.5 x 120.5, which becomes 183 x 120.
  EXPECT_EQ(image.size(), QSize(183, 120));
  EXPECT_TRUE(window.contentsRect().contains(QRect(image.mapTo(&window, QPoint()), image.size())));
  Click(Part(window, "DZOOM"));
  // The large view takes the picture's own size: doubling the small one would give 366 x 240.
  EXPECT_EQ(image.size(), QSize(367, 241));
  Click(Part(window, "DZOOM"));
  EXPECT_EQ(image.size(), QSize(183, 120));
}

// The frame keeps its own handling of the window it holds and of its system menu.
TEST_F(WindowList, TheFrameStillHandlesItsInnerWidgetAndSystemMenu) {
  TFGMAWINDOW& alpha = Add("Alpha");
  // The frame follows the state of the widget inside it, so minimizing that widget must minimize
  // the frame.
  alpha.widget()->showMinimized();
  EXPECT_TRUE(alpha.isMinimized());
  alpha.showNormal();

  // Return in the system menu picks its item rather than loading the record back.
  alpha.showSystemMenu();
  QMenu& menu = *alpha.systemMenu();
  ASSERT_TRUE(menu.isVisible());
  const QList<QAction*> items = menu.actions();
  const auto close = std::ranges::find_if(
      items, [](const QAction* item) { return item->text().contains("Close"); });
  // Stops the test before the end iterator would be dereferenced below.
  ASSERT_NE(close, items.end());
  menu.setActiveAction(*close);
  QTest::keyClick(&menu, Qt::Key_Return);
  EXPECT_TRUE(alpha.isHidden());
  EXPECT_TRUE(Proof.Loaded.empty());
  EXPECT_EQ(List->WindowCount(), 1);
}

TEST_F(WindowList, DraggingTheTopBarSnapsToTheOtherWindowsAndStopsAtTheLeftAndTop) {
  TFGMAWINDOW& alpha = Add("Alpha");
  TFGMAWINDOW& beta = Add("Beta");
  List->tooltileClick();
  ASSERT_EQ(beta.pos(), QPoint(alpha.width(), 0));
  const int right = alpha.width();

  // Beta starts against Alpha's right edge. Five pixels away is near enough to snap back to it,
  // while the 30 downwards stay.
  DragTopBar(beta, {5, 30});
  EXPECT_EQ(beta.pos(), QPoint(right, 30));
  // Six pixels from the snapped position is out of reach of the edge, so the window stays where it
  // was dropped.
  DragTopBar(beta, {6, 0});
  EXPECT_EQ(beta.pos(), QPoint(right + 6, 30));
  DragTopBar(beta, {-1000, -1000});
  EXPECT_EQ(beta.pos(), QPoint(0, 0));
  // Only the left and top hold a window back; to the right and below it may leave the visible
  // list.
  DragTopBar(beta, {2000, 1000});
  EXPECT_EQ(beta.pos(), QPoint(2000, 1000));

  // The caption drags the window too, with the same snapping.
  List->tooltileClick();
  QWindow* screen = List->windowHandle();
  const QPoint caption = beta.mapTo(List, QPoint(beta.width() / 2, 8));
  QTest::mousePress(screen, Qt::LeftButton, {}, caption);
  QTest::mouseMove(screen, caption + QPoint(5, 30));
  QTest::mouseRelease(screen, Qt::LeftButton, {}, caption + QPoint(5, 30));
  EXPECT_EQ(beta.pos(), QPoint(right, 30));
}

TEST_F(WindowList, ShowsItsWindowsOnAGreyPanel) {
  TFGMAWINDOW& soft = Add("Soft [1]", 0.1);
  Add("Vivid [2]", 1.0);
  TGamutMapping unmapped = Record("Original", 0.5);
  unmapped.Method = -1;
  TFGMAWINDOW& original = List->AddSampleWindow(GetPreviewBitmap(Color, unmapped, 0, 0), unmapped,
                                                "Original", TFWINDOWHOLDER::TView::Small, true);
  List->tooltileClick();
  // At the first width two small windows fill a row and the third starts the next. At 560 all
  // three fit in one row, which puts the third at twice a window's width.
  ASSERT_EQ(original.pos(), QPoint(0, soft.height()));
  // A wider list tiles its windows again.
  List->resize(560, 420);
  QCoreApplication::processEvents();
  EXPECT_EQ(original.pos(), QPoint(2 * soft.width(), 0));
  const QImage look = List->grab().toImage();
  look.save(QString(TEST_DIR) + "/window_list.png");
  const QPoint corner = Panel().mapTo(List, Panel().rect().bottomRight() - QPoint(8, 8));
  // The grabbed image counts device pixels and the corner is in logical ones, hence the ratio. At
  // 200 % a point at 100 is pixel 200.
  EXPECT_EQ(look.pixel(corner * look.devicePixelRatio()), qRgb(230, 230, 230));
}

}  // namespace
}  // namespace pomvex
