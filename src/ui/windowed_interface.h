#pragma once

#include "ui/editor/gma_editor.h"
#include "ui/proof/proof_state.h"
#include "ui/windowless_interface.h"

namespace pomvex {

// Shows windows where it can, and does as the windowless interface where it cannot.
class TWindowedInterface : public TWindowlessInterface {
 public:
  void SetOwnerWindow(int32_t window) override { Owner = window; }

  void ShowMessage(TMessageKind kind, const std::string& text) override;
  bool AskRetry(const std::string& text) override;
  bool AskYesNo(TMessageKind kind, const std::string& text) override;
  std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                     const std::string& proposal) override;
  void Beep() override;

  std::unique_ptr<TTableProgress> ShowTableProgress() override;
  std::unique_ptr<TStatusWindow> OpenStatusWindow(TDriver& driver) override;
  std::unique_ptr<TSpoolWindow> OpenSpoolWindow(const std::string& fileName) override;

  bool ShowSettings(TDriver& driver) override;
  bool ShowSoftProof(TDriver& driver, TGamutMapping& gma) override;
  bool ShowBlackGenDialog(TDriver& driver) override;
  std::string ShowProfileManager(TDriver& driver, const std::string& currentPath,
                                 const std::string& printerType) override;

 private:
  int32_t Owner = 0;
  // What one soft proof leaves selected, the next one starts with.
  TSoftProofMemory SoftProofMemory;
  // The gamut mapping editor's store and slots, which outlive the editor and the soft proof.
  TEditorMemory EditorMemory;
};

}  // namespace pomvex
