#pragma once

#include "pomvex/plugin.h"

namespace pomvex {

enum TJobStatus : int32_t { kJobRunning = 0, kJobEnded = 1 };

// The name and the page counter keep the last job's values.
void BuildJobRecord(const TPrinterSettings& settings, TPrintJobInfo& job);

// The colour channels and the bits per dot, from the ink set and the dot style.
void DeriveJobInkLayout(TPrintJobInfo& job);

}  // namespace pomvex
