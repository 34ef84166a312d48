/*
 * Runs whole jobs through the steps of job.h, scaling the source rows to the printer's resolution.
 * The public functions wrap their pictures in a row call, and RunJob sets up the colour profile
 * and hands over to TJobLoop. The loop converts a source row when it first comes up and sends it
 * once for each output row it covers. Settings and curves changed for one job are put back when it
 * ends, even by an exception.
 */
#include "driver/job_loops.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <functional>
#include <stdexcept>
#include <utility>

#include "base/bitmap.h"
#include "base/counted_string.h"
#include "base/rounding.h"
#include "driver/job.h"
#include "driver/job_record.h"

namespace pomvex {
namespace {

struct TLoopJob {
  QSize Size;
  TPoint Dpi;
  int32_t PixelMode;
  float Gamma;
  TJobNames Names;
  // The row call for a source row; `row` is POMVEX_CONVERT_ROW or the output row.
  std::function<bool(int sourceRow, int32_t row)> RowCall;
};

int32_t OutputDots(int pixels, int32_t printerDpi, int32_t sourceDpi) {
  // Rounds down: 100 pixels at 300 dpi on a 720 dpi printer give 100 * 720 / 300 = 240 dots.
  // `sourceDpi` must not be 0; RunJob returns before that can happen.
  const int64_t dots = int64_t{pixels} * printerDpi / sourceDpi;
  if (!std::in_range<int32_t>(dots)) throw std::range_error("The picture is too large to print.");
  return static_cast<int32_t>(dots);
}

class TJobLoop {
 public:
  TJobLoop(TDriver& driver, const TLoopJob& job)
      : Driver(driver),
        Job(job),
        Output{OutputDots(job.Size.width(), driver.PrinterSettings.ResolutionX, job.Dpi.x),
               OutputDots(job.Size.height(), driver.PrinterSettings.ResolutionY, job.Dpi.y)} {}

  bool Run() {
    // Runs after ClosePrinter on the normal path, and also when a step throws.
    const auto finalize = qScopeGuard([this] { FinalizePrintJob(Driver); });
    const bool printed = Print();
    // ClosePrinter stands first so that it runs even when printing failed.
    return ClosePrinter(Driver) && printed;
  }

 private:
  bool Print() {
    const TJobSize source = {Job.Size.width(), Job.Size.height()};
    if (!GoesOn(PreparePrintJob(Driver, source, Output, Job.PixelMode, Job.Names.Job)))
      return false;
    bool goingOn = GoesOn(OpenPrinter(Driver)) && GoesOn(StartDoc(Driver, Job.Names.Document));
    for (int32_t page = 1; goingOn && page <= Driver.PrintJob.Copies; ++page)
      goingOn = PrintPage(page);
    // The footer is also tried after the loop broke off. LastStepSucceeded holds the latest answer
    // given to GoesOn, so a failure that the user passed over is cleared by the next success.
    return EndDoc(Driver) && LastStepSucceeded;
  }

  bool PrintPage(int32_t page) {
    if (!GoesOn(StartPage(Driver, page))) return false;
    // No source row is -1, so the first output row always converts.
    for (int32_t row = 0, converted = -1; row < Output.Height; ++row) {
      const int source = ScaleIndex(row, Output.Height, Job.Size.height());
      // The exchange stores the new source row and compares the old one. If four output rows map
      // to sources 0, 0, 1, 1, rows 0 and 2 convert and all four are sent.
      if (!PrintOutputRow(source, row, std::exchange(converted, source) != source)) return false;
      // A job marked as ended while its rows run stops without a question.
      if (Driver.PrintJob.Status == kJobEnded) return false;
    }
    return EndPage(Driver);
  }

  // A row that could not be converted is still sent if the user goes on, or the print would shrink.
  bool PrintOutputRow(int source, int32_t row, bool isNewSource) {
    const bool converted = !isNewSource || Job.RowCall(source, POMVEX_CONVERT_ROW);
    if (!GoesOn(converted)) return false;
    const bool sent = Job.RowCall(source, row);
    // After a failed conversion the user has already been asked about this row, so the result of
    // the send raises no second question.
    return !converted || GoesOn(sent);
  }

