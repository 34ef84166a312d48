// The settings window's print commands, on the Profiles page's Advanced menu and its "Print
// Profile" button: the window's part of each, which is choosing files and the clipboard.
#pragma once

#include <QMenu>
#include <QObject>
#include <QWidget>

#include "driver/print_commands.h"
#include "ui/settings/settings_session.h"

namespace pomvex {

class TSheetCommandMenu : public QObject, public TSheetCommandHost {
 public:
  // Lives no longer than `owner`, whose dialogs it opens.
  TSheetCommandMenu(QWidget& owner, TSettingsSession& session);

  // Sets the menu's actions going, by their texts.
  void Connect(QMenu& menu);
  void PrintProfile();

  std::optional<std::string> ChooseProfileFile(const std::string& folder) override;
  std::optional<std::string> ChooseProfileInfoFile(const std::string& name) override;
  std::optional<std::string> ChooseSavedPatchFile() override;
  bool RunProfileWizard(TProfileSheetInfo& info) override;
  void CopyToClipboard(const QImage& picture) override;
  void CopyToClipboard(const std::string& text) override;
  void ShowSettings() override;

 private:
  void ConnectAction(QAction& action);
  void ConnectSwitch(QAction& action, bool& driverSwitch);
  void EditGmaWindow();

  QWidget& Owner;
  TSettingsSession& Session;
  TDriver& Driver;
  TSheetCommandNames Names;
};

}  // namespace pomvex
