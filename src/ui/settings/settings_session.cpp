/*
 * Supplies the shared driver and help file to the pages' help and test page requests.
 */
#include "ui/settings/settings_session.h"

#include "ui/settings/help_popup.h"

namespace pomvex {

void TSettingsSession::ShowHelp(QWidget& button, const std::string& topic) const {
  ShowHelpPopup(Driver.User, HelpFile, Driver.System.HostDir, button, topic);
}

void TSettingsSession::PrintShownTestPage(TTestPage page) const {
  PrintTestPage(Driver, page, [this] {
    // Read before the refill, which would overwrite edits not yet stored.
    ScreenToData();
    DataToScreen();
  });
}

}  // namespace pomvex
