/*
 * Runs the panel of sample windows: adding, arranging, saving, reopening and freeing them, and
 * handing a sample's record back to the soft proof. The list in TParts gives the order for
 * arranging and saving, and its visible part is what gets tiled, cascaded, snapped to and saved.
 * Opening a file borrows the engine's working record to render the windows one by one, then
 * restores it. Dialogs, messages and processEvents can run other events that destroy this window,
 * so the code after them tests a QPointer before it touches Parts.
 */
#include "ui/proof/window_holder.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

#include "base/counted_string.h"
#include "base/paths.h"
#include "base/text.h"
#include "color/gamut_mapping.h"
#include "ui/proof/sample_window.h"
#include "ui/proof/window_arrangement.h"
#include "ui/proof/window_files.h"
#include "ui/proof/window_list_icons.h"
#include "ui_window_holder.h"

namespace pomvex {
namespace {

constexpr int kItemsPanelWidth = 65;

// Tells of the panel's new size, so that the windows can be tiled again.
class TResizeWatch : public QObject {
 public:
  // The watched object becomes the parent and deletes the watch with itself, so the caller can
  // drop the pointer.
  TResizeWatch(QObject* watched, std::function<void()> resized)
      : QObject(watched), Resized(std::move(resized)) {
    watched->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) Resized();
    // False passes the event on, so the watched widget still handles its own resize.
    return false;
  }

 private:
  std::function<void()> Resized;
};

// A dialog of this window rather than of the desktop, so that it looks alike wherever the host
// runs.
std::optional<std::string> AskFileName(QWidget& owner, QFileDialog::AcceptMode mode,
                                       const QString& title, const std::string& folder) {
  QFileDialog dialog(&owner, title, QString::fromStdString(folder),
                     "Gamut Mapping Windows (*.gmw)");
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Appended to a name typed without an extension.
  dialog.setDefaultSuffix("gmw");
  // exec runs an event loop of its own, so callers have to check that they still exist when this
  // returns.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

// Puts the engine's working record back, however the rendering of a file's windows ends.
class TKeepCurrentGma {
 public:
  explicit TKeepCurrentGma(TColorEngine& color) : Color(color), Kept(color.Transform.CurrentGma) {}
  ~TKeepCurrentGma() {
    // The record goes back first, since the remapping works from it; without the second step the
    // preview palette would stay mapped for the last window read. As a destructor this also runs
    // when reading or rendering throws.
    Color.Transform.CurrentGma = Kept;
    RemapPreviewPalette(Color);
  }

 private:
  TColorEngine& Color;
  const TGamutMapping Kept;
};

}  // namespace

struct TFWINDOWHOLDER::TParts {
  TParts(TColorEngine& color, TUserInterface& user, TSoftProof& proof)
      : Color(color), User(user), Proof(proof) {}

  TColorEngine& Color;
  TUserInterface& User;
  TSoftProof& Proof;
  Ui::TFWINDOWHOLDER Form;
  // The status bar owns both labels once they are added to it; these are plain references to them.
  QLabel* ItemsPanel = nullptr;
  QLabel* LoadedPanel = nullptr;
  // In creation order, which is the order of tiling, snapping, saving and printing.
  std::vector<TFGMAWINDOW*> GmaWindows;
  // Both coordinates of the next window placed at the offset. UpdateStatus steps it, and tiling or
  // cascading sets it back to 0.
  int Offset = 0;
  // Loads back that are letting messages through: the windows must outlive them.
  int LoadsRunning = 0;

  std::vector<TFGMAWINDOW*> Visible() const {
    std::vector<TFGMAWINDOW*> visible;
    // isHidden asks whether the window itself was hidden. isVisible would also be false for every
    // sample while the list is closed, and nothing would be left to save or print.
    std::ranges::copy_if(GmaWindows, std::back_inserter(visible),
                         [](const TFGMAWINDOW* window) { return !window->isHidden(); });
    return visible;
  }

