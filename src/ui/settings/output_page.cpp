#include "ui/settings/output_page.h"

#include <QFileDialog>
#include <algorithm>

#include "base/counted_string.h"
#include "base/text.h"
#include "driver/print_commands.h"
#include "driver/spool_file.h"
#include "platform/cups_server.h"
#include "platform/printers_folder.h"
#include "ui/settings/path_editor.h"
#include "ui/widgets/message_box.h"
#include "ui_output_page.h"

namespace pomvex {
namespace {

constexpr const char* kAddPrinterQuestion =
    "You need to select an installed Windows Printer.\r"
    "This printer is used to spool printjobs using Windows Spool Manager\r"
    "If you do not have a printer installed already, you can install a Generic / Text Only "
    "Printer.\r\rMake sure to set the correct port, ie LPT1.\r\rInstall a Windows Printer?";

// Without a server there is no queue to choose, and a job can still go to a file.
std::vector<std::string> ReadQueueNames() {
  std::vector<std::string> names;
  try {
    for (const TQueue& queue : TCupsServer().Queues()) names.push_back(queue.Name);
  } catch (const TSpoolError&) {
  }
  return names;
}

}  // namespace

TOutputPage::TOutputPage(TSettingsSession& session)
    : Session(session), Form(new Ui::TOutputPage), QueueNames(ReadQueueNames()) {
  Form->setupUi(this);
  for (const std::string& name : QueueNames) Form->comboPrinterlist->addItem(DisplayText(name));
  connect(Form->testPage, &QPushButton::clicked, this, [this] {
    try {
      Session.PrintShownTestPage(TTestPage::TestPage);
    } catch (const std::exception& failure) {
      ReportFailure(Session.Driver, failure);
    }
  });

  connect(Form->comboPrinterlist, &QComboBox::activated, this,
          [this](int index) { Session.Settings().PrinterIndex = index; });
  connect(Form->addPrinter, &QToolButton::clicked, this, &TOutputPage::AddPrinter);
  connect(Form->openQueue, &QToolButton::clicked, this, [this] { OpenQueue(false); });
  connect(Form->queueProperties, &QToolButton::clicked, this, [this] { OpenQueue(true); });
  connect(Form->checktofile, &QCheckBox::toggled, this, [this](bool on) {
    Form->outputFile->setEnabled(on);
    Form->browseOutput->setEnabled(on);
  });
  TUserInterface& user = Session.Driver.User;
  connect(Form->browseOutput, &QToolButton::clicked, this,
          Reporting(user, [this] { ChooseOutputFile(); }));
  connect(Form->sendFile, &QPushButton::clicked, this, Reporting(user, [this] { SendFile(); }));
  connect(Form->setPaths, &QPushButton::clicked, this,
          Reporting(user, [this] { ShowPathEditor(Session.Driver, this); }));
  connect(Form->queHelp, &QPushButton::clicked, this,
          [this] { Session.ShowHelp(*Form->queHelp, "Printer Que"); });
  connect(Form->fileHelp, &QPushButton::clicked, this,
          [this] { Session.ShowHelp(*Form->fileHelp, "RIP to File"); });
}

TOutputPage::~TOutputPage() = default;

void TOutputPage::DataToScreen() {
  const TPrinterSettings& settings = Session.Settings();
  const int index = settings.PrinterIndex;
  Form->comboPrinterlist->setCurrentIndex(index < Form->comboPrinterlist->count() ? index : -1);
  const std::string file = TextOf(settings.OutputFile);
  Form->checktofile->setChecked(!file.empty());
  Form->outputFile->setText(DisplayText(file));
  Form->outputFile->setEnabled(!file.empty());
  Form->browseOutput->setEnabled(!file.empty());
}

void TOutputPage::ScreenToData() {
  TPrinterSettings& settings = Session.Settings();
  settings.PrinterIndex = Form->comboPrinterlist->currentIndex();
  Assign(settings.OutputFile,
         Form->checktofile->isChecked() ? Form->outputFile->text().toStdString() : "");
}

void TOutputPage::RefreshQueues() {
  const std::vector<std::string> before = QueueNames;
  QueueNames = ReadQueueNames();
  const int chosen = Form->comboPrinterlist->currentIndex();
  const std::string chosenName = chosen >= 0 ? before[chosen] : "";
  QComboBox& list = *Form->comboPrinterlist;
  list.clear();
  int selection = -1;
  for (size_t i = 0; i < QueueNames.size(); ++i) {
    list.addItem(DisplayText(QueueNames[i]));
    if (std::ranges::find(before, QueueNames[i]) == before.end()) selection = static_cast<int>(i);
  }
  // The page for adding a printer returns at once, so the list is mostly read again before a
  // printer can have been added: the queue that was chosen stays chosen rather than giving way to
  // the default queue behind the user's back.
  if (selection < 0 && !chosenName.empty()) {
    const auto kept = std::ranges::find(QueueNames, chosenName);
    if (kept != QueueNames.end()) selection = static_cast<int>(kept - QueueNames.begin());
  }
  list.setCurrentIndex(selection);
}

void TOutputPage::AddPrinter() {
  TUserInterface& user = Session.Driver.User;
  if (!user.AskYesNo(TMessageKind::Information, kAddPrinterQuestion)) return;
  if (!OpenAddPrinterPage()) {
    user.ShowMessage(TMessageKind::Plain, "The page for adding a printer cannot be shown.");
  }
  RefreshQueues();
}

std::string TOutputPage::SelectedQueueName() const {
  const int index = Form->comboPrinterlist->currentIndex();
  if (index < 0) return {};
  const std::string& entry = QueueNames[index];
  return entry.substr(0, entry.find(" on "));
}

void TOutputPage::OpenQueue(bool properties) {
  const std::string name = SelectedQueueName();
  if (name.empty()) return;
  TUserInterface& user = Session.Driver.User;
  if (!properties && !OpenPrinterQueue(name)) {
    user.ShowMessage(TMessageKind::Plain, "Queue for Printer " + name + " is not available");
  } else if (properties && !OpenPrinterProperties(name)) {
    user.ShowMessage(TMessageKind::Plain,
                     "\"Printer Properties\" for " + name + " are not available");
  }
}

void TOutputPage::ChooseOutputFile() {
  QFileDialog dialog(this, "Select Output Filename",
                     DisplayText(Session.Driver.Folders.GetRipDir()),
                     "Print Files (*.prn);;All files (*)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("prn");
  if (!Form->outputFile->text().isEmpty()) dialog.selectFile(Form->outputFile->text());
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    Form->outputFile->setText(dialog.selectedFiles().first());
  }
}

void TOutputPage::SendFile() {
  const QString file = QFileDialog::getOpenFileName(
      this, "Spool PrintJob", Form->outputFile->text(), "Print File (*.prn *.plt);;All Files (*)");
  if (file.isEmpty()) return;
  SpoolPrintFile(Session.Driver, file.toStdString(), Session.Settings().PrinterIndex);
}

}  // namespace pomvex
