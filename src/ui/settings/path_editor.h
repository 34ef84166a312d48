#pragma once

#include <QDialog>
#include <QLineEdit>
#include <memory>

#include "driver/driver.h"

namespace pomvex {

namespace Ui {
class Tfpaths;
}

// The ten folders of the driver, to be seen and changed.
class Tfpaths : public QDialog {
 public:
  Tfpaths(TDriver& driver, QWidget* parent);
  ~Tfpaths() override;

  void LoadPaths();
  void LoadDefaults();
  void SavePaths();

 private:
  struct TFolderBox;
  std::vector<TFolderBox> Boxes() const;
  void Confirm();

  TDriver& Driver;
  std::unique_ptr<Ui::Tfpaths> Form;
};

// True when the dialog closed with OK, whatever was answered to storing the folders.
bool ShowPathEditor(TDriver& driver, QWidget* parent);

}  // namespace pomvex
