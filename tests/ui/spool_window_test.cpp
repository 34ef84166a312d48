/*
 * Runs SpoolPrintFile against a test print server while a script plays the user. The fixture
 * writes Bytes to a file, and the steps of Operator are queued before Spool because they act while
 * that call is still running. Afterwards the tests compare what the server received with Bytes, or
 * with the part sent before an abort. Server can be stopped and started midway to force errors.
 */
#include <QProgressBar>
#include <QTest>

#include "driver/spool_file.h"
#include "support/print_server.h"
#include "support/window_test.h"
#include "ui/widgets/print_indicator.h"

namespace pomvex {
namespace {

using test::Click;
using test::Shown;

class SpoolWindow : public test::TWindowTest {
 protected:
  SpoolWindow() {
    // The period 251 does not divide a block of 16'384 bytes, so a lost or repeated block shifts
    // the pattern and the comparison fails.
    for (int i = 0; i < 3 << 20; ++i) Bytes += static_cast<char>(i % 251);
  }

  bool Spool(int queue = 0) {
    return SpoolPrintFile(Driver, Sandbox.Write("saved.prn", Bytes), queue);
  }

  // Ten percent first shows after 20 blocks of 16'384 bytes: 327'680 of 3'145'728 is 10.4 %, while
  // 19 blocks give 9.9 %.
  static bool Underway() { return test::Control<QProgressBar>("progress").value() >= 10; }

  test::TPrintServer Server{Sandbox};
  test::TScript Operator;
  std::string Bytes;
};

TEST_F(SpoolWindow, SendsTheFileUnchangedAcrossAPause) {
  Operator.When(Underway, [] { Click("dpause"); });
  // While paused, the figure must hold still through 20 script steps; the second click on dpause
  // resumes the job.
  for (int wait = 0; wait < 20; ++wait) Operator.Then([] { EXPECT_EQ(Shown("progress"), "10"); });
  Operator.Then([] {
    EXPECT_EQ(Shown("queue") + ' ' + Shown("filename") + ' ' + Shown("fileSize") + ' ' +
                  Shown("dataSent"),
              "alpha saved.prn 3.00 Mb 0.31 Mb");
    Click("dpause");
  });
  EXPECT_TRUE(Spool());
  EXPECT_TRUE(Server.Alpha.Receive() == Bytes);
  EXPECT_THAT(QApplication::topLevelWidgets(), testing::IsEmpty());
}

TEST_F(SpoolWindow, AbortEndsTheJobWithWhatWasSent) {
  // The close is refused because the window has to ask first. An aborted job still counts as a
  // success, with the blocks sent so far.
  Operator.When(Underway, [] { EXPECT_FALSE(test::FindWindow("Spooling Print File")->close()); })
      .Answer("Abort Printing?", QMessageBox::Yes);
  EXPECT_TRUE(Spool());
  EXPECT_TRUE(Server.Alpha.Receive() == Bytes.substr(0, 20 * 16'384));
}

TEST_F(SpoolWindow, RetryAfterTheServerDiedLosesAndRepeatsNothing) {
  // The server returns only once the error is shown, so the broken connection has been noticed by
  // then.
  Operator.When(Underway, [this] { Server.Stop(); })
      .When([] { return test::Control<TPrintIndicator>("indicator").ErrorShown(); },
            [this] { Server.Start(); })
      .Answer("There was a problem with the current print job.", QMessageBox::Retry);
  EXPECT_TRUE(Spool());
  EXPECT_TRUE(Server.Alpha.Receive() == Bytes);
}

// Retry while the server is still down asks again, instead of ending the job.
TEST_F(SpoolWindow, RetryAsksAgainUntilTheServerIsBack) {
  Operator.When(Underway, [this] { Server.Stop(); })
      .Answer("Do you wish to continue?", QMessageBox::Retry)
      .When([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
            [this] { Server.Start(); })
      .Answer("Do you wish to continue?", QMessageBox::Retry);
  EXPECT_TRUE(Spool());
  EXPECT_TRUE(Server.Alpha.Receive() == Bytes);
  // The server marks the job done a moment after the printer has it.
  for (int wait = 0; wait < 100 && Server.WaitingJobs() > 0; ++wait) QTest::qWait(50);
  EXPECT_EQ(Server.WaitingJobs(), 0);
}

// The order of the three calls matters: the second stops Server and leaves it stopped, which the
// third relies on.
TEST_F(SpoolWindow, FailuresGiveTheSystemsReason) {
  Operator.Answer("Unable to Print!\n\nThere is no print queue number 7.", QMessageBox::Ok);
  EXPECT_FALSE(Spool(7));

  Operator.When(Underway, [this] { Server.Stop(); })
      .Answer("Do you wish to continue?", QMessageBox::Abort)
      .Answer("Printing Error:The connection to the print server broke: ", QMessageBox::Ok);
  EXPECT_FALSE(Spool());

  Operator.Answer("cannot be reached", QMessageBox::Ok);
  EXPECT_FALSE(Spool());
}

TEST_F(SpoolWindow, AnEmptyFileLeavesNothingWaiting) {
  Bytes.clear();
  EXPECT_TRUE(Spool());
  EXPECT_EQ(Server.WaitingJobs(), 0);
}

}  // namespace
}  // namespace pomvex