  bool Holds(const TFGMAWINDOW* window) const {
    // Compares addresses without following them.
    return std::ranges::find(GmaWindows, window) != GmaWindows.end();
  }
};

TFWINDOWHOLDER::TFWINDOWHOLDER(TColorEngine& color, TUserInterface& user, TSoftProof& proof,
                               QWidget* owner)
    : QMainWindow(owner, Qt::Window), Parts(new TParts(color, user, proof)) {
  Ui::TFWINDOWHOLDER& form = Parts->Form;
  form.setupUi(this);
  Parts->ItemsPanel = new QLabel("Items: 0");
  Parts->ItemsPanel->setObjectName("ItemsPanel");
  Parts->ItemsPanel->setMinimumWidth(kItemsPanelWidth);
  Parts->LoadedPanel = new QLabel;
  Parts->LoadedPanel->setObjectName("LoadedPanel");
  form.StatusBar1->addWidget(Parts->ItemsPanel);
  form.StatusBar1->addWidget(Parts->LoadedPanel, 1);

  const std::pair<QAction*, TWindowListIcon> tools[] = {
      {form.tooldeleteAction, TWindowListIcon::Clear},
      {form.toolloadAction, TWindowListIcon::Open},
      {form.toolsaveAction, TWindowListIcon::Save},
      {form.toolallAction, TWindowListIcon::AddAll},
      {form.tooleditAction, TWindowListIcon::Edit},
      {form.toolprintAction, TWindowListIcon::Print},
      {form.tooltileAction, TWindowListIcon::Tile},
      {form.toolcascadeAction, TWindowListIcon::Cascade},
      {form.toolbigAction, TWindowListIcon::Large},
      {form.toolsmallAction, TWindowListIcon::Small}};
  for (const auto& [action, icon] : tools) {
    action->setIcon(WindowListIcon(icon));
    // Yields null for an action that is not on the toolbar, so each action in the table has to be
    // placed there by the form.
    QWidget* button = form.ToolBar1->widgetForAction(action);
    // Names the button after its action without the ending: tooltileAction gives tooltile.
    button->setObjectName(action->objectName().chopped(QStringLiteral("Action").size()));
    button->setMinimumSize(32, 32);
  }
  static_cast<QToolButton*>(form.ToolBar1->widgetForAction(form.tooleditAction))
      ->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

  // Ties a toolbar action and its menu item to the same function. With this window as the context,
  // the connections end when it is destroyed.
  const auto onTrigger = [this](std::initializer_list<QAction*> actions, auto run) {
    for (QAction* action : actions) connect(action, &QAction::triggered, this, run);
  };
  onTrigger({form.tooldeleteAction, form.CloseAllItem}, [this] { CloseAll(); });
  onTrigger({form.toolloadAction, form.OpenItem}, [this] { Open(); });
  onTrigger({form.toolsaveAction, form.SaveItem}, [this] { Save(); });
  onTrigger({form.toolallAction}, [this] { Parts->Proof.AddAllPresets(); });
  onTrigger({form.tooleditAction}, [this] { Parts->Proof.BringToFront(); });
  onTrigger({form.toolprintAction, form.PrintItem}, [this] { Parts->Proof.PrintSamples(); });
  onTrigger({form.tooltileAction, form.TileItem}, [this] { tooltileClick(); });
  onTrigger({form.toolcascadeAction, form.CascadeItem}, [this] { toolcascadeClick(); });
  onTrigger({form.toolbigAction, form.LargeItem}, [this] { SetViews(false); });
  onTrigger({form.toolsmallAction, form.SmallItem}, [this] { SetViews(true); });
  onTrigger({form.CloseListItem}, [this] { hide(); });
  // The viewport, whose size is the one that counts, is resized after the panel is.
  new TResizeWatch(form.Panel1->viewport(), [this] { tooltileClick(); });

  // The size comes first, because the move subtracts half of it from the centre of the screen.
  resize(447, 404);
  if (const QScreen* screen = owner ? owner->screen() : QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  show();
}

TFWINDOWHOLDER::~TFWINDOWHOLDER() {
  // A window whose record is being loaded back is still on the stack: it goes once that is done.
  if (Parts->LoadsRunning > 0) {
    for (TFGMAWINDOW* window : Parts->GmaWindows) {
      window->hide();
      // Leaves the sample without a parent. Otherwise the panel would delete it along with its
      // other children while LoadBack is still working on it. FreeGmaWindows then schedules the
      // deletion.
      Parts->Form.Panel1->removeSubWindow(window);
    }
  }
  FreeGmaWindows();
}

TFGMAWINDOW& TFWINDOWHOLDER::AddSampleWindow(const QImage& picture, const TGamutMapping& gma,
                                             const std::string& caption, TView view,
                                             bool atOffset) {
  auto* window = new TFGMAWINDOW(picture, gma, DisplayText(caption));
  window->SetSmall(view == TView::Small);
  window->LoadBack = [this](TFGMAWINDOW& sample, bool edit) { LoadBack(sample, edit); };
  // Asked anew for each call, so the rectangles are the current ones. The moving window is left
  // out, or it would snap to itself.
  window->OtherWindows = [this](const TFGMAWINDOW& moving) {
    std::vector<QRect> others;
    for (const TFGMAWINDOW* other : Parts->Visible()) {
      if (other != &moving) others.push_back(other->geometry());
    }
    return others;
  };
  // Added before UpdateStatus, which needs a list that is not empty to step the offset and enable
  // the buttons. The first window placed at the offset in an empty list thus goes to 18, 18 and
  // the next to 36, 36.
  Parts->GmaWindows.push_back(window);
  UpdateStatus();
  Parts->Form.Panel1->addSubWindow(window);
  // Moved after joining the panel, because the position is relative to the parent.
  window->move(atOffset ? QPoint(Parts->Offset, Parts->Offset) : QPoint());
  window->show();
  window->BringToFront();
  return *window;
}

int TFWINDOWHOLDER::WindowCount() const { return static_cast<int>(Parts->GmaWindows.size()); }

std::vector<TGamutMapping> TFWINDOWHOLDER::VisibleRecords() const {
  std::vector<TGamutMapping> records;
  for (const TFGMAWINDOW* window : Parts->Visible()) records.push_back(window->Gma);
  return records;
}

void TFWINDOWHOLDER::SaveGmaWindows(const std::string& path) const {
  WriteWindowFile(path, VisibleRecords(), Parts->Color.ProfilePath);
}

void TFWINDOWHOLDER::FreeGmaWindows() {
  std::vector<TFGMAWINDOW*> windows;
  // Emptied before the first deletion, so whatever runs meanwhile finds no pointer to a window
  // that is going away. Callers that keep the list open follow up with UpdateStatus.
  windows.swap(Parts->GmaWindows);
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    // A sample in the middle of LoadBack must survive until that call returns, so deletion is left
    // to the event loop. Until then the window is hidden and no longer in the list.
    if (Parts->LoadsRunning > 0) {
      (*window)->hide();
      (*window)->deleteLater();
    } else {
      delete *window;
    }
  }
}

void TFWINDOWHOLDER::UpdateStatus() {
  const bool hasWindows = !Parts->GmaWindows.empty();
  // Steps the offset on each call while there are windows, also when the new window was not placed
  // by it, and returns it to 0 for an empty list.
  Parts->Offset = NextPlacementOffset(Parts->Offset, width(), hasWindows);
  Parts->Form.toolloadAction->setEnabled(hasWindows);
  Parts->Form.toolsaveAction->setEnabled(hasWindows);
  Parts->ItemsPanel->setText(QString("Items: %1").arg(Parts->GmaWindows.size()));
}

void TFWINDOWHOLDER::tooltileClick() {
  const std::vector<TFGMAWINDOW*> visible = Parts->Visible();
  std::vector<QSize> sizes;
  sizes.reserve(visible.size());
  for (const TFGMAWINDOW* window : visible) sizes.push_back(window->size());
  // One position for each visible window in the same order, so the index pairs them. The
  // viewport's width leaves out a scroll bar that the panel may show.
  const std::vector<QPoint> positions =
      TilePositions(sizes, Parts->Form.Panel1->viewport()->width());
  for (size_t i = 0; i < visible.size(); ++i) visible[i]->move(positions[i]);
  Parts->Offset = 0;
}

void TFWINDOWHOLDER::toolcascadeClick() {
  const std::vector<TFGMAWINDOW*> visible = Parts->Visible();
  for (size_t i = 0; i < visible.size(); ++i) {
    visible[i]->move(CascadePosition(static_cast<int>(i)));
    // Raised in list order, so a later window lies over the earlier ones and leaves their top left
    // edges in view. The third one goes to 100, 100.
    visible[i]->raise();
  }
  Parts->Offset = 0;
}

void TFWINDOWHOLDER::SetViews(bool small) {
  for (TFGMAWINDOW* window : Parts->GmaWindows) {
    // Hidden windows are switched too, so they have the right view when shown again. The tiling
    // afterwards is needed because the sizes have changed.
    if (window->IsSmall() != small) window->SetSmall(small);
  }
  tooltileClick();
}

void TFWINDOWHOLDER::CloseAll() {
  const QPointer<TFWINDOWHOLDER> guard(this);
  if (Parts->GmaWindows.empty()) {
    return Parts->User.ShowMessage(TMessageKind::Plain, "No Windows to Close!");
  }
  // The guard is tested after the question and before Parts is used again, since the list may have
  // been destroyed while the question was open.
  if (!Parts->User.AskYesNo(TMessageKind::Confirmation,
                            "Are you sure you want to close current windows?") ||
      !guard) {
    return;
  }
  FreeGmaWindows();
  UpdateStatus();
}

void TFWINDOWHOLDER::Open() {
  const QPointer<TFWINDOWHOLDER> guard(this);
  const auto path = AskFileName(*this, QFileDialog::AcceptOpen, "Open Gamut Mapping Windows",
                                Parts->Color.HostDir);
  if (!path || !guard) return;
  try {
    OpenFile(*path);
  } catch (const std::exception& error) {
    // OpenFile shows messages of its own, so the guard is tested again before Parts is used.
    if (guard) Parts->User.ShowMessage(TMessageKind::Error, error.what());
  }
}

void TFWINDOWHOLDER::OpenFile(const std::string& path) {
  const QPointer<TFWINDOWHOLDER> guard(this);
  // Loaded before the present windows are freed, so a file that cannot be read, or one without
  // windows, leaves the list as it was.
  const TIniFile file = TIniFile::Load(path);
  const TWindowFileHeader header = ReadWindowFileHeader(file);
  TUserInterface& user = Parts->User;
  if (header.Count < 1) {
    return user.ShowMessage(TMessageKind::Warning, "This file does not contain any GMA Windows");
  }
  const std::string profileName = FileNameOf(Parts->Color.ProfilePath);
  // Another profile is reported but does not stop the loading; the records are rendered with the
  // profile in use.
  if (!SameText(header.ProfileName, profileName)) {
    user.ShowMessage(TMessageKind::Error,
                     "These GMA Windows where created for a different profile!\r\r" +
                         header.ProfileName + "\r" + profileName);
    if (!guard) return;
  }
  FreeGmaWindows();
  UpdateStatus();
  TColorEngine& color = Parts->Color;
  {
    // Bound to this block, so the engine has its own record back before the windows are tiled, and
    // also if a section fails to load.
    const TKeepCurrentGma keep(color);
    // A reference to the engine's record and not a copy, because the remapping and the rendering
    // work from the engine.
    TGamutMapping& current = color.Transform.CurrentGma;
    for (int k = 0; k < WindowsInFile(file, header.Count); ++k) {
      ReadGmaSection(current, file, WindowSectionName(k));
      // Has to come between reading and rendering, or the picture would show the mapping of the
      // window before.
      RemapPreviewPalette(color);
      AddSampleWindow(RenderPreview(color.Preview, 0, 0), current, TextOf(current.Desc),
                      TView::Small, true);
    }
  }
  tooltileClick();
}

void TFWINDOWHOLDER::Save() {
  const QPointer<TFWINDOWHOLDER> guard(this);
  const auto path = AskFileName(*this, QFileDialog::AcceptSave, "Save Gamut Mapping Windows",
                                Parts->Color.HostDir);
  // A cancelled dialog and a list destroyed while it was open both end here, before Parts is used.
  if (!path || !guard) return;
  try {
    SaveGmaWindows(*path);
  } catch (const std::exception& error) {
    Parts->User.ShowMessage(TMessageKind::Error, error.what());
  }
}

// Messages are let through before the soft proof is touched: by then the window, the list, or
// both may be gone.
void TFWINDOWHOLDER::LoadBack(TFGMAWINDOW& window, bool edit) {
  const QPointer<TFWINDOWHOLDER> list(this);
  const QPointer<TFGMAWINDOW> sample(&window);
  window.BringToFront();
  // While this is above zero, FreeGmaWindows and the destructor put off deleting the samples, so
  // `window` outlives the events processed next.
  ++Parts->LoadsRunning;
  QCoreApplication::processEvents();
  // The count went with Parts if the list is gone, so it is not lowered in that case.
  if (!list) return;
  --Parts->LoadsRunning;
  // A pointer that is still set is not enough: a sample freed meanwhile lives on until its delayed
  // deletion, but Holds no longer finds it. A negative Method marks the unmapped original.
  if (!sample || !Parts->Holds(sample) || sample->Gma.Method < 0) return;
  // Copied, along with the caption, so that nothing below depends on the sample once LoadGma has
  // run.
  const TGamutMapping gma = sample->Gma;
  const QString caption = sample->windowTitle();
  Parts->Proof.LoadGma(gma, true);
  if (!list) return;
  // The soft proof refuses with a beep while another of its commands lets messages through; it
  // took the record when the working record now bears the window's name.
  if (TextOf(Parts->Color.Transform.CurrentGma.Desc) == TextOf(gma.Desc)) {
    Parts->LoadedPanel->setText(caption);
  }
  if (edit) Parts->Proof.BringToFront();
}

}  // namespace pomvex
