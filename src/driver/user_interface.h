// The driver's only way to the user.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pomvex/plugin.h"

namespace pomvex {

struct TDriver;

enum class TMessageKind { Plain, Information, Confirmation, Warning, Error };

// Shown for as long as the object lives.
class TTableProgress {
 public:
  virtual ~TTableProgress() = default;

  virtual void SetPercent(int percent) = 0;
  // The steps run from 0 to 64.
  virtual void DrawProgressCube(int step) = 0;
};

// Shows the driver's job record and status preview for as long as the object lives.
class TStatusWindow {
 public:
  virtual ~TStatusWindow() = default;

  // Cheap enough for every row unless `atOnce` is set. Holds the job while it is paused, and sets
  // the job's status when the user has aborted it.
  virtual void UpdateStatusWindow(bool atOnce) = 0;
  virtual void ClearPreview() = 0;
  // Draws the rows from `first` to the one that was filled last.
  virtual void DrawPreviewRows(int first) = 0;
};

// Shown for as long as the object lives.
class TSpoolWindow {
 public:
  virtual ~TSpoolWindow() = default;

  virtual void StartSending(const std::string& queueName, int64_t fileSize) = 0;
  // Holds the sending while it is paused. False once the user has aborted it.
  virtual bool ShowDataSent(int64_t bytes) = 0;
  // Lasts until sending starts again.
  virtual void ShowWriteError() = 0;
};

// In texts, "\r" breaks a line.
class TUserInterface {
 public:
  virtual ~TUserInterface() = default;

  // The host's X11 window, which owns all of the driver's.
  virtual void SetOwnerWindow(int32_t window) = 0;

  virtual void ShowMessage(TMessageKind kind, const std::string& text) = 0;
  // Offers Abort and Retry; true for Retry.
  virtual bool AskRetry(const std::string& text) = 0;
  virtual bool AskYesNo(TMessageKind kind, const std::string& text) = 0;
  // Nothing when the user cancelled.
  virtual std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                             const std::string& proposal) = 0;
  virtual void Beep() = 0;

  // Never null.
  virtual std::unique_ptr<TTableProgress> ShowTableProgress() = 0;
  virtual std::unique_ptr<TStatusWindow> OpenStatusWindow(TDriver& driver) = 0;
  virtual std::unique_ptr<TSpoolWindow> OpenSpoolWindow(const std::string& fileName) = 0;

  // Modal dialogs; true when the user confirmed.
  virtual bool ShowSettings(TDriver& driver) = 0;
  virtual bool ShowSoftProof(TDriver& driver, TGamutMapping& gma) = 0;
  virtual bool ShowBlackGenDialog(TDriver& driver) = 0;
  // The path that was chosen, or empty.
  virtual std::string ShowProfileManager(TDriver& driver, const std::string& currentPath,
                                         const std::string& printerType) = 0;
};

}  // namespace pomvex
