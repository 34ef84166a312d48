/*
 * Turns the engine's current gamut mapping into a picture of the printout, and keeps the pages,
 * status line, window list and graph in step with it. A new record takes one path whichever
 * control supplied it: it is put into State.Gma() and BaselineGma, RefreshPreview remaps the
 * preview's palette, and RepaintPicture renders and draws the result. User actions that change or
 * print something run through Command, one at a time, with failures shown as messages. A long
 * command may let events through and the window may be closed meanwhile, so Busy and Closed decide
 * together when the companion windows are freed.
 */
#include "ui/proof/soft_proof_window.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>

#include "base/counted_string.h"
#include "base/paths.h"
#include "base/text.h"
#include "ui/editor/gma_editor.h"
#include "ui/host_application.h"
#include "ui/proof/color_graph.h"
#include "ui/proof/gma_files.h"
#include "ui/proof/image_page.h"
#include "ui/proof/monitor_calibration.h"
#include "ui/proof/options_page.h"
#include "ui/proof/print_wizard.h"
#include "ui/proof/proof_picture.h"
#include "ui/proof/tuning_page.h"
#include "ui/proof/window_holder.h"
#include "ui/settings/black_gen_dialog.h"
#include "ui_soft_proof_window.h"

namespace pomvex {
namespace {

// The values are both the ids of the page buttons and the indexes in Form->pages, so the
// constructor must add the pages in this order.
enum TPage { kTuningPage, kImagePage, kOptionsPage };

const QString kGmaFilter = "GMA Settings (*.gma)";

const char kAdvancedWarning[] =
    "This feature is an advanced configuration option for factory settings.\r"
    "Unless you have been told to use this feature, you should not alter\r"
    "any of these settings.\r"
    "\r"
    "Do you wish to cancel this operation?";

// What the editor may load in place of the soft proof's own profile: its "Load" reads another
// profile whole, with its table and curves.
struct TOwnProfile {
  // Must be built before the editor opens. The table itself is not copied, only its path and
  // whether there was one, so putting it back can mean reading the file again.
  explicit TOwnProfile(const TColorEngine& engine)
      : Path(engine.ProfilePath),
        Loaded(engine.ProfileLoaded),
        Curves(engine.Curves),
        InkLutPath(engine.InkLutPath),
        HadTable(engine.InkLut != nullptr),
        MappingOn(engine.Transform.GmaReadFlag) {}

  // The table, the curves and the switch; the mapping data are read again from Path.
  void PutBack(TColorEngine& engine) const {
    engine.ProfilePath = Path;
    engine.ProfileLoaded = Loaded;
    engine.Curves = Curves;
    // Without a table at the start, one that the editor loaded is dropped, and the remembered path
    // goes back with it.
    if (!HadTable) {
      engine.InkLut.reset();
      engine.InkLutPath = InkLutPath;
    } else if (!engine.InkLut || engine.InkLutPath != InkLutPath) {
      // Read again only if the table is missing or came from another path; a table still loaded
      // from the same path is kept as it is.
      LoadProfileLut(engine, InkLutPath);
    }
    engine.Transform.GmaReadFlag = MappingOn;
  }

