#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/settings/settings_session.h"

namespace pomvex {

namespace Ui {
class TOutputPage;
}

// Where jobs go: a print queue of the CUPS server, or a file.
class TOutputPage : public QWidget {
 public:
  explicit TOutputPage(TSettingsSession& session);
  ~TOutputPage() override;

  void DataToScreen();
  void ScreenToData();

  // Asks the server again. Those that are new are chosen; when none is, the choice stays.
  void RefreshQueues();

 private:
  void AddPrinter();
  void OpenQueue(bool properties);
  void ChooseOutputFile();
  void SendFile();
  std::string SelectedQueueName() const;

  TSettingsSession& Session;
  std::unique_ptr<Ui::TOutputPage> Form;
  std::vector<std::string> QueueNames;
};

}  // namespace pomvex
