/*
 * Puts ready-made texts into labels: ShowJob for what follows from the job's size and resolution,
 * ShowFigures for what changes as it runs. A click on the queue button is passed on as a signal,
 * so the page needs no knowledge of printers.
 */
#include "ui/job/figures_page.h"

#include "ui_figures_page.h"

namespace pomvex {

TFiguresPage::TFiguresPage(QWidget* parent) : QWidget(parent), Form(new Ui::TFiguresPage) {
  Form->setupUi(this);
  connect(Form->queue, &QAbstractButton::clicked, this, &TFiguresPage::QueueClicked);
}

// Stands here because deleting Form needs the full Ui::TFiguresPage, which the header just
// declares.
TFiguresPage::~TFiguresPage() = default;

void TFiguresPage::ShowJob(const TPrintJobInfo& job) {
  Form->resolution->setText(ResolutionText(job));
  Form->jobSize->setText(JobSizeText(job));
}

void TFiguresPage::ShowFigures(const TJobFigures& figures) {
  Form->jobName->setText(figures.JobName);
  Form->pageNumber->setText(figures.PageNumber);
  Form->timeElapsed->setText(figures.TimeElapsed);
  Form->timeRemaining->setText(figures.TimeRemaining);
  Form->totalTime->setText(figures.TotalTime);
  Form->bytesSent->setText(figures.BytesSent);
  Form->totalSize->setText(figures.TotalSize);
  Form->performance->setText(figures.Performance);
  Form->throughput->setText(figures.Throughput);
  Form->scanline->setText(figures.Scanline);
  Form->needle->SetPercent(figures.Percent);
}

}  // namespace pomvex