  std::string Path;
  bool Loaded;
  TLoadedCurves Curves;
  std::string InkLutPath;
  // Kept apart from InkLutPath because PutBack chooses by it between dropping the table and
  // reading it.
  bool HadTable;
  bool MappingOn;
};

// Record files start in the host program's folder, as window files do.
QString ChooseGmaFile(QWidget& owner, QFileDialog::AcceptMode mode, const std::string& folder) {
  const bool open = mode == QFileDialog::AcceptOpen;
  QFileDialog dialog(&owner, open ? "Open GMA Settings" : "Save GMA Settings", DisplayText(folder),
                     kGmaFilter);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Qt's own dialog is used instead of the platform's.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Added when the typed name has no suffix: "matte" is returned as "matte.gma".
  dialog.setDefaultSuffix("gma");
  // An empty string stands for a cancelled dialog; both callers test for it and then do nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

// One line that shows as much of its text as the panel has room for, cut at the end; the whole
// text is in the hint. The room, not the text, sets the panel's width.
class TStatusLine : public QLabel {
 public:
  // Plain text keeps a description that happens to contain markup from being shown as rich text.
  // The ignored width keeps a long text from widening the window through the label's size hint.
  explicit TStatusLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }

  void SetFullText(const QString& text) {
    Full = text;
    setToolTip(text);
    Fit();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Fit();
  }

 private:
  // The label's margins and indent are what its own size hint counts beside the text.
  void Fit() {
    // Tries the full width first and gives up one pixel of text at a time until the label's own
    // minimum fits. In a label 200 wide whose hint is 4 more than its text, a long text is cut to
    // 196 or less. The loop ends at the latest when room reaches 0, where the text is empty.
    for (int room = contentsRect().width() - 2 * margin();; --room) {
      setText(room > 0 ? fontMetrics().elidedText(Full, Qt::ElideRight, room) : QString());
      if (text().isEmpty() || minimumSizeHint().width() <= width()) return;
    }
  }

  // The uncut text; text() holds only what Fit left of it, so a wider label could not be filled
  // again from that.
  QString Full;
};

TFPREVIEWGMA::TFPREVIEWGMA(TColorEngine& engine, TUserInterface& user, TSoftProofMemory& memory,
                           QWidget* parent)
    : TFPREVIEWGMA(engine, user, memory, nullptr, parent) {}

TFPREVIEWGMA::TFPREVIEWGMA(TColorEngine& engine, TUserInterface& user, TSoftProofMemory& memory,
                           TEditorMemory& editorMemory, QWidget* parent)
    : TFPREVIEWGMA(engine, user, memory, &editorMemory, parent) {}

// Both public constructors end here. A null editorMemory makes the window create its own, and
// EditorMemory points to whichever is in use. OwnEditorMemory has to stay declared before
// EditorMemory, which is initialised from it.
TFPREVIEWGMA::TFPREVIEWGMA(TColorEngine& engine, TUserInterface& user, TSoftProofMemory& memory,
                           TEditorMemory* editorMemory, QWidget* parent)
    : QDialog(parent),
      State(engine, user, memory),
      OwnEditorMemory(editorMemory ? nullptr : std::make_unique<TEditorMemory>()),
      EditorMemory(editorMemory ? editorMemory : OwnEditorMemory.get()),
      Form(new Ui::TFPREVIEWGMA) {
  Form->setupUi(this);
  // The window always takes the size its layout asks for, which is how it grows and shrinks as the
  // pages are shown and hidden.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The pages reach the window through these callbacks, so they are set before any page is built.
  // They call the methods directly rather than through Command, and so are not refused while a
  // command runs.
  State.SelectColor = [this](TRgb color) { SelectColor(color); };
  State.PaintPatchGrids = [this] { PaintPatchGrids(); };
  State.RefreshPreview = [this] { RefreshPreview(); };
  State.RepaintPicture = [this] { RepaintPicture(); };
  State.HidePages = [this] { dhideClick(); };
  State.LetMessagesThrough = [this] { return LetThrough(); };

  Tuning = new TTuningPage(State, Form->pages);
  Image = new TImagePage(State, Form->pages);
  const TOptionsCommands commands = {
      .AddAll = [this] { Command([this] { DADDALLClick(); }); },
      .Samples = [this] { Command([this] { DPRINTClick(); }); },
      .OpenGma = [this] { Command([this] { OpenGmaClick(); }); },
      .SaveGma = [this] { Command([this] { SaveGmaClick(); }); },
      .Calibration = [this] { Command([this] { CalibrationClick(); }); },
      .BlackGeneration = [this] { Command([this] { BlackGenerationClick(); }); },
      .Advanced = [this] { Command([this] { AdvancedClick(); }); },
      .MakeDefault = [this] { Command([this] { MakeDefaultClick(); }); }};
  Options = new TOptionsPage(State, commands, Form->pages);
  Form->pages->addWidget(Tuning);
  Form->pages->addWidget(Image);
  Form->pages->addWidget(Options);
  Tuning->ShowGraph = [this] { Command([this] { DSHOWGRAPHClick(); }); };

  auto* pageButtons = new QButtonGroup(this);
  pageButtons->addButton(Form->dcolor, kTuningPage);
  pageButtons->addButton(Form->dimage, kImagePage);
  pageButtons->addButton(Form->dadvanced, kOptionsPage);
  // In an exclusive group one button keeps the check, so dnone takes it when no page is shown. Its
  // id is -2 because Qt takes -1 as a request to choose an id itself; ShowPage ignores negative
  // ids.
  pageButtons->addButton(Form->dnone, -2);
  connect(pageButtons, &QButtonGroup::idClicked, this, &TFPREVIEWGMA::ShowPage);

  // The colour's line gives way, with its text in the hint, while the pages are hidden.
  ColorLine = new TStatusLine(this);
  for (int i = 0; i < 3; ++i) {
    StatusPanels[i] = i == 2 ? ColorLine : new QLabel(this);
    Form->statusBar->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }
  StatusPanels[0]->setMinimumWidth(180);
  StatusPanels[1]->setMinimumWidth(260);
  StatusPanels[0]->setText("Rendering Intent: ");
  StatusPanels[1]->setText("Profile Name");

  Form->p->SetDraw([this](QPainter& painter, QSize size) {
    painter.fillRect(QRect({}, size), QColor(212, 212, 212));
    DrawProofPicture(painter, size, Picture);
  });
  Form->p->Moved = [this](QPoint at) { pMouseMove(at); };
  Form->p->Clicked = [this](QPoint at) { pMouseDown(at); };
  QPalette grey = Form->picturePanel->palette();
  grey.setColor(QPalette::Window, QColor(212, 212, 212));
  Form->picturePanel->setPalette(grey);
  QPalette greyText = Form->labelgmadesc->palette();
  greyText.setColor(QPalette::WindowText, QColor(128, 128, 128));
  Form->labelgmadesc->setPalette(greyText);
  QFont bold = Form->accept->font();
  bold.setBold(true);
  Form->accept->setFont(bold);

  QToolButton* quick[] = {Form->dquick0, Form->dquick1, Form->dquick2, Form->dquick3};
  for (int intent = 0; intent < 4; ++intent) {
    connect(quick[intent], &QToolButton::clicked, this,
            [this, intent] { Command([this, intent] { dquick3Click(intent); }); });
  }
  // The activated signal comes only from a choice by the user. Selecting an item in code, as
  // LoadPreset and DADDALLClick do, therefore loads nothing by itself.
  connect(Form->COMBOGMA, &QComboBox::activated, this,
          [this](int item) { Command([this, item] { COMBOGMAChange(item); }); });
  connect(Form->DGRAB, &QToolButton::clicked, this, [this] { Command([this] { DGRABClick(); }); });
  connect(Form->original, &QToolButton::clicked, this,
          [this] { Command([this] { OriginalClick(); }); });
  connect(Form->dshowwindowlist, &QToolButton::clicked, this,
          [this] { Command([this] { ShowWindowList(); }); });
  connect(Form->dprintmini, &QToolButton::clicked, this,
          [this] { Command([this] { dprintminiClick(); }); });
  // Accept and cancel bypass Command, so the window can be closed even while a command is letting
  // messages through; done() allows for that.
  connect(Form->accept, &QPushButton::clicked, this, &QDialog::accept);
  connect(Form->cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Run as a command so that an exception while the presets are read becomes a message instead of
  // leaving the constructor.
  Command([this] { FillGmaList(); });
  dhideClick();
}

// The companions were given references to this window and its state, so they go while the members
// still exist; QWidget would delete its children only after them.
TFPREVIEWGMA::~TFPREVIEWGMA() { FreeForms(); }

// Runs one command at a time. During "Add All", for example, Busy is 1 and LetThrough raises it to
// 2, so a click on "Add" handled there only beeps. An exception ends the command with a message,
// and the window stays usable.
template <class TCommand>
void TFPREVIEWGMA::Command(TCommand command) {
  if (Busy > 0) return State.User.Beep();
  ++Busy;
  try {
    command();
  } catch (const std::exception& failure) {
    State.User.ShowMessage(TMessageKind::Error, failure.what());
  }
  --Busy;
  // Frees the windows that done() could only hide because this command was still using them.
  if (Busy == 0 && Closed) FreeForms();
}

// Handles waiting events in the middle of a long operation. Busy is raised here too, so commands
// are refused even if a page calls this outside a command. False means the window was closed
// meanwhile, and the caller must stop.
bool TFPREVIEWGMA::LetThrough() {
  ++Busy;
  LetMessagesThrough();
  --Busy;
  return !Closed;
}

// May run more than once: a QPointer becomes null when its object is deleted, and deleting null
// does nothing.
void TFPREVIEWGMA::FreeForms() {
  delete Graph;
  delete List;
}

// Accept and reject both arrive here. With a command still on the stack the companions are only
// hidden, since DADDALLClick, for one, goes on using List after letting messages through; Command
// then frees them when it ends.
void TFPREVIEWGMA::done(int result) {
  Closed = true;
  for (QWidget* form : {static_cast<QWidget*>(Graph.data()), static_cast<QWidget*>(List.data())}) {
    if (form) form->hide();
  }
  if (Busy == 0) FreeForms();
  QDialog::done(result);
}

void TFPREVIEWGMA::showEvent(QShowEvent* event) {
  StatusPanels[1]->setText(DisplayText("Profile: " + FileNameOf(State.Engine.ProfilePath)));
  QDialog::showEvent(event);
  // Centred both ways on the first show only, so a window shown again stays where the user left
  // it. Until then resizeEvent does not centre it either.
  if (!Placed) {
    Placed = true;
    CentreWindow(true);
  }
}

// The way in for the companion windows; like a click, it is refused with a beep while another
// command runs.
void TFPREVIEWGMA::LoadGma(const TGamutMapping& gma, bool disableAdd) {
  Command([&] { LoadRecord(gma, disableAdd); });
}

void TFPREVIEWGMA::LoadRecord(const TGamutMapping& gma, bool disableAdd) {
  // AdvancedClick passes State.Gma() itself, so this may copy the record onto itself.
  State.Gma() = gma;
  State.BaselineGma = State.Gma();
  Form->COMBOGMA->SetCurrentRecord(TextOf(gma.Desc));
  ShowAdjustments();
  SelectColor(State.Selection.Color);
  PaintPatchGrids();
  RefreshPreview();
  Form->labelgmadesc->setText(DisplayText(TextOf(gma.Desc)));
  // Has to follow RefreshPreview, which enables "Add" again.
  if (disableAdd) Form->DGRAB->setEnabled(false);
  RepaintPicture();
}

void TFPREVIEWGMA::AddAllPresets() {
  Command([this] { DADDALLClick(); });
}

void TFPREVIEWGMA::PrintSamples() {
  Command([this] { DPRINTClick(); });
}

void TFPREVIEWGMA::BringToFront() {
  raise();
  activateWindow();
}

// Renders with the palette as it stands, so after a change of mapping RefreshPreview must come
// first. repaint() draws at once, which shows the new picture before a long command has returned.
void TFPREVIEWGMA::RepaintPicture() {
  Picture = RenderPreview(State.Engine.Preview, 0, 0);
  Form->p->repaint();
}

void TFPREVIEWGMA::SelectColor(TRgb color) {
  // The namespace must be named, because the member function hides the free function of the same
  // name.
  State.Selection = pomvex::SelectColor(State.Engine, color);
  State.Memory.SelectedHueDeg = State.Selection.HueDegrees;
  State.Memory.SelectedAnchor = State.Selection.Anchor;
  Tuning->ShowSelection();
  // The sliders may have rounded the anchor's parameters on the way.
  State.Selection.PrintedLab = PrintedLab(State.Engine, color);
  ColorLine->SetFullText(SelectionStatusText(State.Selection, State.Gma()));
  Options->RepaintGamutPlot();
}

// Passes on the anchor that SelectColor stored in State.Memory, so after a change of colour
// SelectColor has to be called first.
void TFPREVIEWGMA::PaintPatchGrids() {
  Tuning->PaintPatchGrids();
  if (Graph) Graph->SetSelectedAnchor(State.Memory.SelectedAnchor);
}

// Remaps the palette but draws nothing; RepaintPicture has to follow for the change to be seen.
// Each remap makes "Add" available again.
void TFPREVIEWGMA::RefreshPreview() {
  RemapPreviewPalette(State.Engine);
  Form->DGRAB->setEnabled(true);
  StatusPanels[0]->setText(IntentStatusText(State.Gma().Intent));
}

void TFPREVIEWGMA::ShowAdjustments() {
  Form->labelgmadesc->setText(DisplayText(TextOf(State.Gma().Desc)));
  Image->ShowAdjustments();
}

void TFPREVIEWGMA::FillGmaList() {
  TPresetList& list = *Form->COMBOGMA;
  list.clear();
  for (QToolButton* button : {Form->dquick1, Form->dquick2, Form->dquick3}) {
    button->setEnabled(false);
  }
  // Item 0 is only a prompt, so the presets begin at item 1, where DADDALLClick starts too.
  list.AddDesc("Select Print Mode...");
  QToolButton* quick[] = {Form->dquick1, Form->dquick2, Form->dquick3};
  for (const TGmaPreset& preset : ReadGmaPresets(TIniFile::Load(State.Engine.ProfilePath))) {
    list.AddDesc(preset.Desc);
    // A quick button works only if the profile has a preset of its intent: intent 2 enables
    // quick[1], which is dquick2. Other intents appear in the list alone, and dquick0 is left as
    // it is.
    if (preset.Intent >= 1 && preset.Intent <= 3) quick[preset.Intent - 1]->setEnabled(true);
  }
  list.setCurrentIndex(0);
}

// Reads the section straight into the engine's current record. The description is selected in the
// list last, which also brings the list into line after a quick button.
void TFPREVIEWGMA::LoadPreset(const TIniFile& profile, int number, const std::string& desc) {
  ReadGmaSection(State.Gma(), profile, GmaSectionName(number));
  State.BaselineGma = State.Gma();
  ShowAdjustments();
  RefreshPreview();
  RepaintPicture();
  SelectColor(State.Selection.Color);
  PaintPatchGrids();
  Form->COMBOGMA->SetCurrentRecord(desc);
}

void TFPREVIEWGMA::COMBOGMAChange(int item) {
  const TIniFile profile = TIniFile::Load(State.Engine.ProfilePath);
  const std::vector<TGmaPreset> presets = ReadGmaPresets(profile);
  // Matched by description, not by position. The prompt or an unknown text finds no preset, and
  // the current mapping stays.
  if (const TGmaPreset* preset = PresetByDesc(presets, Form->COMBOGMA->DescOf(item))) {
    LoadPreset(profile, preset->Number, preset->Desc);
  }
}

// The first preset of the intent gives the name, which is then chosen as from the list. A section
// with an intent but no description is skipped, as the list leaves it out.
void TFPREVIEWGMA::dquick3Click(int intent) {
  const TIniFile profile = TIniFile::Load(State.Engine.ProfilePath);
  const std::vector<TGmaPreset> presets = ReadGmaPresets(profile);
  if (const TGmaPreset* preset = QuickPreset(presets, intent)) {
    LoadPreset(profile, preset->Number, preset->Desc);
  }
}

// Uses the same test as pMouseDown, so the hand appears just where a click would pick a colour. It
// stays out of Command, which would beep at every move during a long command.
void TFPREVIEWGMA::pMouseMove(QPoint at) {
  const bool onPicture = PickPreviewColor(State.Engine.Preview, Form->p->size(), at).has_value();
  Form->p->setCursor(onPicture ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFPREVIEWGMA::pMouseDown(QPoint at) {
  const auto color = PickPreviewColor(State.Engine.Preview, Form->p->size(), at);
  // A click beside the picture is dropped before Command, so it does not beep even when the window
  // is busy.
  if (!color) return;
  Command([&] {
    SelectColor(*color);
    PaintPatchGrids();
  });
}

void TFPREVIEWGMA::ShowPage(int page) {
  if (page < 0) return;
  Form->pages->setCurrentIndex(page);
  Form->pages->show();
  State.OptionsShown = page == kOptionsPage;
  Options->RepaintGamutPlot();
  adjustSize();
}

void TFPREVIEWGMA::dhideClick() {
  Form->pages->hide();
  Form->dnone->setChecked(true);
  State.OptionsShown = false;
  adjustSize();
}

// The layout gives the window its width as the pages come and go, at once or a little later. The
// window is moved once the resize has been carried out, which a move from within would undo.
void TFPREVIEWGMA::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!Placed || event->oldSize().width() == width()) return;
  // Called by name, which is why CentreWindow is Q_INVOKABLE; renaming it without changing this
  // string would fail only at run time.
  QMetaObject::invokeMethod(this, "CentreWindow", Qt::QueuedConnection, Q_ARG(bool, false));
}

void TFPREVIEWGMA::CentreWindow(bool vertically) {
  // A queued call may arrive after the window has been hidden.
  if (!isVisible()) return;
  const QRect screen =
      (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
  const QRect frame = frameGeometry();
  const int top = vertically ? screen.top() + (screen.height() - frame.height()) / 2 : frame.top();
  // The frame is measured with its title bar, and move() places the frame as well. On a screen
  // 1920 wide starting at 0, a frame of 800 goes to 560, and to 410 once the pages widen it to
  // 1100.
  move(screen.left() + (screen.width() - frame.width()) / 2, top);
}

// Creates the list at its first use, or again after it has been deleted, and otherwise shows the
// existing one with its sample windows.
TFWINDOWHOLDER& TFPREVIEWGMA::ShowWindowList() {
  if (!List) List = new TFWINDOWHOLDER(State.Engine, State.User, *this, this);
  List->show();
  return *List;
}

void TFPREVIEWGMA::DGRABClick() {
  TFWINDOWHOLDER& list = ShowWindowList();
  const QImage picture = RenderPreview(State.Engine.Preview, 0, 0);
  TGamutMapping& gma = State.Gma();
  // gma is the engine's record, not a copy, so the numbered name also becomes the current
  // mapping's description.
  Assign(gma.Desc, NumberedWindowName(TextOf(gma.Desc), list.WindowCount()));
  list.AddSampleWindow(picture, gma, TextOf(gma.Desc), TFWINDOWHOLDER::TView::Small, true);
  // Stays off until RefreshPreview runs again, so the same mapping is not added twice in a row.
  Form->DGRAB->setEnabled(false);
}

void TFPREVIEWGMA::OriginalClick() {
  TFWINDOWHOLDER& list = ShowWindowList();
  // The preview has one palette, so it is switched to the original colours just for this rendering
  // and remapped straight after. Without the remap, later renderings would show unmapped colours.
  ShowOriginalPalette(State.Engine.Preview, State.Engine.Spaces);
  const QImage picture = RenderPreview(State.Engine.Preview, 0, 0);
  RemapPreviewPalette(State.Engine);
  TGamutMapping original = State.Gma();
  // Set on a copy, so the current mapping keeps its own method.
  original.Method = -1;
  list.AddSampleWindow(picture, original, "Original", TFWINDOWHOLDER::TView::Large, false);
  Form->DGRAB->setEnabled(false);
}

void TFPREVIEWGMA::DADDALLClick() {
  if (List && List->WindowCount() > 0 &&
      State.User.AskYesNo(TMessageKind::Confirmation, "Clear current Windows first?")) {
    List->FreeGmaWindows();
  }
  ShowWindowList().UpdateStatus();
  const int items = Form->COMBOGMA->count();
  // Each preset is loaded, then added as a sample window: a prompt and three presets give k = 1 to
  // 3. The present count is checked as well as the starting one, so k stays a valid item if the
  // list becomes shorter while messages are let through.
  for (int k = 1; k < items && k < Form->COMBOGMA->count(); ++k) {
    Form->COMBOGMA->setCurrentIndex(k);
    COMBOGMAChange(k);
    // Stops as soon as the window has been closed. Until then List stays valid, because done()
    // deletes nothing while Busy is above 0.
    if (!LetThrough()) return;
    DGRABClick();
    List->toolcascadeClick();
    if (!LetThrough()) return;
  }
}

void TFPREVIEWGMA::DPRINTClick() {
  // The name is chosen once, before printing, so that the wizard and the file saved afterwards use
  // the same one.
  const std::string file = NextWindowFileName(State.Engine.HostDir);
  Tfprintwiz wizard(State.Engine, State.User, this);
  wizard.SetWindowFile(file);
  std::vector<TGamutMapping> samples = List ? List->VisibleRecords() : std::vector<TGamutMapping>();
  // With no visible sample there is nothing to print, so every preset is added first; that can be
  // cut short by closing the window, hence the check of Closed.
  if (samples.empty()) {
    DADDALLClick();
    if (Closed) return;
    samples = List->VisibleRecords();
  }
  // Samples beyond the wizard's limit are left out from the end.
  if (samples.size() > Tfprintwiz::kMostSamples) samples.resize(Tfprintwiz::kMostSamples);
  wizard.SetSamples(std::move(samples));
  wizard.CalculateLayout();
  if (wizard.exec() == QDialog::Accepted && List) List->SaveGmaWindows(file);
}

void TFPREVIEWGMA::SaveGmaClick() {
  const QString path = ChooseGmaFile(*this, QFileDialog::AcceptSave, State.Engine.HostDir);
  if (path.isEmpty()) return;
  SaveGmaFile(path.toStdString(), State.Gma(), State.Engine.ProfilePath);
}

void TFPREVIEWGMA::OpenGmaClick() {
  const QString path = ChooseGmaFile(*this, QFileDialog::AcceptOpen, State.Engine.HostDir);
  if (path.isEmpty()) return;
  // The file is read into a copy, so one without any mapping data leaves the current record
  // untouched.
  TGamutMapping gma = State.Gma();
  const TOpenedGmaFile opened = OpenGmaFile(path.toStdString(), State.Engine.ProfilePath, gma);
  if (opened.State == TGmaFileState::Empty) {
    return State.User.ShowMessage(TMessageKind::Warning, "This file does not contain any GMA Data");
  }
  // A file made for another profile gets a message, but its record is loaded all the same.
  if (opened.State == TGmaFileState::OtherProfile) {
    State.User.ShowMessage(TMessageKind::Error,
                           OtherProfileMessage(opened.MadeFor, State.Engine.ProfilePath));
  }
  LoadRecord(gma, false);
}

void TFPREVIEWGMA::MakeDefaultClick() {
  if (!State.User.AskYesNo(
          TMessageKind::Confirmation,
          "Do you want to replace the profile\rdefault GMA with the current one?")) {
    return;
  }
  WriteProfileGma(State.Engine, State.Engine.ProfilePath, State.Gma());
}

void TFPREVIEWGMA::CalibrationClick() {
  TFCRTSET calibration(
      State.Engine, State.User, [this] { RepaintPicture(); }, this);
  calibration.exec();
}

// The record is the engine's; the settings take it back only if the soft proof is accepted.
void TFPREVIEWGMA::BlackGenerationClick() {
  Tfblackgen dialog(State.Engine.CurrentBlackGen, State.Engine.Curves);
  // The window flags are passed again because setParent() with a parent alone would clear them and
  // embed the dialog in this window.
  dialog.setParent(this, dialog.windowFlags());
  dialog.exec();
}

// The editor edits the engine's record and may load other profiles; once it has closed, the
// window has its own profile again and shows the profile's default record, which Accept stores.
void TFPREVIEWGMA::AdvancedClick() {
  // The question asks whether to cancel, so Yes leaves and No goes on.
  if (State.User.AskYesNo(TMessageKind::Warning, kAdvancedWarning)) return;
  TColorEngine& engine = State.Engine;
  const TOwnProfile own(engine);
  {
    Tfmakegma editor(engine, State.User, *EditorMemory, this);
    editor.SetProfilePath(engine.ProfilePath);
    // The palette keeps the original colours from here until LoadRecord remaps it below.
    ShowOriginalPalette(engine.Preview, engine.Spaces);
    editor.SetImage(RenderPreview(engine.Preview, 0, 0));
    editor.exec();
  }
  own.PutBack(engine);
  std::string fault;
  // A failure is held back until the window has been brought up to date, and shown last; thrown
  // from here, it would skip the steps below.
  try {
    LoadProfileMappingData(engine, own.Path);
  } catch (const TProfileError& error) {
    fault = error.what();
  }
  // LoadRecord works out the current colour before it remaps the picture: the adjusted source
  // gamut must be the record's already, not the one of the editor's last edit.
  BuildAdjustedSourceGamut(engine.Transform);
  FillGmaList();
  LoadRecord(State.Gma(), false);
  StatusPanels[1]->setText(DisplayText("Profile: " + FileNameOf(engine.ProfilePath)));
  if (!fault.empty()) State.User.ShowMessage(TMessageKind::Error, fault);
}

void TFPREVIEWGMA::DSHOWGRAPHClick() {
  if (!Graph) Graph = new TFCOLORGRAPH(State.Engine.Spaces, State.Gma(), this);
  // Set at every opening, since PaintPatchGrids passes the anchor on only while a graph exists.
  Graph->SetSelectedAnchor(State.Memory.SelectedAnchor);
  Graph->show();
  Graph->raise();
}

// The thumbnail prints 50 mm wide, and goes to the clipboard whether it printed or not.
void TFPREVIEWGMA::dprintminiClick() {
  if (!State.User.AskYesNo(TMessageKind::Confirmation, "Print Preview Thumbnail?")) return;
  const QImage bitmap = RenderPreviewLab(State.Engine, State.Gma());
  // The resolution follows from the width in pixels: 600 pixels over 50 mm need about 305 dpi (600
  // × 25.4 / 50). The same value for both directions keeps the proportions.
  const int dpi = ThumbnailDpi(bitmap.width());
  PrintLabBitmap(State.Engine, bitmap, {dpi, dpi});
  QGuiApplication::clipboard()->setImage(bitmap);
}

}  // namespace pomvex
