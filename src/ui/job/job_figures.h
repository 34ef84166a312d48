// The figures of the status and spool windows, as text.
#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

#include "pomvex/plugin.h"

namespace pomvex {

struct TJobFigures {
  int Percent = 0;
  QString Stage, JobName, PageNumber;
  QString TimeElapsed, TimeRemaining, TotalTime;
  QString BytesSent, TotalSize;
  QString Scanline;
  QString Throughput, Performance;  // empty for a job without a resolution
  QString Summary;
};

// `now` is a tick count. The job record's own count of bytes stops at 2 GiB, hence `bytesSent`.
TJobFigures FiguresOf(const TPrintJobInfo& job, int64_t bytesSent, int32_t now,
                      const QLocale& locale = {});

QString ResolutionText(const TPrintJobInfo& job);
QString JobSizeText(const TPrintJobInfo& job, const QLocale& locale = {});
QString MegabytesText(int64_t bytes, const QLocale& locale = {});

// Rounded down, and at most 100.
int PercentOf(int64_t part, int64_t whole);

}  // namespace pomvex
