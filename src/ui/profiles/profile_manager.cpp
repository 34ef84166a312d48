/*
 * Shows the profile folder as a filtered tree and lets the user choose, bring in or compile a
 * profile. Catalog is read when the window opens and again on reset; FillFilters derives the five
 * filter boxes from it, and FillTree then rebuilds the tree from the entries that pass them. A
 * move in the tree sets Current, and ShowDetails brings the buttons, pictures and labels into line
 * with it. SelectProfile copies a compiled Current to Selected and accepts, while Compile hands it
 * to the external compiler and closes the window without a choice.
 */
#include "ui/profiles/profile_manager.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QPainter>

#include "base/paths.h"
#include "base/text.h"
#include "drawing/profile_pictures.h"
#include "driver/profile_library.h"
#include "driver/profile_sheets.h"
#include "platform/desktop.h"
#include "ui/settings/path_editor.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/profile_details.h"
#include "ui_profile_manager.h"

namespace pomvex {
namespace {

// The five grouping fields take levels 0 to 4, so the profile itself sits at 5, which is also the
// last index into the fills of LevelIcon.
constexpr int kLeafLevel = 5;

// Set on leaves alone. A group node answers with an empty path, and that is how SelectStart and
// TreeChanged tell the two apart.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;

// Ties a box to the catalog field it filters by; the pointer to member lets one loop in
// FillFilters serve all five boxes.
struct TFilter {
  QComboBox* Box;
  const char* All;
  std::string TCatalogEntry::*Value;
};

// The six levels of the tree, drawn small and alike: printer, media, ink drop, ink set, print
// mode, profile.
QIcon LevelIcon(int level) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(kIconSlate), 1.2));
  // Indexed by level without a check, so `level` must lie in 0 to 5, and a further level needs a
  // colour here as well as a shape below.
  const QColor fills[] = {0xD0D8E8, 0xFFFFFF, kIconBlue, kIconAmber, 0x9AC57A, 0xF4F4F4};
  painter.setBrush(fills[level]);
  switch (level) {
    case 0:
      painter.drawRect(2, 5, 12, 7);
      break;
    case 1:
      painter.drawRect(4, 2, 8, 12);
      break;
    case 2:
      painter.drawEllipse(4, 5, 8, 9);
      break;
    case 3:
      for (int i = 0; i < 3; ++i) painter.drawRect(2 + 4 * i, 3, 3, 10);
      break;
    case 4:
      painter.drawRoundedRect(2, 4, 12, 8, 3, 3);
      break;
    default:
      painter.drawRect(3, 1, 10, 14);
      painter.drawLine(5, 5, 11, 5);
      painter.drawLine(5, 8, 11, 8);
  }
  return QIcon(picture);
}

}  // namespace

