// What the pages of the settings dialog share. They edit the driver's settings in place.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "driver/driver.h"
#include "driver/print_commands.h"
#include "driver/profile_check.h"

namespace pomvex {

struct TSettingsSession {
  TDriver& Driver;
  std::string HelpFile;
  // While set, the handlers of controls that are being filled in write nothing.
  bool Updating = false;
  TProfileCheck Check;
  // The dialog's: every control from the settings, and the settings from the controls that do not
  // write them at once.
  std::function<void()> DataToScreen = [] {};
  std::function<void()> ScreenToData = [] {};
  // The GCR page alone, for a command that changed only the black generation.
  std::function<void()> UpdateGcrPage = [] {};

  TPrinterSettings& Settings() const { return Driver.PrinterSettings; }
  void ShowHelp(QWidget& button, const std::string& topic) const;
  // The sheet prints with what the pages show now, not with the block as it was; a sheet that the
  // user declines leaves the block alone.
  void PrintShownTestPage(TTestPage page) const;
};

// A control whose text is no value, such as an edit that the user has emptied.
struct TUnreadableControl {};

// The value of an edit, or TUnreadableControl while its text is no number.
template <class TEdit>
auto ReadEdit(const TEdit& edit) {
  if (!edit.hasAcceptableInput()) throw TUnreadableControl{};
  return edit.value();
}

// Raises the updating flag for as long as it lives, then puts back what it was.
class TUpdating {
 public:
  explicit TUpdating(TSettingsSession& session) : Flag(session.Updating), Was(session.Updating) {
    Flag = true;
  }
  TUpdating(const TUpdating&) = delete;
  TUpdating& operator=(const TUpdating&) = delete;
  ~TUpdating() { Flag = Was; }

 private:
  bool& Flag;
  bool Was;
};

}  // namespace pomvex
