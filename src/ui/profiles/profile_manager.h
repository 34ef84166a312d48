#pragma once

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTreeWidgetItem>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/profile_catalog.h"

namespace pomvex {

namespace Ui {
class Tfgetprofile;
}

// The colour profiles of the profile folder, sorted by printer, media, ink, ink set and print
// mode, for the user to filter, inspect, compile, bring in and choose from.
class Tfgetprofile : public QDialog {
 public:
  explicit Tfgetprofile(TDriver& driver);
  ~Tfgetprofile() override;

  // Chooses the printer's filter when it has one, and the leaf of the current profile.
  void SelectStart(const std::string& printerType, const std::string& currentPath);

  // The profile of the leaf that is chosen, else empty.
  const std::string& CurrentFile() const { return Current; }
  // What Select answered; empty unless the dialog was accepted.
  const std::string& SelectedPath() const { return Selected; }

  void FillFilters();
  void FillTree();
  int LeafCount() const { return Leaves; }

 private:
  bool Matches(const TCatalogEntry& entry) const;
  void AddProfileNode(const TCatalogEntry& entry);
  QTreeWidgetItem* FindOrAddTreeNode(QTreeWidgetItem* parent, int level, const QString& text);
  void TreeChanged();
  void ShowDetails();
  void SelectProfile();
  void Compile();
  void IntroduceProfile();
  void BuildMenus();
  void OpenDownloadPage();

  TDriver& Driver;
  std::unique_ptr<Ui::Tfgetprofile> Form;
  std::vector<TCatalogEntry> Catalog;
  std::string Current;
  std::string Selected;
  int Leaves = 0;
  QMenu TreeMenu;
  QLabel* CountLabel;
  QLabel* FileLabel;
};

}  // namespace pomvex