// Keeps only a reference to `driver`, which must therefore outlive the window. The labels and
// menus are made before the first FillTree, because that writes to CountLabel and ends in
// ShowDetails, which uses FileLabel and looks for the compile action.
Tfgetprofile::Tfgetprofile(TDriver& driver) : Driver(driver), Form(new Ui::Tfgetprofile) {
  Form->setupUi(this);
  // The details read as part of the window, not as a box to type in.
  QPalette details = Form->information->palette();
  details.setColor(QPalette::Base, details.color(QPalette::Button));
  Form->information->setPalette(details);
  // At least 722 by 500, and more where the layout asks for it: a hint of 800 by 400 gives 800 by
  // 500.
  resize(sizeHint().expandedTo({722, 500}));
  CountLabel = new QLabel(Form->StatusBar1);
  CountLabel->setObjectName("matchingProfiles");
  CountLabel->setMinimumWidth(200);
  FileLabel = new QLabel(Form->StatusBar1);
  FileLabel->setObjectName("currentFile");
  Form->StatusBar1->addWidget(CountLabel);
  Form->StatusBar1->addWidget(FileLabel, 1);
  BuildMenus();
  Form->TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);

  const auto refill = [this] { FillTree(); };
  for (QComboBox* box : {Form->comboPtype, Form->comboMtype, Form->comboItype, Form->comboInkSet,
                         Form->comboRtype}) {
    // `activated` is sent only when the user picks an item. FillFilters and SelectStart can
    // therefore set the boxes without a refill for each change, but the tree then needs an
    // explicit FillTree.
    connect(box, &QComboBox::activated, this, refill);
  }
  connect(Form->reset, &QToolButton::clicked, this, Reporting(Driver.User, [this] {
            // The folder may have changed since the window opened.
            Catalog = ReadCatalog(Driver.Folders.GetProfileDir());
            FillFilters();
            FillTree();
          }));
  connect(Form->expandAll, &QToolButton::clicked, Form->TreeView1, &QTreeWidget::expandAll);
  connect(Form->collapseAll, &QToolButton::clicked, Form->TreeView1, &QTreeWidget::collapseAll);
  connect(Form->TreeView1, &QTreeWidget::currentItemChanged, this, &Tfgetprofile::TreeChanged);
  connect(Form->TreeView1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    // Relies on "Open File" being the last action that BuildMenus adds to TreeMenu; one added
    // after it would be switched in its place.
    TreeMenu.actions().last()->setEnabled(FileExists(Current));
    TreeMenu.popup(Form->TreeView1->viewport()->mapToGlobal(at));
  });
  connect(Form->dselect, &QPushButton::clicked, this, &Tfgetprofile::SelectProfile);
  connect(Form->dcompile, &QToolButton::clicked, this,
          Reporting(Driver.User, [this] { Compile(); }));
  connect(Form->dopen, &QToolButton::clicked, this,
          Reporting(Driver.User, [this] { IntroduceProfile(); }));
  connect(Form->dweb, &QToolButton::clicked, this, [this] { OpenDownloadPage(); });
  connect(Form->Button4, &QPushButton::clicked, this, &QDialog::reject);

  Catalog = ReadCatalog(Driver.Folders.GetProfileDir());
  FillFilters();
  FillTree();
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the header
// only declares that class.
Tfgetprofile::~Tfgetprofile() = default;

// The profile service's page, where finished profiles are offered.
void Tfgetprofile::OpenDownloadPage() {
  OpenOnDesktop(ReadProfileService(Driver.Registry).DownloadPage);
}

void Tfgetprofile::BuildMenus() {
  QMenu* file = Form->menuBar->addMenu("&File");
  file->addAction("Open Profile", this, Reporting(Driver.User, [this] { IntroduceProfile(); }));
  file->addAction("Web Update", this, [this] { OpenDownloadPage(); });
  file->addSeparator();
  QAction* compile =
      file->addAction("Compile Profile", this, Reporting(Driver.User, [this] { Compile(); }));
  // ShowDetails finds the action by this name to switch it together with the compile button, so
  // both strings must agree.
  compile->setObjectName("compileProfile");
  file->addSeparator();
  file->addAction("E&xit", this, &QDialog::reject);
  QMenu* options = Form->menuBar->addMenu("&Options");
  options->addAction("Set &Paths", this,
                     Reporting(Driver.User, [this] { ShowPathEditor(Driver, this); }));
  options->addAction("Flush Cached Data", this, Reporting(Driver.User, [this] {
                       FlushCachedData(Driver.Folders.GetProfileDir());
                     }));
  TreeMenu.addAction("Expand All", Form->TreeView1, &QTreeWidget::expandAll);
  TreeMenu.addAction("Collapse All", Form->TreeView1, &QTreeWidget::collapseAll);
  TreeMenu.addSeparator();
  TreeMenu.addAction("Open File", this, [this] {
    if (FileExists(Current)) OpenOnDesktop(Current);
  });
}

// Drops any earlier choice and puts the unfiltered entry at index 0, which Matches and SelectStart
// count on. The tree is not touched, so the callers run FillTree next.
void Tfgetprofile::FillFilters() {
  const TFilter filters[] = {{Form->comboPtype, "All Printers", &TCatalogEntry::Printer},
                             {Form->comboMtype, "All Media", &TCatalogEntry::Media},
                             {Form->comboItype, "All Inks", &TCatalogEntry::Ink},
                             {Form->comboInkSet, "All InkSets", &TCatalogEntry::InkSet},
                             {Form->comboRtype, "All Resolutions", &TCatalogEntry::Output}};
  for (const TFilter& filter : filters) {
    filter.Box->clear();
    filter.Box->addItem(filter.All);
    for (const TCatalogEntry& entry : Catalog) {
      const QString value = DisplayText(entry.*filter.Value);
      if (filter.Box->findText(value, Qt::MatchFixedString) < 0) filter.Box->addItem(value);
    }
    filter.Box->setCurrentIndex(0);
  }
}

