/*
 * Runs one print job through the driver's plugin calls: prepare, open, start the document, send
 * each page row by row, cut if asked, then end, close and finalize. The steps of the job return
 * false to stop the ones after them, and the shared Outcome records why, so the cleanup can run on
 * every path and still report the reason. Source rows are split into colour planes and converted
 * once, then sent as often as the output height needs.
 */
#include "host_job.h"

#include <QPointF>
#include <array>
#include <vector>

#include "base/counted_string.h"
#include "interruption.h"

namespace pomvex::host {
namespace {

// The four planes of a source row: blue, green, red and the fourth byte, which RGB rows ignore.
class TSourceRow {
 public:
  // Keeps a reference to the picture, which must outlive this object, and sizes the planes once so
  // that Load can refill them for every row.
  explicit TSourceRow(const QImage& picture)
      : Picture(picture), Planes(4, std::vector<uint8_t>(picture.width())) {}

  // Steps four bytes a pixel, so the picture must have a 32-bit format.
  void Load(int row) {
    const uint8_t* pixel = Picture.constScanLine(row);
    for (size_t x = 0; x < Planes[0].size(); ++x, pixel += 4) {
      for (size_t plane = 0; plane < 4; ++plane) Planes[plane][x] = pixel[plane];
    }
  }

  const uint8_t* Plane(int plane) const { return Planes[plane].data(); }

 private:
  const QImage& Picture;
  std::vector<std::vector<uint8_t>> Planes;
};

class TJob {
 public:
  TJob(const TPluginObject& driver, const TJobRequest& request, TProgressLine& progress)
      : Driver(driver), Request(request), Progress(progress), Row(*request.Picture) {
    Outcome.RowCount = request.Size.Dots.height();
  }

  TJobOutcome Run() {
    Progress.Show("preparing the job");
    if (Prepare() && Open()) {
      // Pages count from 1: three copies call PrintPage with 1, 2 and 3, and the first false ends
      // the loop.
      for (int page = 1; page <= Request.Copies && PrintPage(page); ++page) {
      }
      if (Request.Cut && Outcome.End == TJobEnd::Printed) Cut();
      EndDocument();
    } else if (Opened) {
      // Reached when the printer opened but the header failed; Open sets Opened between those two
      // calls for this case.
      EndDocument();
    }
    Driver.Plugin_ClosePrinter();
    Driver.Finalize_PrintJob();
    return Outcome;
  }

 private:
  // Keeps the first failure's text, so a later failure while ending the document cannot hide the
  // cause. A failure does replace an abort or an interruption.
  bool Fail(const std::string& what) {
    if (Outcome.End != TJobEnd::Failed) Outcome.Failure = what;
    Outcome.End = TJobEnd::Failed;
    return false;
  }

  bool Stop(TJobEnd end) {
    Outcome.End = end;
    return false;
  }

  bool Prepare() {
    const QSize output = Request.Size.Dots;
    if (Driver.Prepare_PrintJob(Request.Picture->width(), Request.Picture->height(), output.width(),
                                output.height(), POMVEX_PIXELS_RGB, &Name)) {
      return Fail("the job could not be set up");
    }
    return !Interrupted() || Stop(TJobEnd::Interrupted);
  }

  bool Open() {
    if (Driver.Plugin_OpenPrinter()) return Fail("the printer could not be opened");
    Opened = true;
    if (Driver.Plugin_StartDoc(&Name)) return Fail("the job's header could not be written");
    return true;
  }

