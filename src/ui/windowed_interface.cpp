/*
 * Answers the driver's requests with Qt windows. Except for setting the owner, each method first
 * asks CanShowWindows(): if it says no, Beep does nothing and the others hand the call to
 * TWindowlessInterface. Dialogs that need an answer run through RunModal, which blocks until they
 * close. Progress, status and spooling windows are returned instead as objects that hold the
 * window and pass calls on to it. Owner ties both sorts to the host's window.
 */
#include "ui/windowed_interface.h"

#include <QApplication>
#include <QInputDialog>

#include "base/text.h"
#include "ui/host_application.h"
#include "ui/job/progress_window.h"
#include "ui/job/spool_window.h"
#include "ui/job/status_window.h"
#include "ui/profiles/profile_manager.h"
#include "ui/proof/proof_picture.h"
#include "ui/proof/soft_proof_window.h"
#include "ui/settings/black_gen_dialog.h"
#include "ui/settings/settings_dialog.h"
#include "ui/widgets/message_box.h"

namespace pomvex {
namespace {

// Holds the window and forwards to it. Window.Get() is asked anew at each call because it can give
// null; the step is then dropped and the work goes on unseen.
class TShownProgress : public TTableProgress {
 public:
  explicit TShownProgress(int32_t owner) : Window(std::make_unique<Tfprogress>(), owner) {}

  void SetPercent(int percent) override {
    if (auto* window = Window.Get()) window->SetPercent(percent);
  }
  void DrawProgressCube(int step) override {
    if (auto* window = Window.Get()) window->DrawProgressCube(step);
  }

 private:
  TOpenWindow<Tfprogress> Window;
};

// Same forwarding as TShownProgress, for the status window of one driver.
class TShownStatus : public TStatusWindow {
 public:
  TShownStatus(TDriver& driver, int32_t owner)
      : Window(std::make_unique<Tprintstatusform>(driver), owner) {}

  void UpdateStatusWindow(bool atOnce) override {
    if (auto* window = Window.Get()) window->UpdateStatusWindow(atOnce);
  }
  void ClearPreview() override {
    if (auto* window = Window.Get()) window->ClearPreview();
  }
  void DrawPreviewRows(int first) override {
    if (auto* window = Window.Get()) window->DrawPreviewRows(first);
  }

 private:
  TOpenWindow<Tprintstatusform> Window;
};

// Same forwarding again, but ShowDataSent also has an answer to bring back.
class TShownSpooling : public TSpoolWindow {
 public:
  TShownSpooling(const std::string& fileName, int32_t owner)
      : Window(std::make_unique<Tfspoolfile>(fileName), owner) {}

  void StartSending(const std::string& queueName, int64_t fileSize) override {
    if (auto* window = Window.Get()) window->StartSending(queueName, fileSize);
  }
  bool ShowDataSent(int64_t bytes) override {
    auto* window = Window.Get();
    // Without a window the answer is true, as TUnseenSpooling gives; otherwise the window decides.
    return !window || window->ShowDataSent(bytes);
  }
  void ShowWriteError() override {
    if (auto* window = Window.Get()) window->ShowWriteError();
  }

