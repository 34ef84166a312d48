#include "ui/settings/path_editor.h"

#include <QFileDialog>
#include <QToolButton>

#include "base/text.h"
#include "ui/host_application.h"
#include "ui_path_editor.h"

namespace pomvex {

struct Tfpaths::TFolderBox {
  QLineEdit* Box;
  QToolButton* Browse;
  const char* Name;
  std::string (TFolders::*Getter)() const;
  std::string (TFolders::*Default)() const;
};

// In the order in which the folders are stored.
std::vector<Tfpaths::TFolderBox> Tfpaths::Boxes() const {
  using T = TFolders;
  const Ui::Tfpaths& f = *Form;
  return {
      {f.dirDocumentDir, f.dirDocumentDirBrowse, "DocumentDir", &T::GetDocumentDir,
       &T::DefaultDocumentDir},
      {f.dirImageDir, f.dirImageDirBrowse, "ImageDir", &T::GetImageDir, &T::DefaultImageDir},
      {f.dirEMFdir, f.dirEMFdirBrowse, "EMFDir", &T::GetEMFDir, &T::DefaultEMFDir},
      {f.dirProfiledir, f.dirProfiledirBrowse, "ProfileDir", &T::GetProfileDir,
       &T::DefaultProfileDir},
      {f.dirDatadir, f.dirDatadirBrowse, "DataDir", &T::GetDataDir, &T::DefaultDataDir},
      {f.dirCacheDir, f.dirCacheDirBrowse, "CacheDir", &T::GetCacheDir, &T::DefaultCacheDir},
      {f.dirRipdir, f.dirRipdirBrowse, "RipDir", &T::GetRipDir, &T::DefaultRipDir},
      {f.dirCutdir, f.dirCutdirBrowse, "CutDir", &T::GetCutDir, &T::DefaultCutDir},
      {f.dirspooldir, f.dirspooldirBrowse, "SpoolDir", &T::GetSpoolDir, &T::DefaultSpoolDir},
      {f.dirTempdir, f.dirTempdirBrowse, "TempDir", &T::GetTempDir, &T::DefaultTempDir},
  };
}

Tfpaths::Tfpaths(TDriver& driver, QWidget* parent)
    : QDialog(parent), Driver(driver), Form(new Ui::Tfpaths) {
  Form->setupUi(this);
  for (const TFolderBox& folder : Boxes()) {
    QLineEdit* box = folder.Box;
    connect(folder.Browse, &QToolButton::clicked, this, [this, box] {
      const QString chosen =
          QFileDialog::getExistingDirectory(this, "Select Default Path", box->text());
      if (!chosen.isEmpty()) box->setText(chosen);
    });
  }
  connect(Form->Button3, &QPushButton::clicked, this, &Tfpaths::LoadDefaults);
  connect(Form->Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Form->Button1, &QPushButton::clicked, this, &Tfpaths::Confirm);
  LoadPaths();
}

Tfpaths::~Tfpaths() = default;

void Tfpaths::LoadPaths() {
  for (const TFolderBox& folder : Boxes()) {
    QString path;
    try {
      path = DisplayText((Driver.Folders.*folder.Getter)());
    } catch (const std::exception&) {
      path = DisplayText((Driver.Folders.*folder.Default)());
    }
    folder.Box->setText(path);
    folder.Box->setToolTip(path);
  }
}

void Tfpaths::LoadDefaults() {
  for (const TFolderBox& folder : Boxes()) {
    folder.Box->setText(DisplayText((Driver.Folders.*folder.Default)()));
  }
}

void Tfpaths::SavePaths() {
  for (const TFolderBox& folder : Boxes()) {
    Driver.Folders.WritePathSetting(folder.Name, folder.Box->text().toStdString());
  }
}

void Tfpaths::Confirm() {
  if (Driver.User.AskYesNo(TMessageKind::Confirmation, "Update System Paths?")) {
    try {
      SavePaths();
    } catch (const std::exception& error) {
      ReportFailure(Driver, error);
    }
  }
  accept();
}

bool ShowPathEditor(TDriver& driver, QWidget* parent) {
  if (!CanShowWindows()) return false;
  Tfpaths dialog(driver, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace pomvex
