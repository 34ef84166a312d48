// One print job, driven row by row as a RIP drives it.
#pragma once

#include <QImage>
#include <string>

#include "job_size.h"
#include "plugin/plugin_object.h"
#include "progress_line.h"

namespace pomvex::host {

enum class TJobEnd {
  Printed,
  Failed,       // a call answered failure: the job was ended there
  Aborted,      // the user aborted it in the driver's status window
  Interrupted,  // by Ctrl-C
};

struct TJobOutcome {
  TJobEnd End = TJobEnd::Printed;
  std::string Failure;  // what failed, for the user
  int RowsSent = 0;
  int RowCount = 0;
};

struct TJobRequest {
  std::string Name;
  const QImage* Picture = nullptr;  // QImage::Format_RGB32
  TPrintedSize Size;
  int Copies = 1;    // as the job record gives them
  bool Cut = false;  // around the printed area, after the raster
};

// Whatever happens, the job ends with its trailer when the printer was opened, the printer is
// closed and the job is finalized.
TJobOutcome RunJob(const TPluginObject& driver, const TJobRequest& request,
                   TProgressLine& progress);

}  // namespace pomvex::host
