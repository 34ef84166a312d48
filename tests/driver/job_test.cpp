/*
 * Takes print jobs through the driver and checks the record in Driver.PrintJob, the bytes that
 * reach Spooler and what User is shown. The steps run in the order Prepare, OpenPrinter, StartDoc,
 * StartPage, rows, EndDoc, ClosePrinter, and a failed step makes the later ones fail. Tests change
 * Settings or Spooler between steps to see when a value is taken.
 */
#include "driver/job.h"

#include "driver/job_record.h"
#include "support/driver_test.h"

namespace pomvex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Job : public test::TDriverTest {
 protected:
  bool Prepare(TJobSize source = {4, 4}, TJobSize output = {16, 16}) {
    return PreparePrintJob(Driver, source, output, POMVEX_PIXELS_INK, "job");
  }

  bool Row(int32_t row) { return PrintRow(Driver, {Ones, Ones, Ones, Ones}, 4, row); }
  std::string Stage() const { return TextOf(Driver.PrintJob.Stage); }

  const uint8_t Ones[4] = {1, 1, 1, 1};
};

TEST_F(Job, OneThatCannotBePrintedIsRefusedWithTheReason) {
  EXPECT_FALSE(Prepare({4, 0}));
  EXPECT_FALSE(Prepare({4, 4}, {INT32_MAX, 4}));
  // Ink set 10 stays set for the last attempt as well, whose message is about the resolution, so
  // that is checked first.
  Settings.InkSet = 10;
  EXPECT_FALSE(Prepare());
  Settings.ResolutionY = -720;
  EXPECT_FALSE(Prepare());
  EXPECT_THAT(User.Messages,
              ElementsAre(HasSubstr("source size of 4 x 0"), HasSubstr("output size"),
                          HasSubstr("ink set 10 (MONO)"), HasSubstr("720 x -720")));
  EXPECT_FALSE(OpenPrinter(Driver));
}

TEST_F(Job, TheRecordFollowsTheSteps) {
  ASSERT_TRUE(Prepare() && OpenPrinter(Driver));
  EXPECT_EQ(Spooler.Info.DocName, "job");
  Settings.Passes = 12;
  StartDoc(Driver, "document");
  EXPECT_EQ(Stage(), "Printing Header...");
  EXPECT_THAT(Spooler.Bytes, HasSubstr("PASSES=12\n"));
  StartPage(Driver, 7);
  EXPECT_EQ(Stage(), "Printing...");
  // A negative row number leaves the recorded one alone: after -1, 7 and -1 the record still says
  // 7.
  EXPECT_TRUE(Row(-1) && Row(7) && Row(-1));
  EXPECT_EQ(Driver.PrintJob.Row, 7);
  EXPECT_EQ(Driver.PrintJob.BytesSent, Spooler.Bytes.size());
  // The preview has 200 rows for 16 printed ones. The first row ends at 200 * 1 / 16 = 12, so row
  // 7, the eighth, starts at 13 and ends at 100. The third call draws nothing new.
  EXPECT_THAT(User.PreviewRows, ElementsAre(0, 200 * 1 / 16 + 1));
  EXPECT_EQ(Driver.StatusPreview.LastRow, 200 * 8 / 16);

  // 5 * 2^30 does not fit the record's 32-bit count, which must stop at INT32_MAX instead of
  // wrapping.
  Driver.PrintEngine->BytesWritten = int64_t{5} << 30;
  Row(8);
  EXPECT_EQ(Driver.PrintJob.BytesSent, INT32_MAX);
  EndDoc(Driver);
  EXPECT_EQ(Stage(), "Printing Footer...");
  ClosePrinter(Driver);
  EXPECT_EQ(Stage(), "Finalizing Printjob...");
}

TEST_F(Job, RebuildingTheRecordInMidJobDoesNotSpoilIt) {
  ASSERT_TRUE(Prepare() && OpenPrinter(Driver));
  BuildJobRecord(Settings, Driver.PrintJob);
  EXPECT_TRUE(Row(-1) && Row(0));
}

TEST_F(Job, AFailedWriteFailsEveryLaterStepAndIsExplainedAtTheEnd) {
  ASSERT_TRUE(Prepare() && OpenPrinter(Driver) && StartDoc(Driver, ""));
  Spooler.Room = 0;
  EXPECT_FALSE(Row(0));
  EXPECT_EQ(Stage(), "Print Error Detected!");
  Spooler.Room = 9999;
  // Since || goes on after a false, all three steps run, and they must fail although there is room
  // again.
  EXPECT_FALSE(Row(1) || EndDoc(Driver) || ClosePrinter(Driver));
  EXPECT_THAT(User.Messages, ElementsAre(HasSubstr("no room")));
}

TEST_F(Job, AFailedOpenIsExplainedAndLeavesTheStatusWindowOpen) {
  Spooler.OpenFailure = TSpoolError("denied", 13);
  ASSERT_TRUE(Prepare());
  EXPECT_FALSE(OpenPrinter(Driver) || StartDoc(Driver, ""));
  EXPECT_EQ(User.OpenStatusWindows, 1);
  ClosePrinter(Driver);
  EXPECT_EQ(User.OpenStatusWindows, 0);
  EXPECT_THAT(User.Messages, ElementsAre("13", "Cant Open Printer!\r\rdenied"));
}

TEST_F(Job, WhatIsStillOpenIsClosedByTheNextJobOrByFinalizing) {
  ASSERT_TRUE(Prepare() && OpenPrinter(Driver) && Prepare());
  EXPECT_EQ(Spooler.HandedOver, 1);
  EXPECT_EQ(Driver.PrintJob.Status, kJobRunning);
  ASSERT_TRUE(OpenPrinter(Driver));
  FinalizePrintJob(Driver);
  EXPECT_EQ(Spooler.HandedOver, 2);
  EXPECT_EQ(User.OpenStatusWindows, 0);
}

TEST_F(Job, TheDebugModesHoldRowsBack) {
  ASSERT_TRUE(Prepare() && OpenPrinter(Driver));
  // Lines hold inverted amounts: 255 is no ink, and a converted amount of 1 becomes 254.
  for (const auto& [mode, black] : {std::pair{kIgnoreRows, 255}, {kConvertRowsOnly, 254}}) {
    Driver.DebugPrintMode = mode;
    EXPECT_TRUE(Row(-1) && Row(3));
    EXPECT_EQ(Driver.InkLines.Lines[0][0], black);
    EXPECT_EQ(Spooler.Bytes, "");
  }
}

}  // namespace
}  // namespace pomvex