  // Retry does not repeat the step: the job goes on with the next.
  bool GoesOn(bool succeeded) {
    LastStepSucceeded = succeeded;
    return succeeded || AskContinueJob(Driver);
  }

  TDriver& Driver;
  // Only a reference: the job has to outlive the loop, as RunJob's argument does.
  const TLoopJob& Job;
  TJobSize Output;
  bool LastStepSucceeded = true;
};

bool RunJob(TDriver& driver, const TLoopJob& job) {
  BuildJobRecord(driver.PrinterSettings, driver.PrintJob);
  if (job.Dpi.x == 0 || job.Dpi.y == 0) return true;
  // Built before the profile is loaded, so a picture that is too large throws with the colours
  // untouched.
  TJobLoop loop(driver, job);

  const std::string profile = TextOf(driver.PrinterSettings.ProfilePath);
  // Loaded without the gamma first, so that the rollback below saves the profile's own curves and
  // not those of an earlier job.
  LoadProfile(driver.Color, profile, /*withTable=*/false);
  // Only for this job: the next ink-coded rows of a host must get the profile's own curves again.
  const QScopedValueRollback ownCurves(driver.Color.Curves);
  if (job.Gamma != 0) LoadProfile(driver.Color, profile, /*withTable=*/false, job.Gamma);
  return loop.Run();
}

// One row of a picture at a time, as planes.
class TPlaneReader {
 public:
  explicit TPlaneReader(const QImage& bitmap) : Bitmap(WithBgrBytes(bitmap)) {}

  void Read(int y) {
    // New bytes are zero, so for a 24-bit picture the fourth plane stays at 0.
    for (auto& plane : Planes) plane.resize(Bitmap.width());
    const int bytesPerPixel = Bitmap.depth() / 8;
    const uint8_t* byte = PixelAt(Bitmap, 0, y);
    for (int x = 0; x < Bitmap.width(); ++x) {
      for (int plane = 0; plane < bytesPerPixel; ++plane) Planes[plane][x] = *byte++;
    }
  }

  // The pointers lead into this reader: they show the row read last and must not outlive it.
  TPlanes Row() const {
    return {Planes[0].data(), Planes[1].data(), Planes[2].data(), Planes[3].data()};
  }

 private:
  QImage Bitmap;
  std::array<std::vector<uint8_t>, 4> Planes;
};

}  // namespace

bool PrintBitmapJob(TDriver& driver, const QImage& bitmap, TPoint dpi, int32_t pixelMode,
                    float gamma, const TJobNames& names) {
  TPlaneReader reader(bitmap);
  const auto rowCall = [&](int sourceRow, int32_t row) {
    // Only a conversion needs new planes; a send works from the ink lines.
    if (row == POMVEX_CONVERT_ROW) reader.Read(sourceRow);
    return PrintRow(driver, reader.Row(), bitmap.width(), row);
  };
  return RunJob(driver, {bitmap.size(), dpi, pixelMode, gamma, names, rowCall});
}

bool PrintBitmapPairJob(TDriver& driver, const QImage& first, const QImage& second, TPoint dpi,
                        const TJobNames& names) {
  // Both pictures are read with the first one's width and row numbers, so a smaller second one
  // would be read past its end.
  if (first.depth() != 24 || second.depth() != 24 || first.size() != second.size()) {
    throw std::invalid_argument("The two halves of the sheet do not match.");
  }
  const auto rowCall = [&](int sourceRow, int32_t row) {
    return PrintRowPair(driver, PixelAt(first, 0, sourceRow), PixelAt(second, 0, sourceRow),
                        first.width(), row);
  };
  return RunJob(driver, {first.size(), dpi, POMVEX_PIXELS_INK, 0, names, rowCall});
}

bool RipBitmap(TDriver& driver, const QImage& bitmap, int32_t pixelMode, TPoint dpi, bool mapGamut,
               const TJobNames& names) {
  // The user's own setting returns when the job is over.
  const QScopedValueRollback<TBoolean> disabled(driver.PrinterSettings.GamutMapping.Disabled,
                                                !mapGamut);
  return PrintBitmapJob(driver, bitmap, dpi, pixelMode, 0, names);
}

}  // namespace pomvex