// An entry has to pass all five boxes. With a printer chosen and the other four left at index 0,
// only the printer's name is compared.
bool Tfgetprofile::Matches(const TCatalogEntry& entry) const {
  const std::pair<QComboBox*, const std::string*> filters[] = {{Form->comboPtype, &entry.Printer},
                                                               {Form->comboMtype, &entry.Media},
                                                               {Form->comboItype, &entry.Ink},
                                                               {Form->comboInkSet, &entry.InkSet},
                                                               {Form->comboRtype, &entry.Output}};
  for (const auto& [box, value] : filters) {
    if (box->currentIndex() > 0 && box->currentText() != DisplayText(*value)) return false;
  }
  return true;
}

void Tfgetprofile::FillTree() {
  QTreeWidget& tree = *Form->TreeView1;
  // Holds back repainting while nodes are added one by one; it has to be switched on again below,
  // or the tree would stay frozen.
  tree.setUpdatesEnabled(false);
  tree.clear();
  // AddProfileNode counts up from here, so without the reset the number shown would run on from
  // one fill to the next.
  Leaves = 0;
  for (const TCatalogEntry& entry : Catalog) {
    if (Matches(entry)) AddProfileNode(entry);
  }
  tree.expandAll();
  tree.setUpdatesEnabled(true);
  CountLabel->setText(QString::asprintf("Matching Profiles: %d profiles found", Leaves));
  ShowDetails();
}

// A null `parent` stands for the top of the tree. Only direct children are searched, so the same
// media name under two printers gives two nodes.
QTreeWidgetItem* Tfgetprofile::FindOrAddTreeNode(QTreeWidgetItem* parent, int level,
                                                 const QString& text) {
  QTreeWidget& tree = *Form->TreeView1;
  const int count = parent ? parent->childCount() : tree.topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* child = parent ? parent->child(i) : tree.topLevelItem(i);
    if (child->data(0, kLevelRole).toInt() == level && child->text(0) == text) return child;
  }
  auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
  node->setText(0, text);
  node->setIcon(0, LevelIcon(level));
  node->setData(0, kLevelRole, level);
  return node;
}

// Walks down one field at a time, each node found or made becoming the parent of the next. A
// second entry with the same printer and media but another ink reuses the nodes at levels 0 and 1
// and branches off at level 2.
void Tfgetprofile::AddProfileNode(const TCatalogEntry& entry) {
  QTreeWidgetItem* node = nullptr;
  int level = 0;
  for (const std::string* value :
       {&entry.Printer, &entry.Media, &entry.Ink, &entry.InkSet, &entry.Output}) {
    node = FindOrAddTreeNode(node, level++, DisplayText(*value));
  }
  // Leaves are added without a search, so two profiles with the same description stay two leaves,
  // each with its own path.
  auto* leaf = new QTreeWidgetItem(node);
  leaf->setText(0, DisplayText(entry.Description));
  leaf->setIcon(0, LevelIcon(kLeafLevel));
  leaf->setData(0, kLevelRole, kLeafLevel);
  // Kept as bytes, not as display text, so that TreeChanged gets back exactly the path the catalog
  // had.
  leaf->setData(0, kPathRole, QByteArray::fromStdString(entry.Path));
  ++Leaves;
}

void Tfgetprofile::SelectStart(const std::string& printerType, const std::string& currentPath) {
  const int printer =
      Form->comboPtype->findText(DisplayText(ProperCase(printerType)), Qt::MatchFixedString);
  // Index 0 is the entry for all printers and -1 means not found; neither narrows the tree, which
  // then stays as it is.
  if (printer > 0) {
    Form->comboPtype->setCurrentIndex(printer);
    FillTree();
  }
  // Both sides are put in upper case, so paths that differ only in case still match.
  const QString wanted = DisplayText(ResolveProfilePath(Driver.Color, currentPath)).toUpper();
  for (QTreeWidgetItemIterator item(Form->TreeView1); *item; ++item) {
    const QByteArray path = (*item)->data(0, kPathRole).toByteArray();
    // Without the first test an empty `wanted` would settle on the first group node.
    if (!path.isEmpty() && DisplayText(path.toStdString()).toUpper() == wanted) {
      // This makes the tree send currentItemChanged, through which TreeChanged sets Current and
      // the details. Nothing gets chosen when the filters hide the profile.
      Form->TreeView1->setCurrentItem(*item);
      break;
    }
  }
}

