/*
 * Shows a running job and carries the user's clicks back to it. UpdateStatusWindow and
 * DrawPreviewRows read the shared Driver, fill the pages and let events through; a pause or an
 * open question holds the caller inside UpdateStatusWindow. An abort travels back through
 * Driver.PrintJob.Status. Driver is held by reference, so it has to outlive the window.
 */
#include "ui/job/status_window.h"

#include <QScreen>

#include "base/text.h"
#include "driver/job_record.h"
#include "platform/cups_server.h"
#include "platform/host_process.h"
#include "platform/printers_folder.h"
#include "ui/host_application.h"
#include "ui_status_window.h"

namespace pomvex {
namespace {

constexpr int kRefreshMilliseconds = 250;
constexpr int kFullHeight = 530;
constexpr int kBriefHeight = 131;
constexpr int kBottomGap = 8;

// A job that goes to a file has opened no queue, but its settings still name one.
std::string QueueNameOf(const TDriver& driver) {
  if (!driver.PrintEngine->DeviceName.empty()) return driver.PrintEngine->DeviceName;
  // A failed lookup becomes an empty name, so that no exception leaves the handler of a click.
  try {
    return TCupsServer().FindQueue(driver.PrintJob.PrinterIndex).Name;
  } catch (const TSpoolError&) {
    return {};
  }
}

}  // namespace

Tprintstatusform::Tprintstatusform(TDriver& driver)
    : QDialog(nullptr, Qt::Tool), Driver(driver), Form(new Ui::Tprintstatusform) {
  Form->setupUi(this);
  // Buttons takes references to widgets that exist only after setupUi, which is why it is optional
  // and filled here.
  Buttons.emplace(*Form->dabort, *Form->dpause, *Form->indicator);
  Form->figuresPage->ShowJob(Driver.PrintJob);
  Form->separationsPage->ShowJob(Driver.PrinterSettings.InkSet, Driver.StatusPreview);
  ClearPreview();
  ShowFigures();
  ShowDetails(true);
  Form->pages->setFocus();

  connect(Form->details, &QAbstractButton::toggled, this, &Tprintstatusform::ShowDetails);
  connect(Form->figuresPage, &TFiguresPage::QueueClicked, this, &Tprintstatusform::ShowQueue);
  connect(Form->separationsPage, &TSeparationsPage::ChoiceChanged, this,
          &Tprintstatusform::ShowSeparation);
}

Tprintstatusform::~Tprintstatusform() = default;

void Tprintstatusform::UpdateStatusWindow(bool atOnce) {
  // Calls within 250 ms of the last refresh are dropped, so a caller that needs the final state on
  // screen has to pass `atOnce`.
  if (!atOnce && !NextRefresh.hasExpired()) return;
  NextRefresh.setRemainingTime(kRefreshMilliseconds);
  // Waiting comes first, so that the figures and the abort flag below are those after the pause.
  Buttons->HoldJob();
  ShowFigures();

  // This follows ShowFigures, because a job that no longer runs counts as fully done and the
  // display would jump to 100 percent.
  if (Buttons->AbortRequested()) Driver.PrintJob.Status = kJobEnded;
  const bool failed = Driver.PrintEngine->WriteError;
  Buttons->SetRunning(Driver.PrintJob.Status == kJobRunning && !failed);
  Form->indicator->SetErrorShown(failed);
  LetMessagesThrough();
}

void Tprintstatusform::ClearPreview() { Form->previewPage->Clear(Driver.StatusPreview); }

void Tprintstatusform::DrawPreviewRows(int first) {
  // If `first` is above LastRow, no row is drawn, but coverage and separation are still refreshed.
  for (int row = first; row <= Driver.StatusPreview.LastRow; ++row) {
    Form->previewPage->DrawRow(Driver.StatusPreview, row);
  }
  ShowSeparation();
  LetMessagesThrough();
}

// The window does not close here; the question opens, and a Yes reaches the job at its next
// refresh.
void Tprintstatusform::reject() { Buttons->dabortClick(); }

void Tprintstatusform::ShowFigures() {
  const TJobFigures figures =
      FiguresOf(Driver.PrintJob, Driver.PrintEngine->BytesWritten, TickCount());
  Form->stage->setText(figures.Stage);
  Form->statusBar->setText(figures.Summary);
  Form->progress->setValue(figures.Percent);
  Form->figuresPage->ShowFigures(figures);
  Form->previewPage->SetPercent(figures.Percent);
}

void Tprintstatusform::ShowSeparation() {
  Form->coveragePage->Measure(Driver.StatusPreview);
  Form->separationsPage->ShowSeparation(Driver.StatusPreview);
}

// The window keeps to the lower right corner, out of the way of the host's.
void Tprintstatusform::ShowDetails(bool shown) {
  Form->detailsArea->setVisible(shown);
  // The layout has to take in the area just shown or hidden before sizeHint is asked for.
  layout()->activate();
  // A visible window keeps at least its present width, so that it does not narrow when the details
  // go.
  const QSize least(isVisible() ? width() : 0, shown ? kFullHeight : kBriefHeight);
  setFixedSize(sizeHint().expandedTo(least));

  QRect place = rect();
  // On a free area of 1920 x 1040 at the origin, the corner goes to 1919, 1031; a window of 400 x
  // 530 then starts at 1520, 502.
  place.moveBottomRight(screen()->availableGeometry().bottomRight() - QPoint(0, kBottomGap));
  setGeometry(place);
}

void Tprintstatusform::ShowQueue() {
  const std::string name = QueueNameOf(Driver);
  if (OpenPrinterQueue(name)) return;
  QueueMessage.setText(DisplayText("Queue for Printer " + name + " is not available"));
  QueueMessage.show();
}

}  // namespace pomvex
