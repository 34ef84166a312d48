#pragma once

#include <QDialog>
#include <memory>

#include "ui/settings/settings_session.h"

namespace pomvex {

namespace Ui {
class Tfsettings;
}

class TGeneralPage;
class TOutputPage;
class TProfilesPage;
class TDitherPage;
class TGcrPage;
class TPageSizePage;
class TPropertiesPage;

// The one place where the user edits the driver's settings. Most controls write them at once, so
// Cancel keeps those edits and OK also stores the settings.
class Tfsettings : public QDialog {
 public:
  explicit Tfsettings(TDriver& driver);
  ~Tfsettings() override;

  void DataToScreen();
  void ScreenToData();

  TGeneralPage& General() const { return *GeneralPage; }
  TOutputPage& Output() const { return *OutputPage; }
  TDitherPage& Dither() const { return *DitherPage; }

 private:
  void CheckProfile();
  void Confirm();
  void ResetDefault();

  TSettingsSession Session;
  std::unique_ptr<Ui::Tfsettings> Form;
  TGeneralPage* GeneralPage;
  TOutputPage* OutputPage;
  TProfilesPage* ProfilesPage;
  TDitherPage* DitherPage;
  TGcrPage* GcrPage;
  TPageSizePage* PageSizePage;
  TPropertiesPage* PropertiesPage;
};

}  // namespace pomvex