void Tfgetprofile::TreeChanged() {
  // The item can be null, since clearing the tree drops the current one too.
  QTreeWidgetItem* item = Form->TreeView1->currentItem();
  Current = item ? item->data(0, kPathRole).toByteArray().toStdString() : "";
  ShowDetails();
}

// SelectProfile later reads the `compiled` box instead of asking about the file again, so the box
// has to be cleared for a missing file as well.
void Tfgetprofile::ShowDetails() {
  const bool exists = FileExists(Current);
  Form->dselect->setEnabled(exists);
  Form->dcompile->setEnabled(exists);
  if (QAction* compile = findChild<QAction*>("compileProfile")) compile->setEnabled(exists);
  if (!exists) {
    Form->compiled->setChecked(false);
    Form->gamutPicture->SetPicture({});
    Form->tonePicture->SetPicture({});
    Form->information->clear();
    Form->notCompiled->hide();
    FileLabel->setText("No Profile Loaded.");
    return;
  }
  Form->compiled->setChecked(IsCompiled(Current));
  Form->notCompiled->setVisible(!Form->compiled->isChecked());
  FileLabel->setText(DisplayText(Current));
  ShowProfileDetails(Driver.Color, Current, *Form->gamutPicture, *Form->tonePicture,
                     *Form->information, palette().button().color());
}

void Tfgetprofile::SelectProfile() {
  if (Form->compiled->isChecked()) {
    Selected = Current;
    accept();
    return;
  }
  if (Driver.User.AskYesNo(
          TMessageKind::Confirmation,
          "This profile must be compiled for the first time.\rWould you like to compile it now?")) {
    Compile();
  }
}

void Tfgetprofile::Compile() {
  // IntroduceProfile calls this directly, past the buttons that ShowDetails disables, so the file
  // is tested here too.
  if (!FileExists(Current)) return;
  const std::optional<std::string> compiler =
      FindCompiler(Driver.Folders.GetProfileDir(), Driver.System.HostDir);
  if (!compiler) {
    Driver.User.ShowMessage(TMessageKind::Error, "Unable to locate Tessovar.exe");
    return;
  }
  if (!StartCompiler(*compiler, Current)) {
    Driver.User.ShowMessage(TMessageKind::Error, "Tessovar.exe cannot be started.");
    return;
  }
  // Selected is not set, so starting a compile does not count as a choice: the caller sees a
  // rejected dialog.
  reject();
}

void Tfgetprofile::IntroduceProfile() {
  QFileDialog ask(this, "Select Profile to Load", {},
                  "Delvantix Profiles (*.icc);;Delvantix Profiles Info (*.ini);;All Files (*)");
  ask.setFileMode(QFileDialog::ExistingFile);
  ask.setDefaultSuffix("ini");
  if (ask.exec() != QDialog::Accepted || ask.selectedFiles().isEmpty()) return;
  const QString chosen = ask.selectedFiles().first();
  const std::string source = chosen.toStdString();
  const std::string profileDir = Driver.Folders.GetProfileDir();
  // Worked out ahead of the copy, so that the user can still refuse to replace a profile of the
  // same name.
  const std::string target = IntroductionTarget(source, profileDir);
  if (FileExists(target) &&
      !Driver.User.AskYesNo(TMessageKind::Warning, "A Profile already exists with this name!\r" +
                                                       target + "\rDo you want to replace it?")) {
    return;
  }
  // The namespace is needed, as the bare name inside the class means this method and not the free
  // function.
  const TIntroduction introduced = pomvex::IntroduceProfile(source, profileDir);
  if (!introduced.Failure.empty()) {
    Driver.User.ShowMessage(TMessageKind::Error,
                            "The profile could not be brought in.\r\r" + introduced.Failure);
    return;
  }
  // Set directly because the tree has not been read again and may have no leaf for the file;
  // Compile goes by Current alone.
  Current = introduced.Target;
  Compile();
}

}  // namespace pomvex
