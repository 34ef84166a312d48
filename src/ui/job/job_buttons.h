#pragma once

#include <QAbstractButton>
#include <QObject>

#include "ui/widgets/message_box.h"
#include "ui/widgets/print_indicator.h"

namespace pomvex {

// What Abort, Pause and the indicator do, in the status window and the spool window alike.
//
// The question after Abort runs no event loop of its own: inside one, a Qt host could end the job
// and so destroy the window under the click.
class TJobButtons : public QObject {
 public:
  TJobButtons(QAbstractButton& abort, QAbstractButton& pause, TPrintIndicator& indicator);

  void dabortClick();
  bool AbortRequested() const { return Aborted; }

  // Returns once Pause is up and no question is open.
  void HoldJob() const;

  void SetRunning(bool running);

 private:
  bool Holding() const { return Pause.isChecked() || Asking; }
  void TakeAnswer(int answer);
  void Animate();

  QAbstractButton& Pause;
  TPrintIndicator& Indicator;
  TMessageBox Question;
  bool Running = false;
  bool Asking = false;
  bool Aborted = false;
};

}  // namespace pomvex
