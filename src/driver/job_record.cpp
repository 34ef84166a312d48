#include "driver/job_record.h"

#include <algorithm>

#include "base/counted_string.h"
#include "base/rounding.h"
#include "platform/host_process.h"
#include "raster/multi_engine.h"

namespace pomvex {

void BuildJobRecord(const TPrinterSettings& settings, TPrintJobInfo& job) {
  job.Status = kJobRunning;
  job.PageStart = TickCount();
  job.Page = job.BytesSent = job.Row = 0;
  Assign(job.Stage, "Initializing Printjob...");

  job.ResolutionX = settings.ResolutionX;
  job.ResolutionY = settings.ResolutionY;
  job.PageWidthFigure = SaturateToInt32(int64_t{settings.ResolutionX} * 210);
  job.PageHeightFigure = SaturateToInt32(int64_t{settings.ResolutionY} * 297);
  job.SourceWidth = job.SourceHeight = job.OutputWidth = job.OutputHeight = job.Reserved = 0;
  job.Flag1 = true;
  job.Flag2 = false;

  job.InkSet = settings.InkSet;
  job.PixelMode = POMVEX_PIXELS_RGB;
  job.Copies = 1;
  job.DotStyle = settings.DotStyle;
  job.Passes = settings.Passes;
  job.ErrorDiffusion = settings.DitherMethod == kErrorDiffusion;
  job.Noise = settings.Noise;
  job.DitherMethod = settings.DitherMethod;
  std::ranges::copy(settings.ScreenAngles, job.ScreenAngles);
  job.PrinterIndex = settings.PrinterIndex;
  Assign(job.OutputFile, TextOf(settings.OutputFile));
  DeriveJobInkLayout(job);
}

// Light inks are split off after screening, and no table drives red or blue; only the sets with
// orange and green have more than four channels on the colour side.
void DeriveJobInkLayout(TPrintJobInfo& job) {
  job.ColorChannels = job.InkSet == 1 || job.InkSet == 3 ? 6 : 4;
  job.BitsPerDot = BitsPerDotOf(job.DotStyle);
}

}  // namespace pomvex
