/*
 * Turns clicks into flags that decide whether the job waits, whether it is to stop and whether the
 * indicator moves. A click just changes state; the job learns of it through HoldJob and then
 * AbortRequested.
 */
#include "ui/job/job_buttons.h"

#include "ui/host_application.h"

namespace pomvex {

TJobButtons::TJobButtons(QAbstractButton& abort, QAbstractButton& pause, TPrintIndicator& indicator)
    : Pause(pause),
      Indicator(indicator),
      Question(TMessageKind::Confirmation, "Abort Printing?", QMessageBox::Yes | QMessageBox::No,
               abort.window()) {
  // A key that was meant for another window must not cost a print.
  Question.setDefaultButton(QMessageBox::No);
  connect(&abort, &QAbstractButton::clicked, this, &TJobButtons::dabortClick);
  connect(&pause, &QAbstractButton::toggled, this, &TJobButtons::Animate);
  connect(&Question, &QDialog::finished, this, &TJobButtons::TakeAnswer);
}

void TJobButtons::dabortClick() {
  Asking = true;
  Animate();
  Question.show();
}

void TJobButtons::TakeAnswer(int answer) {
  Asking = false;
  if (answer != QMessageBox::No) {
    Aborted = true;
    // Pause is released as well, or Holding would stay true and HoldJob would keep an aborted job
    // waiting.
    Pause.setChecked(false);
  }
  Animate();
}

void TJobButtons::HoldJob() const {
  WaitWhile([this] { return Holding(); });
}

void TJobButtons::SetRunning(bool running) {
  Running = running;
  Animate();
}

void TJobButtons::Animate() { Indicator.SetAnimated(Running && !Aborted && !Holding()); }

}  // namespace pomvex
