/*
 * Drives the printer status window through the driver's job calls and checks what it shows and how
 * its buttons act on the job. Open prepares the job and starts page 1, PrintRows sends rows of
 * plain cyan, and Refresh forces an update at once. Tests that need other settings change them
 * before calling Open. A second fixture also opens the spool and progress windows and takes
 * pictures of them at two scales.
 */
#include <QElapsedTimer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <ctime>

#include "driver/job.h"
#include "support/desktop_programs.h"
#include "support/print_server.h"
#include "support/window_look.h"
#include "support/window_test.h"
#include "ui/job/progress_window.h"
#include "ui/job/spool_window.h"
#include "ui/job/status_window.h"
#include "ui/widgets/picture_frame.h"
#include "ui/widgets/print_indicator.h"

namespace pomvex {
namespace {

using test::Click;
using test::Control;
using test::Shown;

class StatusWindow : public test::TWindowTest {
 protected:
  StatusWindow() { Assign(Settings.OutputFile, Sandbox.Path("out.prn")); }

  bool Open() {
    // The steps build on each other, so the first that fails skips the rest and makes the result
    // false.
    return PreparePrintJob(Driver, {200, 200}, {720, 200}, POMVEX_PIXELS_INK, "job") &&
           OpenPrinter(Driver) && StartDoc(Driver, "Poster") && StartPage(Driver, 1);
  }

  // Of 60 % cyan.
  bool PrintRows(int count) {
    const std::vector<uint8_t> cyan(200, 153), none(200, 0);
    const TPlanes planes = {cyan.data(), none.data(), none.data(), none.data()};
    for (int row = 0; row < count; ++row) {
      // Each row is handed over twice, first with the number -1 and then with its own; the first
      // failure ends the loop.
      if (!PrintRow(Driver, planes, 200, -1) || !PrintRow(Driver, planes, 200, row)) return false;
    }
    return true;
  }

  void Refresh() { Driver.StatusWindow->UpdateStatusWindow(/*atOnce=*/true); }

