// The steps of a job, in the order that pomvex/plugin.h describes. Unlike the entry points they
// answer true for success. Outside a prepared job they fail.
#pragma once

#include <string>

#include "driver/driver.h"

namespace pomvex {

struct TJobSize {
  int32_t Width, Height;
};

// Ends a job that is still open. Tells the user why it fails.
bool PreparePrintJob(TDriver& driver, TJobSize source, TJobSize output, int32_t pixelMode,
                     const std::string& name);
void FinalizePrintJob(TDriver& driver) noexcept;

// Both tell the user why they fail. The status window stays open after a failed OpenPrinter.
bool OpenPrinter(TDriver& driver);
bool ClosePrinter(TDriver& driver) noexcept;

bool StartDoc(TDriver& driver, const std::string& name);
// Fails when any write of the job has.
bool EndDoc(TDriver& driver);

bool StartPage(TDriver& driver, int32_t page);
bool EndPage(TDriver& driver);

// A row below 0 converts the source row; any other sends the row converted last.
bool PrintRow(TDriver& driver, const TPlanes& planes, int32_t width, int32_t row) noexcept;
bool PrintRowPair(TDriver& driver, const uint8_t* first, const uint8_t* second, int32_t width,
                  int32_t row) noexcept;

bool StartCut(TDriver& driver);
bool PrintVector(TDriver& driver, int32_t flags, double x, double y) noexcept;
bool EndCut(TDriver& driver);

// After a failure; true when the user chose Retry.
bool AskContinueJob(TDriver& driver);

}  // namespace pomvex
