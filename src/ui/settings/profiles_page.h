#pragma once

#include <QMenu>
#include <memory>

#include "ui/settings/settings_session.h"

namespace pomvex {

namespace Ui {
class TProfilesPage;
}

// The profile's pictures and details, and the ways to choose another.
class TProfilesPage : public QWidget {
 public:
  explicit TProfilesPage(TSettingsSession& session);
  ~TProfilesPage() override;

  void UpdateProfilePage();
  void ShowProfileCheck();

 private:
  void SelectProfile();
  void FindClosest();

  TSettingsSession& Session;
  std::unique_ptr<Ui::TProfilesPage> Form;
  QMenu Commands;
};

}  // namespace pomvex