  static QWidget& Window() { return *test::FindWindow("Printer Status..."); }
  static TPrintIndicator& Indicator() { return Control<TPrintIndicator>("indicator"); }
  static QRgb Pixel(const char* picture, int row) {
    return Control<TPictureFrame>(picture).Picture().pixel(0, row);
  }
  static void ChoosePage(int page) {
    QTabBar& tabs = *Control<QTabWidget>("pages").tabBar();
    Click(tabs, tabs.tabRect(page).center());
  }
};

TEST_F(StatusWindow, ItsPagesFollowTheJob) {
  // The 101 rows end at row 100, so the scan line reads 100 / 200, and 101 of 200 is 50.5 %, cut
  // to 50.
  ASSERT_TRUE(Open() && PrintRows(101));
  Refresh();
  EXPECT_EQ(Shown("stage") + Shown("jobName") + Shown("scanline"), "Printing...Poster100 / 200");
  EXPECT_EQ(Shown("progress") + ' ' + Shown("gauge") + ' ' + Shown("jobSize"),
            "50 50 1.00 x 0.28 in.");
  // Cyan of 153 leaves 255 - 153 = 102 of red. Row 101 has not been printed and keeps the blank
  // grey.
  EXPECT_EQ(Pixel("previewImage", 100), qRgb(102, 255, 255));
  EXPECT_EQ(Pixel("previewImage", 101), qRgb(240, 240, 240));

  EXPECT_EQ(Shown("total"), "0 %");
  Click("cyan");
  // The amount fits a division by 256: 153 / 256 is 59.8 %, cut to 59.
  EXPECT_EQ(Shown("total"), "59 %");
  // This click must change nothing here: the picture keeps the colour of cyan.
  Click("orange");
  EXPECT_EQ(Pixel("separationImage", 0), qRgb(102, 255, 255));
  Click("CGRAYSCALE");
  EXPECT_EQ(Pixel("separationImage", 0), qRgb(102, 102, 102));

  ChoosePage(3);
  // Cyan is the one ink used, so it takes nearly the whole gauge until bare paper is counted in as
  // well.
  EXPECT_EQ(Shown("cyanGauge") + ' ' + Shown("cyanCoverage"), "99 60 %");
  Click("includePaper");
  EXPECT_EQ(Shown("cyanGauge"), "60");

  StartPage(Driver, 2);
  // Starting a page blanks the preview by itself, before Refresh is called.
  EXPECT_EQ(Pixel("previewImage", 100), qRgb(240, 240, 240));
  Refresh();
  Driver.PrintJob.Page = 3;
  // Right after a forced update an ordinary one is passed over, so the changed page number does
  // not show yet.
  Driver.StatusWindow->UpdateStatusWindow(/*atOnce=*/false);
  EXPECT_EQ(Shown("pageNumber"), "2");
}

TEST_F(StatusWindow, OffersTheInksOfTheInkSet) {
  for (const auto& [inkSet, green, blue] :
       {std::tuple{2, false, false}, {3, true, false}, {5, true, true}}) {
    // Each round opens the job anew with the next set: 2 offers neither button, 3 adds green, and
    // 5 adds blue to that.
    Settings.InkSet = inkSet;
    ASSERT_TRUE(Open());
    EXPECT_EQ(Control("green").isEnabled(), green) << inkSet;
    EXPECT_EQ(Control("blue").isEnabled(), blue) << inkSet;
  }
}

TEST_F(StatusWindow, DetailsFoldsItInItsCorner) {
  ASSERT_TRUE(Open());
  const QRect full = Window().geometry();
  Click("details");
  EXPECT_FALSE(Control("pages").isVisible());
  EXPECT_LT(Window().height(), 150);
  // The bottom left corner stays in place, so the window shrinks from the top; unfolding must
  // restore the exact rectangle.
  EXPECT_EQ(Window().geometry().bottomLeft(), full.bottomLeft());
  Click("details");
  EXPECT_EQ(Window().geometry(), full);
}

TEST_F(StatusWindow, AbortAndClosingAskFirst) {
  ASSERT_TRUE(Open() && PrintRows(1));
  // The question does not block: close() returns while it is still open, and the test answers it
  // afterwards. Until then the indicator stands still.
  EXPECT_FALSE(Window().close());
  EXPECT_FALSE(Indicator().Animated());
  EXPECT_EQ(test::Answer(QMessageBox::No), "Abort Printing?");
  Refresh();
  EXPECT_EQ(Driver.PrintJob.Status, 0);
  EXPECT_TRUE(Indicator().Animated());

  // A paused job holds Refresh until it is resumed, so the return of the later Refresh shows that
  // the abort also ends the pause.
  Click("dpause");
  Click("dabort");
  test::Answer(QMessageBox::Yes);
  Refresh();
  EXPECT_EQ(Driver.PrintJob.Status, 1);
  ClosePrinter(Driver);
  EXPECT_THAT(QApplication::topLevelWidgets(), testing::IsEmpty());
}

TEST_F(StatusWindow, PauseHoldsTheJobWithoutUsingTheProcessor) {
  ASSERT_TRUE(Open() && PrintRows(1));
  Click("dpause");
  EXPECT_FALSE(Indicator().Animated());
  QElapsedTimer clock;
  clock.start();
  // The timer has to be set before Refresh, which does not return until this click resumes the
  // job. The click can arrive only because the wait inside Refresh still handles events.
  QTimer::singleShot(1000, [] { Click("dpause"); });
  // On Linux std::clock counts processor time, while QElapsedTimer counts real time. About a
  // second has to pass with less than a fifth of a second of computing, which a busy loop would
  // exceed.
  const std::clock_t before = std::clock();
  Refresh();
  EXPECT_GT(clock.elapsed(), 900);
  EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 5);
}

TEST_F(StatusWindow, AFullDiskShowsAndCanStillBeAborted) {
  // On Linux every write to this device fails for lack of space.
  Assign(Settings.OutputFile, "/dev/full");
  // Both calls have to fail: once Open has returned false, PrintRows is tried as well.
  EXPECT_FALSE(Open() || PrintRows(1));
  EXPECT_EQ(Shown("stage"), "Print Error Detected!");
  EXPECT_TRUE(Indicator().ErrorShown() && !Indicator().Animated());

  Click("dabort");
  test::Answer(QMessageBox::Yes);
  // The further row gives the driver an occasion to take up the abort; its result is ignored
  // because only the status counts.
  PrintRows(1);
  EXPECT_EQ(Driver.PrintJob.Status, 1);
  test::TScript user;
  // The answer is queued in advance because the message appears while ClosePrinter is running.
  user.Answer("No space left on device", QMessageBox::Ok);
  EXPECT_FALSE(ClosePrinter(Driver));
}

TEST_F(StatusWindow, QueueOpensThePageOfTheJobsQueue) {
  const test::TDesktopPrograms desktop(Sandbox);
  test::TPrintServer server(Sandbox);
  // Without an output file the job goes to a queue of the print server, here Beta.
  Assign(Settings.OutputFile, "");
  ASSERT_TRUE(Open());
  ChoosePage(0);
  Click("queue");
  EXPECT_THAT(desktop.Opened(), testing::HasSubstr("/printers/Beta?"));
  server.Stop();
  Click("queue");
  EXPECT_EQ(test::Answer(QMessageBox::Ok), "Queue for Printer Beta is not available");
}

// Each page of the status window, and the spool and progress windows, at 100 % and at 200 %, with
// the figures of a job under way; pictures of them are left in the test folder.
class TJobWindowsLook : public test::TWindowsLook {
 protected:
  explicit TJobWindowsLook(int scale) : TWindowsLook(scale) {
    Assign(Settings.OutputFile, Sandbox.Path("out.prn"));
    Settings.InkSet = 5;
  }