 private:
  TOpenWindow<Tfspoolfile> Window;
};

// The dialog is adopted before exec() so that it already has its owner when it appears. The result
// is kept in a variable because LetMessagesThrough() has to run after the dialog closes and before
// the caller goes on.
int RunModal(QDialog& dialog, int32_t owner) {
  AdoptWindow(dialog, owner);
  const int result = dialog.exec();
  LetMessagesThrough();
  return result;
}

// Returns the code of the button, which callers compare with the one that means yes to them.
int Ask(TMessageKind kind, const std::string& text, QMessageBox::StandardButtons buttons,
        int32_t owner) {
  TMessageBox box(kind, text, buttons);
  return RunModal(box, owner);
}

}  // namespace

void TWindowedInterface::ShowMessage(TMessageKind kind, const std::string& text) {
  if (!CanShowWindows()) return TWindowlessInterface::ShowMessage(kind, text);
  Ask(kind, text, QMessageBox::Ok, Owner);
}

bool TWindowedInterface::AskRetry(const std::string& text) {
  if (!CanShowWindows()) return TWindowlessInterface::AskRetry(text);
  const auto buttons = QMessageBox::Abort | QMessageBox::Retry;
  // Any result other than Retry counts as giving up.
  return Ask(TMessageKind::Confirmation, text, buttons, Owner) == QMessageBox::Retry;
}

bool TWindowedInterface::AskYesNo(TMessageKind kind, const std::string& text) {
  if (!CanShowWindows()) return TWindowlessInterface::AskYesNo(kind, text);
  // Any result other than Yes is a no.
  return Ask(kind, text, QMessageBox::Yes | QMessageBox::No, Owner) == QMessageBox::Yes;
}

std::optional<std::string> TWindowedInterface::AskText(const std::string& title,
                                                       const std::string& prompt,
                                                       const std::string& proposal) {
  if (!CanShowWindows()) return TWindowlessInterface::AskText(title, prompt, proposal);
  QInputDialog box;
  box.setWindowTitle(DisplayText(title));
  box.setLabelText(DisplayText(prompt));
  box.setTextValue(DisplayText(proposal));
  // Cancelling gives nullopt, whereas accepting an emptied field gives an empty string; callers
  // can tell the two apart.
  if (RunModal(box, Owner) != QDialog::Accepted) return std::nullopt;
  return box.textValue().toStdString();
}

void TWindowedInterface::Beep() {
  if (CanShowWindows()) QApplication::beep();
}

std::unique_ptr<TTableProgress> TWindowedInterface::ShowTableProgress() {
  if (!CanShowWindows()) return TWindowlessInterface::ShowTableProgress();
  return std::make_unique<TShownProgress>(Owner);
}

std::unique_ptr<TStatusWindow> TWindowedInterface::OpenStatusWindow(TDriver& driver) {
  if (!CanShowWindows()) return TWindowlessInterface::OpenStatusWindow(driver);
  return std::make_unique<TShownStatus>(driver, Owner);
}

std::unique_ptr<TSpoolWindow> TWindowedInterface::OpenSpoolWindow(const std::string& fileName) {
  if (!CanShowWindows()) return TWindowlessInterface::OpenSpoolWindow(fileName);
  return std::make_unique<TShownSpooling>(fileName, Owner);
}

bool TWindowedInterface::ShowSettings(TDriver& driver) {
  if (!CanShowWindows()) return TWindowlessInterface::ShowSettings(driver);
  Tfsettings dialog(driver);
  // Must come before RunModal, which does not return until the dialog is closed.
  dialog.DataToScreen();
  return RunModal(dialog, Owner) == QDialog::Accepted;
}

// Without a picture from the host, the proof shows patches of the RGB cube. The caller's record
// changes only when the proof is accepted.
bool TWindowedInterface::ShowSoftProof(TDriver& driver, TGamutMapping& gma) {
  if (!CanShowWindows()) return TWindowlessInterface::ShowSoftProof(driver, gma);
  TColorEngine& engine = driver.Color;
  // A picture already in the engine is kept. The test picture goes into the engine itself, and
  // this method does not take it out afterwards.
  if (!engine.Preview.Exists()) SetPreviewBitmap(engine, SoftProofTestPicture());
  // Checked again because the test picture may not have given a preview; without a preview or its
  // palette no window opens, and the result is the same as for a cancelled proof.
  if (!engine.Preview.Exists() || engine.Preview.PreviewPalette.empty()) return false;
  TFPREVIEWGMA window(engine, driver.User, SoftProofMemory, EditorMemory);
  window.LoadGma(gma, /*disableAdd=*/false);
  if (RunModal(window, Owner) != QDialog::Accepted) return false;
  // The accepted mapping is taken from the engine, not from the window.
  gma = engine.Transform.CurrentGma;
  return true;
}

bool TWindowedInterface::ShowBlackGenDialog(TDriver& driver) {
  if (!CanShowWindows()) return TWindowlessInterface::ShowBlackGenDialog(driver);
  Tfblackgen dialog(driver.Color.CurrentBlackGen, driver.Color.Curves);
  return RunModal(dialog, Owner) == QDialog::Accepted;
}

std::string TWindowedInterface::ShowProfileManager(TDriver& driver, const std::string& currentPath,
                                                   const std::string& printerType) {
  if (!CanShowWindows()) {
    return TWindowlessInterface::ShowProfileManager(driver, currentPath, printerType);
  }
  Tfgetprofile dialog(driver);
  // Sets the starting selection, so it has to precede RunModal.
  dialog.SelectStart(printerType, currentPath);
  // Cancelling gives an empty path, not currentPath.
  return RunModal(dialog, Owner) == QDialog::Accepted ? dialog.SelectedPath() : "";
}

}  // namespace pomvex
