#pragma once

#include <QDeadlineTimer>
#include <QDialog>
#include <memory>
#include <optional>

#include "driver/driver.h"
#include "ui/job/job_buttons.h"

namespace pomvex {

namespace Ui {
class Tprintstatusform;
}

// The window of TStatusWindow. It ends only with the job: closing it is the same as Abort.
class Tprintstatusform : public QDialog {
 public:
  explicit Tprintstatusform(TDriver& driver);
  ~Tprintstatusform() override;

  void UpdateStatusWindow(bool atOnce);
  void ClearPreview();
  void DrawPreviewRows(int first);

  void reject() override;

 private:
  void ShowFigures();
  void ShowSeparation();
  void ShowDetails(bool shown);
  void ShowQueue();

  TDriver& Driver;
  std::unique_ptr<Ui::Tprintstatusform> Form;
  std::optional<TJobButtons> Buttons;
  TMessageBox QueueMessage{TMessageKind::Plain, "", QMessageBox::Ok, this};
  QDeadlineTimer NextRefresh;
};

}  // namespace pomvex