  // RowsSent starts again with each page, so it tells the progress within the current copy and not
  // the whole job.
  bool PrintPage(int page) {
    if (Driver.Plugin_StartPage(page) != 0) return Fail("the page could not be started");
    bool sent = true;
    bool aborted = false;
    // No source row is -1, so the first output row of each page is always loaded and converted.
    for (int row = 0, last = -1; row < Outcome.RowCount && !aborted; ++row) {
      // Leaves `sent` true, so that the last line of this method reports an interruption and not a
      // failure.
      if (Interrupted()) break;
      sent = SendRow(row, last);
      if (!sent) break;
      Outcome.RowsSent = row + 1;
      Progress.ShowRows(Outcome.RowsSent, Outcome.RowCount);
      aborted = Driver.Plugin_Status() == 1;
    }
    // A page that was started is ended, however its rows went.
    Driver.Plugin_EndPage();
    // SendRow has already recorded its failure, which takes precedence over an abort, and an abort
    // over an interruption.
    if (!sent) return false;
    if (aborted) return Stop(TJobEnd::Aborted);
    return !Interrupted() || Stop(TJobEnd::Interrupted);
  }

  // Converts a source row when the output row is the first to show it, and sends the output row.
  bool SendRow(int row, int& lastSource) {
    // A long poster from a tall picture passes 2^31 in the product.
    const int64_t height = Outcome.RowCount;
    const int64_t last = Request.Picture->height() - 1;
    // Maps the first and last output rows onto the first and last source rows. With 4 source rows
    // and 7 output rows, row 3 gives 3 * 3 / 6 = 1 and row 6 gives 3. A single output row takes
    // source 0, which avoids dividing by zero.
    const int source = height == 1 ? 0 : static_cast<int>(last * row / (height - 1));
    const auto printRow = [&](int32_t number) {
      return Driver.Plugin_PrintRow(Row.Plane(0), Row.Plane(1), Row.Plane(2), Row.Plane(3),
                                    Request.Picture->width(), Request.Size.Dots.width(), number);
    };
    // When enlarging, neighbouring output rows share a source row and only the first of them
    // converts it; when reducing, some source rows are never loaded.
    if (source != lastSource) {
      Row.Load(lastSource = source);
      if (printRow(POMVEX_CONVERT_ROW)) {
        return Fail("row " + std::to_string(source + 1) + " of the picture could not be converted");
      }
    }
    if (printRow(row)) {
      return Fail("Print Error Detected! (at row " + std::to_string(row + 1) + " of " +
                  std::to_string(Outcome.RowCount) + ")");
    }
    return true;
  }

  // A rectangle in millimetres, x across the media and y along it, from the raster's first dot.
  void Cut() {
    const double width = Request.Size.Millimetres.width();
    const double length = Request.Size.Millimetres.height();
    const std::array<QPointF, 5> corners = {QPointF(0, 0), QPointF(width, 0),
                                            QPointF(width, length), QPointF(0, length),
                                            QPointF(0, 0)};
    bool cut = Driver.Plugin_StartCut() == 0;
    for (const QPointF& corner : corners) {
      // Compares addresses because the last corner has the same coordinates as the first: only the
      // first moves, the other four draw and close the rectangle.
      const int32_t flags = &corner == corners.data() ? POMVEX_CUT_MOVE : POMVEX_CUT_DRAW;
      // The call stands before `&& cut`, so that the remaining corners are still sent after one
      // has failed.
      cut = Driver.Plugin_PrintVector(flags, corner.x(), corner.y()) == 0 && cut;
    }
    cut = Driver.Plugin_EndCut() == 0 && cut;
    if (!cut) Fail("the cut could not be written");
  }

  void EndDocument() {
    if (Driver.Plugin_EndDoc() != 0) Fail("the job could not be finished");
  }

  const TPluginObject& Driver;
  const TJobRequest& Request;
  TProgressLine& Progress;
  // Initialized from Request, so it must stay declared after it.
  const TString255 Name = MakeCounted<TString255>(Request.Name);
  TSourceRow Row;
  bool Opened = false;
  TJobOutcome Outcome;
};

}  // namespace

TJobOutcome RunJob(const TPluginObject& driver, const TJobRequest& request,
                   TProgressLine& progress) {
  return TJob(driver, request, progress).Run();
}

}  // namespace pomvex::host
