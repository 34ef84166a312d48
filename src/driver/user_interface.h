// The driver's only way to the user.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pomvex/plugin.h"

namespace pomvex {

struct TDriver;

enum class TMessageKind { Plain, Warning, Error };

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
  virtual void DrawPreviewRow(int row) = 0;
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

  // Never null.
  virtual std::unique_ptr<TTableProgress> ShowTableProgress() = 0;
  virtual std::unique_ptr<TStatusWindow> OpenStatusWindow(TDriver& driver) = 0;

  // Modal dialogs; true when the user confirmed.
  virtual bool ShowSettings(TDriver& driver) = 0;
  virtual bool ShowSoftProof(TDriver& driver, TGamutMapping& gma) = 0;
  virtual bool ShowBlackGenDialog(TDriver& driver) = 0;
  // The path that was chosen, or empty.
  virtual std::string ShowProfileManager(TDriver& driver, const std::string& currentPath,
                                         const std::string& printerType) = 0;
};

}  // namespace pomvex
