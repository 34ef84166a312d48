// A started driver of a test's own, with a scripted user and a spooler in memory.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "base/counted_string.h"
#include "driver/driver.h"
#include "support/memory_spooler.h"
#include "support/sample_job.h"
#include "support/sandbox.h"

namespace pomvex::test {

// Answers the driver's questions from fields that a test sets beforehand, and records what the
// driver shows in fields that the test reads afterwards. The windows it hands out refer back to
// it, so it must outlive them.
class TScriptedUser : public TUserInterface {
 public:
  void SetOwnerWindow(int32_t window) override { OwnerWindow = window; }
  void ShowMessage(TMessageKind, const std::string& text) override { Messages.push_back(text); }
  // With Retries at 2 the first two questions get a yes and the third a no, and Questions counts
  // that third one too. At the default of 0 the first is refused.
  bool AskRetry(const std::string&) override { return ++Questions <= Retries; }
  bool AskYesNo(TMessageKind, const std::string&) override { return false; }
  std::optional<std::string> AskText(const std::string&, const std::string&,
                                     const std::string&) override {
    return std::nullopt;
  }
  void Beep() override {}

  std::unique_ptr<TTableProgress> ShowTableProgress() override {
    ++Builds;
    return std::make_unique<TProgress>(*this);
  }
  std::unique_ptr<TStatusWindow> OpenStatusWindow(TDriver&) override {
    return std::make_unique<TStatus>(*this);
  }
  std::unique_ptr<TSpoolWindow> OpenSpoolWindow(const std::string&) override {
    return std::make_unique<TSpooling>(*this);
  }

  // One hook serves this and the two dialogs below, so a test that opens several must tell them
  // apart itself.
  bool ShowSettings(TDriver&) override { return InDialog(); }
  bool ShowSoftProof(TDriver&, TGamutMapping&) override { return InDialog(); }
  bool ShowBlackGenDialog(TDriver&) override { return InDialog(); }
  std::string ShowProfileManager(TDriver&, const std::string&, const std::string&) override {
    return ChosenProfile;
  }

  // What the user does.
  int Retries = 0;
  // Runs while the driver waits for the dialog, and its result is the dialog's answer.
  std::function<bool()> InDialog = [] { return false; };
  std::function<void()> OnStatusUpdate = [] {};
  std::function<void()> OnProgress = [] {};
  std::string ChosenProfile;

  // What the user has seen.
  int32_t OwnerWindow = 0;
  std::vector<std::string> Messages;
  int Questions = 0;
  int Builds = 0;
  std::vector<int> Cubes;
  // Windows open at the moment, not ever opened: back at 0 once each has been destroyed.
  int OpenStatusWindows = 0;
  std::vector<int> PreviewRows;
  std::vector<int64_t> DataSent;

 private:
  struct TProgress : TTableProgress {
    explicit TProgress(TScriptedUser& user) : User(user) {}
    void SetPercent(int) override { User.OnProgress(); }
    void DrawProgressCube(int step) override { User.Cubes.push_back(step); }
    TScriptedUser& User;
  };

  struct TStatus : TStatusWindow {
    explicit TStatus(TScriptedUser& user) : User(user) { ++User.OpenStatusWindows; }
    ~TStatus() override { --User.OpenStatusWindows; }
    void UpdateStatusWindow(bool) override { User.OnStatusUpdate(); }
    void ClearPreview() override {}
    void DrawPreviewRows(int first) override { User.PreviewRows.push_back(first); }
    TScriptedUser& User;
  };

  struct TSpooling : TSpoolWindow {
    explicit TSpooling(TScriptedUser& user) : User(user) {}
    void StartSending(const std::string&, int64_t) override {}
    bool ShowDataSent(int64_t bytes) override {
      User.DataSent.push_back(bytes);
      return true;
    }
    void ShowWriteError() override {}
    TScriptedUser& User;
  };
};

class TDriverTest : public testing::Test {
 protected:
  // The body runs after the member initialisers below, so the driver is complete by now.
  TDriverTest() { PluginStartup(Driver); }

  void UseSampleProfile() { Assign(Settings.ProfilePath, WriteSampleProfile(Sandbox)); }

  // The order of these members matters: Driver is built from the three before it and destroyed
  // ahead of them.
  TSandbox Sandbox;
  TMemorySpooler Spooler;
  TScriptedUser User;
  // The host and temp folders are created here, while the config path is only named, so the driver
  // starts without that folder.
  TDriver Driver{
      {Sandbox.Folder("host"), Sandbox.Path("config/"), Sandbox.Folder("temp")}, Spooler, User};
  // Bound to the driver's own settings, so it must be declared after Driver.
  TPrinterSettings& Settings = Driver.PrinterSettings;
};

}  // namespace pomvex::test
