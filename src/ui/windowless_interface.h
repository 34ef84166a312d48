#pragma once

#include "driver/user_interface.h"

namespace pomvex {

// For a host without a display. Messages go to stderr, a question takes the answer that stops or
// changes nothing, and no dialog is ever confirmed.
class TWindowlessInterface : public TUserInterface {
 public:
  void SetOwnerWindow(int32_t) override {}

  void ShowMessage(TMessageKind kind, const std::string& text) override;
  bool AskRetry(const std::string& text) override;
  bool AskYesNo(TMessageKind kind, const std::string& text) override;
  std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                     const std::string& proposal) override;
  void Beep() override {}

  std::unique_ptr<TTableProgress> ShowTableProgress() override;
  std::unique_ptr<TStatusWindow> OpenStatusWindow(TDriver& driver) override;
  std::unique_ptr<TSpoolWindow> OpenSpoolWindow(const std::string& fileName) override;

  bool ShowSettings(TDriver&) override { return false; }
  bool ShowSoftProof(TDriver&, TGamutMapping&) override { return false; }
  bool ShowBlackGenDialog(TDriver&) override { return false; }
  std::string ShowProfileManager(TDriver&, const std::string&, const std::string&) override {
    return {};
  }
};

}  // namespace pomvex
