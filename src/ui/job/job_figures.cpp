/*
 * Turns the job record, a byte count and a tick count into texts for display. FiguresOf first
 * works out what fraction of the job is done, then projects the total time and size from it, so a
 * change to FractionDone moves the estimates as well. Sizes and speeds follow the given locale,
 * times do not.
 */
#include "ui/job/job_figures.h"

#include <algorithm>
#include <cmath>

#include "base/counted_string.h"
#include "base/rounding.h"
#include "base/text.h"
#include "driver/job_record.h"

namespace pomvex {
namespace {

constexpr int64_t kMegabyte = 1 << 20;
constexpr double kMetresAnHour = 91.44;          // at an inch a second
constexpr double kSquareMetresAnHour = 2.32258;  // at a square inch a second

QString Fixed(double value, QLocale locale) {
  // `locale` is a copy, so the caller's options stay as they were. 1234.5 comes out with two
  // decimals and no separator for the thousands.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'f', 2);
}

QString SizeText(int64_t bytes, const QLocale& locale) {
  // Exactly 1048576 bytes still reads as 1024.00 Kb.
  if (bytes > kMegabyte) return MegabytesText(bytes, locale);
  return Fixed(static_cast<double>(bytes) / 1024, locale) + " Kb";
}

QString TimeText(int64_t seconds) {
  // Minutes do not roll over into hours: 3725 seconds give 62:05.
  return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
}

// Estimates are coarse, so that they do not flicker.
int64_t DownToTens(int64_t seconds) { return seconds / 10 * 10; }

double FractionDone(const TPrintJobInfo& job) {
  // A job that is not running counts as complete, whatever its rows say.
  if (job.Status != kJobRunning) return 1;
  const double height = job.OutputHeight;
  const double rowsInAll = job.Copies * height;
  // PageCounter counts from 1, and the max covers a counter still at 0. With 2 copies of 1000
  // rows, row 500 of page 2 gives 1500 / 2000 = 0.75.
  const double rowsDone = std::max(0.0, (job.PageCounter - 1.0) * height) + job.Row;
  return rowsInAll > 0 ? Limit(rowsDone / rowsInAll, 0, 1) : 0;
}

int64_t EstimatedTotal(int64_t soFar, double fraction) {
  // The 0.001 avoids a division by zero at the start and hardly matters later: 60 seconds at 0.5
  // give 120.
  return std::llrint(static_cast<double>(soFar) / (fraction + 0.001));
}

bool HasResolution(const TPrintJobInfo& job) { return job.ResolutionX > 0 && job.ResolutionY > 0; }

void AddTimes(TJobFigures& figures, int64_t seconds, double fraction) {
  const int64_t total = EstimatedTotal(seconds, fraction);
  const int64_t remaining = total - std::llrint(static_cast<double>(total) * fraction);
  figures.TimeElapsed = TimeText(seconds);
  figures.TotalTime = TimeText(DownToTens(total));
  // The 5 puts the estimate in the middle of its ten seconds: 60 seconds left read as 1:05.
  figures.TimeRemaining = TimeText(DownToTens(remaining) + 5);
}

void AddSpeeds(TJobFigures& figures, const TPrintJobInfo& job, int64_t seconds,
               const QLocale& locale) {
  // The first second counts as a whole one, which avoids a division by zero. 3600 rows at 600 dpi
  // are 6 inches; in 12 seconds that makes 0.50 in/sec.
  const double time = std::max(1.0, static_cast<double>(seconds));
  const double length = 1.0 * job.Row / job.ResolutionY;
  const double area = length * job.OutputWidth / job.ResolutionX;
  figures.Throughput =
      QString("%1 in/sec. %2 m/hr.")
          .arg(Fixed(length / time, locale), Fixed(length * kMetresAnHour / time, locale));
  figures.Performance =
      QString("%1 sq.in/sec. %2 sq.m/hr.")
          .arg(Fixed(area / time, locale), Fixed(area * kSquareMetresAnHour / time, locale));
}

}  // namespace

TJobFigures FiguresOf(const TPrintJobInfo& job, int64_t bytesSent, int32_t now,
                      const QLocale& locale) {
  // Unsigned subtraction gives the right span even when the tick count wraps to negative numbers
  // or back: from -1000 to 1000 is 2000 ms, or 2 seconds.
  const int64_t seconds =
      (static_cast<uint32_t>(now) - static_cast<uint32_t>(job.PageStart)) / 1000;
  const double fraction = FractionDone(job);
  TJobFigures figures;
  figures.Percent = Round(fraction * 100);
  figures.Stage = DisplayText(TextOf(job.Stage));
  figures.JobName = DisplayText(TextOf(job.Name));
  figures.PageNumber = QString::number(job.Page);
  figures.BytesSent = SizeText(bytesSent, locale);
  figures.TotalSize = SizeText(EstimatedTotal(bytesSent, fraction), locale);
  figures.Scanline = QString("%1 / %2").arg(job.Row).arg(job.OutputHeight);
  AddTimes(figures, seconds, fraction);
  // AddSpeeds divides by both resolutions, so they have to be checked first.
  if (HasResolution(job)) AddSpeeds(figures, job, seconds, locale);
  figures.Summary =
      QString("Status:  Page %1   Time: %2   Remaining: %3   File Size: %4")
          .arg(figures.PageNumber, figures.TimeElapsed, figures.TimeRemaining, figures.TotalSize);
  return figures;
}

QString ResolutionText(const TPrintJobInfo& job) {
  return QString("%1 x %2 dpi.").arg(job.ResolutionX).arg(job.ResolutionY);
}

QString JobSizeText(const TPrintJobInfo& job, const QLocale& locale) {
  if (!HasResolution(job)) return {};
  return QString("%1 x %2 in.")
      .arg(Fixed(1.0 * job.OutputWidth / job.ResolutionX, locale),
           Fixed(1.0 * job.OutputHeight / job.ResolutionY, locale));
}

QString MegabytesText(int64_t bytes, const QLocale& locale) {
  return Fixed(static_cast<double>(bytes) / kMegabyte, locale) + " Mb";
}

int PercentOf(int64_t part, int64_t whole) {
  // Multiplying first keeps the fraction: 1 of 3 gives 33. A whole of 0, such as the size of an
  // empty file, gives 0.
  return whole > 0 ? static_cast<int>(std::min<int64_t>(part * 100 / whole, 100)) : 0;
}

}  // namespace pomvex
