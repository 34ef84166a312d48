/*
 * Shows a spool file being sent and lets the user pause or abort it. StartSending comes first, as
 * it sets the size that the percentages need; the sender then reports its progress to ShowDataSent
 * and has to stop when that returns false.
 */
#include "ui/job/spool_window.h"

#include "base/text.h"
#include "ui/host_application.h"
#include "ui/job/job_figures.h"
#include "ui_spool_window.h"

namespace pomvex {
namespace {

// Painting takes longer than sending a block.
constexpr int kRefreshMilliseconds = 40;

}  // namespace

Tfspoolfile::Tfspoolfile(const std::string& fileName) : Form(new Ui::Tfspoolfile) {
  Form->setupUi(this);
  Buttons.emplace(*Form->dabort, *Form->dpause, *Form->indicator);
  Form->filename->setText(DisplayText(fileName));
}

Tfspoolfile::~Tfspoolfile() = default;

void Tfspoolfile::StartSending(const std::string& queueName, int64_t fileSize) {
  FileSize = fileSize;
  Form->queue->setText(DisplayText(queueName));
  Form->fileSize->setText(MegabytesText(fileSize));
  Form->indicator->SetErrorShown(false);
  Form->dabort->show();
  Buttons->SetRunning(true);
}

bool Tfspoolfile::ShowDataSent(int64_t bytes) {
  const int percent = PercentOf(bytes, FileSize);
  // The timer serves large files: in one of 400 MB, a percent is 4 MB, too long to wait for a new
  // figure.
  if (percent != Form->progress->value() || NextRefresh.hasExpired()) {
    NextRefresh.setRemainingTime(kRefreshMilliseconds);
    Form->dataSent->setText(MegabytesText(bytes));
    Form->progress->setValue(percent);
  }
  // Clicks have to be taken in before HoldJob and AbortRequested look at their effect.
  LetMessagesThrough();
  Buttons->HoldJob();
  return !Buttons->AbortRequested();
}

void Tfspoolfile::ShowWriteError() {
  Buttons->SetRunning(false);
  Form->indicator->SetErrorShown(true);
}

void Tfspoolfile::reject() {
  // QDialog::reject is not called, so the window stays open while the question is asked.
  if (Form->dabort->isVisible()) Buttons->dabortClick();
}

}  // namespace pomvex
