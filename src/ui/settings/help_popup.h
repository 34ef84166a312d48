#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "driver/help_topics.h"
#include "driver/user_interface.h"

namespace pomvex {

namespace Ui {
class TfhelpPopup;
}

// A topic of the help file beside the button that asked for it. It goes away with the focus.
class TfhelpPopup : public QWidget {
 public:
  TfhelpPopup(const std::string& topic, const THelpTopic& help, std::string hostDir);
  ~TfhelpPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::unique_ptr<Ui::TfhelpPopup> Form;
  std::string Pdf;
  std::string HostDir;
};

// Tells the user when the file has no such topic.
void ShowHelpPopup(TUserInterface& user, const std::string& helpFile, const std::string& hostDir,
                   QWidget& control, const std::string& topic);

}  // namespace pomvex
