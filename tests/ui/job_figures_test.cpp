/*
 * Checks the figures and texts computed for a print job against fixed expected values. JobAt
 * describes one page of 1000 rows, and Figures passes it to FiguresOf with a clock reading and a
 * byte count, in the C locale so that the decimal point is fixed. A job without a resolution and a
 * clock that wraps are covered too.
 */
#include "ui/job/job_figures.h"

#include <gtest/gtest.h>

#include "support/windows.h"

namespace pomvex {
namespace {

// 20 x 10 inches.
TPrintJobInfo JobAt(int32_t row) {
  TPrintJobInfo job{};
  job.ResolutionX = 720;
  job.ResolutionY = 100;
  job.OutputWidth = 14'400;
  job.OutputHeight = 1000;
  job.Copies = job.Page = job.PageCounter = 1;
  job.Row = row;
  return job;
}

TJobFigures Figures(const TPrintJobInfo& job, int seconds, int64_t bytes = 0) {
  // The extra 999 ms must not show, since the expected times count whole seconds, cut off.
  return FiguresOf(job, bytes, seconds * 1000 + 999, QLocale::c());
}

TEST(JobFigures, AQuarterOfTheWay) {
  // Row 249 is the 250th of 1000, so 25 % is done; 65 s then make a total of 260 s and leave 195
  // s.
  const TJobFigures figures = Figures(JobAt(249), 65, 524'288);
  EXPECT_EQ(figures.Percent, 25);
  EXPECT_EQ(figures.TotalTime, "4:20");
  EXPECT_EQ(figures.BytesSent, "512.00 Kb");
  EXPECT_EQ(figures.Scanline, "249 / 1000");
  EXPECT_EQ(figures.Throughput, "0.04 in/sec. 3.50 m/hr.");
  EXPECT_EQ(figures.Performance, "0.77 sq.in/sec. 1.78 sq.m/hr.");
  EXPECT_EQ(figures.Summary, "Status:  Page 1   Time: 1:05   Remaining: 3:15   File Size: 2.00 Mb");
  EXPECT_EQ(JobSizeText(JobAt(0), QLocale(QLocale::German)), "20,00 x 10,00 in.");
  EXPECT_EQ(ResolutionText(JobAt(0)), "720 x 100 dpi.");
}

TEST(JobFigures, StepsAndEnds) {
  // Halfway, the time left equals the time spent, cut to a step of five seconds: 7 s gives 0:05.
  for (const auto& [seconds, remaining] : {std::pair{125, "2:05"}, {7, "0:05"}, {59, "0:55"}}) {
    EXPECT_EQ(Figures(JobAt(499), seconds).TimeRemaining, remaining);
  }
  EXPECT_EQ(Figures(JobAt(0), 3).TotalTime, "50:00");
  EXPECT_EQ(Figures(JobAt(0), 0, 1'048'576).BytesSent, "1024.00 Kb");
  EXPECT_EQ(Figures(JobAt(0), 0, 1'048'577).BytesSent, "1.00 Mb");

  TPrintJobInfo ended = JobAt(10);
  ended.Status = 1;
  EXPECT_EQ(Figures(ended, 1).Percent, 100);
  EXPECT_EQ(Figures({}, 1).Throughput, "");
}

TEST(JobFigures, LongJobsDoNotOverflow) {
  TPrintJobInfo job = JobAt(0);
  EXPECT_EQ(Figures(job, 0, int64_t{5} << 30).TotalSize, "5120000.00 Mb");
  job.OutputHeight = INT32_MAX;
  job.Copies = 4;
  job.PageCounter = 4;
  // The page starts 1000 ms before the clock wraps to INT32_MIN and is read 1000 ms after, hence
  // 0:02.
  job.PageStart = INT32_MAX - 999;
  const TJobFigures figures = FiguresOf(job, 0, INT32_MIN + 1000);
  EXPECT_EQ(figures.Percent, 75);
  EXPECT_EQ(figures.TimeElapsed, "0:02");
  EXPECT_EQ(PercentOf(int64_t{3} << 30, int64_t{4} << 30), 75);
  EXPECT_EQ(PercentOf(32'768, 40'000), 81);
}

}  // namespace
}  // namespace pomvex
