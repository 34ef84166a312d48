#pragma once

#include <QDeadlineTimer>
#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "ui/job/job_buttons.h"

namespace pomvex {

namespace Ui {
class Tfspoolfile;
}

// The window of TSpoolWindow. Closing it while the file is sent is the same as Abort.
class Tfspoolfile : public QDialog {
 public:
  explicit Tfspoolfile(const std::string& fileName);
  ~Tfspoolfile() override;

  void StartSending(const std::string& queueName, int64_t fileSize);
  bool ShowDataSent(int64_t bytes);
  void ShowWriteError();

  void reject() override;

 private:
  std::unique_ptr<Ui::Tfspoolfile> Form;
  std::optional<TJobButtons> Buttons;
  int64_t FileSize = 0;
  QDeadlineTimer NextRefresh;
};

}  // namespace pomvex
