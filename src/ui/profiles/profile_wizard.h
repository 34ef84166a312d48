// The profile maker wizard: who the customer is, and the printer, ink and media that a profile
// sheet is printed with.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "driver/profile_sheets.h"
#include "ui/profiles/wizard_entries.h"

namespace pomvex {

namespace Ui {
class Tfprofilewiz;
}

class Tfprofilewiz : public QDialog {
 public:
  // `entriesPath` holds what the wizard remembers between runs.
  Tfprofilewiz(QWidget* parent, std::string entriesPath);
  ~Tfprofilewiz() override;

  void ShowInfo(const TProfileSheetInfo& info);
  // The record as the controls have it, each text cut to 40 characters.
  TProfileSheetInfo EnteredInfo() const;
  // Writes the remembered entries.
  void Remember() const;

  void GoToPage(int page);

 private:
  void Submit();
  void SetResolution(const char* code);
  void FillLists();

  std::unique_ptr<Ui::Tfprofilewiz> Form;
  std::string EntriesPath;
  TWizardEntries Entries;
  TProfileSheetInfo Working{};
};

// True when the user closed the wizard with OK; `info` then holds what was entered, and is left
// alone otherwise. Throws std::system_error, with `info` filled, when the entries cannot be kept.
bool RunProfileWizard(QWidget* parent, const std::string& entriesPath, TProfileSheetInfo& info);

}  // namespace pomvex
