/*
 * Shows how far a long build has come. SetPercent sets the text and the bar; DrawProgressCube also
 * lets waiting events through, which gives the window its chance to repaint.
 */
#include "ui/job/progress_window.h"

#include "ui/host_application.h"
#include "ui_progress_window.h"

namespace pomvex {

Tfprogress::Tfprogress()
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), Form(new Ui::Tfprogress) {
  Form->setupUi(this);
}

Tfprogress::~Tfprogress() = default;

void Tfprogress::SetPercent(int percent) {
  Form->status->setText("Building Lookup Tables...");
  Form->progress->setValue(percent);
}

void Tfprogress::DrawProgressCube(int step) {
  Form->cube->ShowUpTo(step);
  LetMessagesThrough();
}

}  // namespace pomvex
