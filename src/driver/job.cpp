/*
 * Carries a print job through its steps on the state in TDriver: the job record, the converted ink
 * lines, the engine and the status window. PreparePrintJob fills the record, checks it and builds
 * the engine; OpenPrinter, StartDoc and StartPage then drive that engine. Each source row is
 * converted into InkLines by one row call and sent by later ones. Most steps take a missing engine
 * as the sign that no job is prepared, and FinalizePrintJob drops it together with the buffers.
 */
#include "driver/job.h"

#include <cmath>
#include <stdexcept>

#include "base/counted_string.h"
#include "base/rounding.h"
#include "driver/job_record.h"
#include "driver/printer.h"
#include "driver/screen_files.h"
#include "platform/host_process.h"
#include "raster/multi_engine.h"

namespace pomvex {
namespace {

using EngineClass = TPrintEngine_Multi;

// Hundreds of metres. Rows beyond that are a host's mistake, and would exhaust its memory.
constexpr int32_t kMaxRowLength = 1 << 24;

std::string SizeText(int32_t width, int32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

void CheckSize(const std::string& what, int32_t width, int32_t height) {
  if (width > 0 && height > 0 && width <= kMaxRowLength) return;
  throw std::invalid_argument("The " + what + " of " + SizeText(width, height) + " is not valid.");
}

void CheckPrintable(const TPrintJobInfo& job) {
  CheckSize("resolution", job.ResolutionX, job.ResolutionY);
  CheckSize("source size", job.SourceWidth, job.SourceHeight);
  // ShowPreviewRow divides by the output height later, so a zero must not get past here.
  CheckSize("output size", job.OutputWidth, job.OutputHeight);
  if (!IsPrintableInkSet(job.InkSet)) {
    throw std::invalid_argument("The ink set " + std::to_string(job.InkSet) + " (" +
                                std::string(InkSetName(job.InkSet)) + ") cannot be printed.");
  }
  // A screen without an angle stands still, and one threshold would then decide the whole page.
  for (int ink = 0; ink < 8 && !job.ErrorDiffusion; ++ink) {
    if (!std::isnan(job.ScreenAngles[ink])) continue;
    throw std::invalid_argument("The screen angle of ink " + std::to_string(ink + 1) +
                                " is not a number.");
  }
}

std::unique_ptr<TPrintEngine> MakeEngine(const TPrintJobInfo& job, const TScreens& screens) {
  auto engine = std::make_unique<EngineClass>();
  engine->DpiX = job.ResolutionX;
  engine->DpiY = job.ResolutionY;
  engine->Passes = job.Passes;
  engine->DotStyle = job.DotStyle;
  engine->SetColorMode(job.InkSet);
  engine->Screens = screens;
  engine->SetDitherMode(job.DitherMethod);
  engine->InitDitherNoise(job.Noise);
  engine->JobWidth = job.OutputWidth;
  engine->JobHeight = job.OutputHeight;
  // Channels and BitsPerDot are read back from the engine, so the ink set and dot style have to be
  // set before the buffers are sized.
  engine->AllocBuffers(engine->Channels, engine->BitsPerDot, job.OutputWidth, job.ErrorDiffusion);
  engine->ConfigureChannels();
  engine->SetScreenAngles(job.ScreenAngles);
  return engine;
}

// The engine comes after the lines, since a job call takes it as the sign that they exist.
void SetUpJob(TDriver& driver) {
  const TPrintJobInfo& job = driver.PrintJob;
  CheckPrintable(job);
  // Has to come before MakeEngine, which hands driver.Screens to the engine.
  LoadDitherScreen(driver.Screens, job.DitherMethod, driver.Folders,
                   {job.ResolutionX, job.ResolutionY});
  driver.PixelMode = job.PixelMode;
  driver.InkLines = AllocInkLines(job.SourceWidth, job.ColorChannels);
  driver.StatusPreview = AllocStatusPreview(job.SourceWidth, job.SourceHeight, job.ColorChannels);
  driver.PrintEngine = MakeEngine(job, driver.Screens);
  BuildColorLut(driver, job.PixelMode, job.ColorChannels);
}

template <class TStep>
bool Succeeds(TStep step) noexcept {
  try {
    return step();
  } catch (const std::exception&) {
    return false;
  }
}

// A fault of the window is no reason to spoil a print.
void UpdateStatusWindow(TDriver& driver, bool atOnce) noexcept {
  if (!driver.StatusWindow) return;
  Succeeds([&] {
    driver.StatusWindow->UpdateStatusWindow(atOnce);
    return true;
  });
}

void ShowPreviewRow(TDriver& driver) {
  if (!driver.StatusWindow) return;
  const TPrintEngine& engine = *driver.PrintEngine;
  // Scales the engine's current output row to the preview: with 100 preview rows for 1000 output
  // rows, row 499 gives 100 * 500 / 1000 = 50. The product is taken in 64 bits so that it cannot
  // overflow.
  const int row = SaturateToInt32(driver.StatusPreview.Height * (int64_t{engine.Rows.Row} + 1) /
                                  engine.JobHeight);
  const auto first =
      UpdatePreviewRow(driver.StatusPreview, row, driver.InkLines, driver.Color.Curves);
  if (first) driver.StatusWindow->DrawPreviewRows(*first);
}

bool SendRow(TDriver& driver, int32_t row) {
  TPrintEngine& engine = *driver.PrintEngine;
  driver.PrintJob.Row = row;
  ShareScaledRow(driver.InkLines, engine);
  // Flipped before PrintRow, so that each row sent runs against the one before it.
  engine.Rows.Direction = -engine.Rows.Direction;
  engine.Rows.Row = row;
  engine.PrintRow();
  driver.PrintJob.BytesSent = SaturateToInt32(engine.BytesWritten);

  const bool failed = engine.WriteError;
  // The stage text is set before the window is updated, so that the error shows at once.
  if (failed) Assign(driver.PrintJob.Stage, "Print Error Detected!");
  UpdateStatusWindow(driver, /*atOnce=*/failed);
  return !failed;
}

// A job that cannot convert its rows would only feed blank media.
bool CanConvertRows(const TDriver& driver) {
  return driver.PixelMode == POMVEX_PIXELS_INK || driver.ColorTables.Channels() > 0;
}

template <class TConvert>
bool RowCall(TDriver& driver, int32_t row, TConvert convert) noexcept {
  // Comes before the engine test, so in this mode a row call succeeds even without a job.
  if (driver.DebugPrintMode == kIgnoreRows) return true;
  if (!driver.PrintEngine || !CanConvertRows(driver)) return false;
  return Succeeds([&] {
    // Row 0 already sends; only negative rows convert. With kConvertRowsOnly a send counts as done
    // without reaching the engine.
    if (row >= 0) return driver.DebugPrintMode == kConvertRowsOnly || SendRow(driver, row);
    convert();
    ShowPreviewRow(driver);
    return true;
  });
}

bool CallEngine(TDriver& driver, void (TPrintEngine::*operation)()) {
  // True means only that there was an engine to call; write errors are not looked at here.
  if (driver.PrintEngine) (*driver.PrintEngine.*operation)();
  return driver.PrintEngine != nullptr;
}

// Without an engine there is nothing to close, and that counts as success.
bool CloseDocument(TDriver& driver) noexcept {
  try {
    CallEngine(driver, &TPrintEngine::ClosePrinter);
    return true;
  } catch (const std::exception& error) {
    ReportFailure(driver, error, "The print job did not reach the printer.\r\r");
    return false;
  }
}

}  // namespace

bool PreparePrintJob(TDriver& driver, TJobSize source, TJobSize output, int32_t pixelMode,
                     const std::string& name) {
  // The old job has to be closed while its engine still exists. Closing also marks the record as
  // ended, which BuildJobRecord then sets back to running.
  FinalizePrintJob(driver);
  TPrintJobInfo& job = driver.PrintJob;
  BuildJobRecord(driver.PrinterSettings, job);
  // The name, pixel mode and sizes follow BuildJobRecord, since it resets the sizes to 0 and the
  // mode to RGB.
  Assign(job.Name, name);
  job.PixelMode = pixelMode;
  job.SourceWidth = source.Width;
  job.SourceHeight = source.Height;
  job.OutputWidth = output.Width;
  job.OutputHeight = output.Height;
  try {
    SetUpJob(driver);
    return true;
  } catch (const std::exception& error) {
    ReportFailure(driver, error, "Unable to prepare the print job.\r\r");
    return false;
  }
}

void FinalizePrintJob(TDriver& driver) noexcept {
  // An open window stands for a printer still to be closed. ClosePrinter needs the engine, so the
  // engine goes last; a second call finds no window and closes nothing.
  if (driver.StatusWindow) ClosePrinter(driver);
  FreeColorLut(driver);
  driver.InkLines = {};
  driver.StatusPreview = {};
  driver.PrintEngine.reset();
}

bool OpenPrinter(TDriver& driver) {
  if (!driver.PrintEngine) return false;
  // Ends a document left from an earlier call, so that opening can be tried again. A failure here
  // does not stop the new attempt.
  CloseDocument(driver);
  // A window left by a failed attempt is used again.
  if (!driver.StatusWindow) driver.StatusWindow = driver.User.OpenStatusWindow(driver);
  const TPrintJobInfo& job = driver.PrintJob;
  try {
    driver.PrintEngine->OpenPrinter(driver.Spooler,
                                    {job.PrinterIndex, TextOf(job.Name), TextOf(job.OutputFile)});
    return true;
  } catch (const TSpoolError& error) {
    if (error.RefusalCode)
      driver.User.ShowMessage(TMessageKind::Plain, std::to_string(*error.RefusalCode));
    UpdateStatusWindow(driver, /*atOnce=*/true);
    ReportFailure(driver, error, "Cant Open Printer!\r\r");
    return false;
  }
}

bool ClosePrinter(TDriver& driver) noexcept {
  driver.PrintJob.Status = kJobEnded;
  Assign(driver.PrintJob.Stage, "Finalizing Printjob...");
  // The window shows the final stage while the document closes, and is destroyed only after that.
  UpdateStatusWindow(driver, /*atOnce=*/true);
  const bool closed = CloseDocument(driver);
  driver.StatusWindow.reset();
  return closed;
}

bool StartDoc(TDriver& driver, const std::string& name) {
  if (!driver.PrintEngine) return false;
  Assign(driver.PrintJob.Name, name);
  Assign(driver.PrintJob.Stage, "Printing Header...");
  driver.PrintJob.PageCounter = 0;
  // The header carries the passes that are set now, not those of when the job was prepared.
  driver.PrintEngine->Passes = driver.PrinterSettings.Passes;
  driver.PrintEngine->StartDoc();
  // The engine records a failed write in WriteError, so the flag has to be read after the call.
  return !driver.PrintEngine->WriteError;
}

bool EndDoc(TDriver& driver) {
  if (!driver.PrintEngine) return false;
  Assign(driver.PrintJob.Stage, "Printing Footer...");
  driver.PrintEngine->EndDoc();
  return !driver.PrintEngine->WriteError;
}

bool StartPage(TDriver& driver, int32_t page) {
  if (!driver.PrintEngine) return false;
  TPrintJobInfo& job = driver.PrintJob;
  job.PageStart = TickCount();
  job.Page = page;
  Assign(job.Stage, "Printing...");
  // Counts the pages started since StartDoc, whatever number the caller gives in `page`.
  ++job.PageCounter;
  if (driver.StatusWindow) driver.StatusWindow->ClearPreview();
  // Handed over again for each page, so angles changed in the record since the last page take
  // effect.
  driver.PrintEngine->SetScreenAngles(job.ScreenAngles);
  driver.PrintEngine->StartPage();
  return true;
}

bool EndPage(TDriver& driver) { return CallEngine(driver, &TPrintEngine::EndPage); }

bool PrintRow(TDriver& driver, const TPlanes& planes, int32_t width, int32_t row) noexcept {
  // The planes are read only when the row is negative; a send ignores them and the width.
  return RowCall(driver, row, [&] {
    ConvertRow(driver.InkLines, driver.Color, driver.ColorTables, driver.PixelMode, planes, width);
  });
}

bool PrintRowPair(TDriver& driver, const uint8_t* first, const uint8_t* second, int32_t width,
                  int32_t row) noexcept {
  return RowCall(driver, row,
                 [&] { ConvertRgbPairRow(driver.InkLines, driver.Color, first, second, width); });
}

bool StartCut(TDriver& driver) { return CallEngine(driver, &TPrintEngine::StartCut); }

bool PrintVector(TDriver& driver, int32_t flags, double x, double y) noexcept {
  return driver.PrintEngine && Succeeds([&] {
           driver.PrintEngine->PrintVector(flags, static_cast<float>(x), static_cast<float>(y));
           return true;
         });
}

bool EndCut(TDriver& driver) { return CallEngine(driver, &TPrintEngine::EndCut); }

bool AskContinueJob(TDriver& driver) {
  return driver.User.AskRetry(
      "There was a problem with the current print job.\rDo you wish to continue?");
}

}  // namespace pomvex