  void LookAtEveryWindow() {
    ASSERT_TRUE(PreparePrintJob(Driver, {200, 200}, {7198, 1000}, POMVEX_PIXELS_INK, "job") &&
                OpenPrinter(Driver) && StartDoc(Driver, "A poster of some length") &&
                StartPage(Driver, 1));
    // The row is set directly, so the figures show a job under way although no row was printed.
    Driver.PrintJob.Row = 400;
    Driver.StatusWindow->UpdateStatusWindow(/*atOnce=*/true);
    QWidget& status = *test::FindWindow("Printer Status...");
    auto& pages = Control<QTabWidget>("pages");
    for (int page = 0; page < pages.count(); ++page) {
      pages.setCurrentIndex(page);
      Look(status, "status-" + std::to_string(page));
    }
    Click("details");
    Look(status, "status-brief");
    ClosePrinter(Driver);

    // The long names and sizes of many digits give wide texts, which the labels have to fit.
    Tfspoolfile spool("a print file with a long name.prn");
    spool.StartSending("a queue with a long name", 123'456'789);
    spool.ShowDataSent(12'345'678);
    Look(spool, "spool");

    Tfprogress progress;
    progress.SetPercent(50);
    progress.DrawProgressCube(40);
    Look(progress, "progress");
  }
};

using JobWindowsAtOneHundred = test::TAtScale<TJobWindowsLook, 1>;
using JobWindowsAtTwoHundred = test::TAtScale<TJobWindowsLook, 2>;

TEST_F(JobWindowsAtOneHundred, CutNoTextOff) { LookAtEveryWindow(); }
TEST_F(JobWindowsAtTwoHundred, CutNoTextOff) { LookAtEveryWindow(); }

}  // namespace
}  // namespace pomvex
