/*
 * Carries out the commands of a dialog that edits one working gamut mapping record in place.
 * Reading a section, resetting, recalling or building a preset changes that record, and
 * ShowSettings then copies it into the controls. Repaints of the slice and the preview reach the
 * panels through functions kept in Parts, which AttachPanels must have set before the first
 * repaint. State.Loading holds those two back while the controls are filled, and State.StopRedraw
 * ends a running preview redraw. Some commands let messages through, so the editor may be closed
 * or deleted before they return, and they check for that before they touch it again.
 */
#include "ui/editor/gma_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

#include "base/counted_string.h"
#include "base/ini_file.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "base/text.h"
#include "color/gamut_transform.h"
#include "platform/desktop.h"
#include "ui/editor/boundary_tools.h"
#include "ui/editor/gma_editor_parts.h"
#include "ui/editor/gma_presets.h"
#include "ui/editor/parameter_plot.h"
#include "ui/editor/parameter_tools.h"
#include "ui/host_application.h"
#include "ui/widgets/wait_cursor.h"
#include "ui_gma_editor.h"

namespace pomvex {
namespace {

constexpr size_t kDescLength = 40;
constexpr const char* kPlainTextType = "text/plain";

// Milliseconds of a steady clock, so that a change of the system's time cannot stretch or cut
// short the smoothing's time limit. Only differences between two readings mean anything.
int64_t TickCount() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A bar's position for a field of 0..1; whatever is no number shows at 0.
int BarPosition(double field) {
  // Infinities count as no number too. Finite fields are scaled and then limited: 0.857 shows at
  // 86, 1.3 at 100 and -0.2 at 0.
  if (!std::isfinite(field)) return 0;
  return Round(Limit(100 * field, 0, 100));
}

// A record keeps text as UTF-8, as everywhere in the driver: the first `count` characters of what
// the box shows, less whole characters at the end where they would not fit in `capacity` bytes.
std::string RecordText(const QString& text, size_t count, size_t capacity) {
  std::string bytes;
  size_t characters = 0;
  // Walks whole code points, so that neither a surrogate pair nor a UTF-8 sequence is ever split.
  // The first character that does not fit ends the loop, which keeps the result a prefix: with a
  // capacity of 5, three characters of 2 bytes each give the first two, 4 bytes.
  for (const char32_t c : text.toUcs4()) {
    if (characters == count) break;
    const std::string character = QString::fromUcs4(&c, 1).toStdString();
    if (bytes.size() + character.size() > capacity) break;
    bytes += character;
    ++characters;
  }
  return bytes;
}

// The shortest text that reads back as the same single, with the locale's separator.
std::string SingleText(float value) {
  std::array<char, 32> buffer{};
  // Works on the single itself: 0.1f gives "0.1", where its value widened to a double would give a
  // long row of digits. to_chars ignores the locale and writes a point, which is replaced below.
  // The 32 characters are ample for the shortest form of a single.
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  QString text = QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
  return text.replace('.', QLocale().decimalPoint()).toStdString();
}

// Space, Enter and Select, with no modifier but the keypad's.
bool PressesAButton(const QKeyEvent& key) {
  // Enter on the keypad carries KeypadModifier, so that one must be let through; Ctrl, Shift or
  // Alt with a key makes it no press.
  if (key.modifiers() & ~Qt::KeypadModifier) return false;
  switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The order matters: setupUi creates the widgets and the layout that the Build methods use, and
// AttachPanels sets the functions that the first repaints call. The record is shown after the
// controls are wired and the panels exist.
Tfmakegma::Tfmakegma(TColorEngine& color, TUserInterface& user, TEditorMemory& memory,
                     QWidget* parent)
    : QDialog(parent), Parts(std::make_unique<TParts>(color, user, memory)) {
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  Ui::Tfmakegma& form = Parts->Form;
  form.setupUi(this);
  form.COMBOSECTION->setCurrentIndex(0);
  form.COMBOINTENT->setCurrentIndex(-1);
  form.COMBOMETHOD->setCurrentIndex(-1);
  BuildMenu();
  BuildParameterControls();
  BuildRecordControls();
  BuildBoundaryControls();
  AttachPanels();
  // Enter in a text box must press no button: "Load", say, would throw the edits away.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // Seen before the control with the focus sees it, as the form's key preview.
  connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this,
          [this] { Parts->State.StopRedraw = true; });
  // The controls show the record from the start, so that writing it keeps its name and intent.
  ShowSettings();
  // Named with the class because a virtual call from a constructor does not reach a derived class
  // in any case.
  Tfmakegma::RepaintParameterPlot();
  Tfmakegma::RepaintSlicePlot();
  // The size must be final before the centre is taken from rect() below.
  adjustSize();
  if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

// The panels go first, while the form that they call is whole.
Tfmakegma::~Tfmakegma() {
  // Parts still holds the form and the state that the panels were given, and it goes only after
  // this body. Deleting a panel takes it out of its parent, so the dialog does not delete it
  // again, and a QPointer whose panel has already gone is null, which delete accepts.
  for (const QPointer<QWidget>& panel : Parts->Panels) delete panel;
}

// Neither loads the boundary nor reads a section; ChooseProfile does the former and ReadSection
// the latter. The state keeps the path's own bytes, while the label gets a text made for display.
void Tfmakegma::SetProfilePath(const std::string& path) {
  Parts->Form.LABEL_PROFILE->setText(DisplayText(path));
  Parts->State.ProfilePath = path;
}

void Tfmakegma::SetImage(const QImage& image) { Parts->SetImage(image); }

void Tfmakegma::RepaintSlicePlot() {
  if (!Parts->State.Loading) Parts->RepaintSlice();
}

void Tfmakegma::RepaintParameterPlot() { Parts->P1->Repaint(); }

void Tfmakegma::RedrawPreview() {
  if (!Parts->State.Loading) Parts->RedrawPreview();
}

// setValue emits valueChanged before it returns, so the flag is up exactly while the bar's handler
// runs. The handler still takes over the slice hue and the label, then leaves before its repaints.
void Tfmakegma::ShowSliceHue(int degrees) {
  Parts->MovingHueBar = true;
  Parts->Form.HueBar->setValue(degrees);
  Parts->MovingHueBar = false;
}

void Tfmakegma::SelectColor(TRgb color) {
  const TPolar polar = JabToPolar(RgbToJab(Parts->Color.Spaces, color));
  // Brings the rounded angle into 0..359, negative angles included: -30.4 gives -30 and then 330,
  // while 359.7 rounds to 360 and gives 0.
  ShowSliceHue((Round(Degrees(polar.Hue)) + 360) % 360);
  RepaintSlicePlot();
  RepaintParameterPlot();
  // After the repaint, so that the mark goes onto the slice of the colour's own hue.
  Parts->MarkSelectedColor(color);
  Parts->InspectColor(color);
}

// Events

bool Tfmakegma::eventFilter(QObject* watched, QEvent* event) {
  // Serves the widgets on which BuildRecordControls installs this filter. Returning true keeps the
  // event from the widget; whatever is not used here goes on to QDialog and then to the widget.
  Ui::Tfmakegma& form = Parts->Form;
  // The label is clicked with the left button, released over the label.
  if (watched == form.LABEL_PROFILE && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton &&
        form.LABEL_PROFILE->rect().contains(mouse->position().toPoint())) {
      ChooseProfile();
      return true;
    }
  }
  const bool slot = watched == form.Slot1Button || watched == form.Slot2Button;
  // Space or Enter on a slot that has the focus is a press of the left button.
  if (slot && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!PressesAButton(*key)) return QDialog::eventFilter(watched, event);
    // A held key acts once: its repeats are swallowed without using the slot again.
    if (!key->isAutoRepeat()) UseSlot(watched == form.Slot1Button ? 0 : 1, false);
    return true;
  }
  // Every press counts, the second of a double click too.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) {
    return QDialog::eventFilter(watched, event);
  }
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  if (slot) {
    // The right button stores the working record in the slot, any other button takes the slot's
    // record.
    UseSlot(watched == form.Slot1Button ? 0 : 1, button == Qt::RightButton);
    return true;
  }
  // The order must match the one in BuildRecordControls, since the position is the index into
  // GmaPresets().
  const QObject* presets[] = {form.AcuratePresetButton, form.SaturationPresetButton,
                              form.PhotoPresetButton, form.DefaultPresetButton};
  for (int i = 0; i < 4; ++i) {
    // A left press is not taken here, so the button gets it and its click builds the preset; the
    // right and middle buttons read the preset's section from the profile instead.
    if (watched == presets[i] && (button == Qt::RightButton || button == Qt::MiddleButton)) {
      ReadPresetSection(i);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Tfmakegma::keyPressEvent(QKeyEvent* event) {
  // Esc ends a preview redraw and leaves the editor open.
  if (event->key() == Qt::Key_Escape) {
    // Returns without QDialog's own handler, which would reject the dialog on Esc.
    Parts->State.StopRedraw = true;
    return;
  }
  QDialog::keyPressEvent(event);
}

// The record

void Tfmakegma::ShowSettings() {
  Ui::Tfmakegma& form = Parts->Form;
  const TGamutMapping& gma = Parts->Gma();
  // A bar that moves emits valueChanged at once, and four of the five handlers repaint the slice.
  // With the flag up, filling the controls causes none of these repaints; callers repaint
  // afterwards where they need to.
  Parts->State.Loading = true;
  // An intent that the list does not have shows as an empty box, index -1; the method below is
  // treated likewise.
  form.COMBOINTENT->setCurrentIndex(
      gma.Intent >= 0 && gma.Intent < form.COMBOINTENT->count() ? gma.Intent : -1);
  form.EDITDESC->setText(DisplayText(TextOf(gma.Desc)));
  form.COMBOMETHOD->setCurrentIndex(
      gma.Method >= 0 && gma.Method < form.COMBOMETHOD->count() ? gma.Method : -1);
  form.ClippingBar->setValue(BarPosition(gma.Gma[kClipping]));
  form.ContrastBar->setValue(BarPosition(gma.Gma[kContrast]));
  form.SaturationBar->setValue(BarPosition(gma.Gma[kSaturation]));
  form.BrightnessBar->setValue(BarPosition(gma.Gma[kBrightness]));
  form.GammaBar->setValue(BarPosition(gma.Gma[kGamma]));
  Parts->State.Loading = false;
}

// The preview comes last because its redraw lets messages through: both plots are up to date by
// then, and nothing here touches the editor afterwards.
void Tfmakegma::RepaintAll() {
  RepaintParameterPlot();
  RepaintSlicePlot();
  RedrawPreview();
}

// `param` must be 0..6, as it indexes the radio buttons and is later cast to THueParam. setChecked
// emits no clicked signal, so the radio button's handler does not call back into this method.
void Tfmakegma::ChooseParameter(int param) {
  Parts->State.CurrentParameter = param;
  QRadioButton* radios[] = {Parts->Form.HueShiftRadio,  Parts->Form.SpreadRadio,
                            Parts->Form.TargetRadio,    Parts->Form.LSkewRadio,
                            Parts->Form.LRangeRadio,    Parts->Form.CRangeRadio,
                            Parts->Form.PolarBlendRadio};
  radios[param]->setChecked(true);
  RepaintParameterPlot();
}

void Tfmakegma::ReadSection() {
  try {
    // When loading throws, the flag below stays as it was, and neither the controls nor the plots
    // are refreshed.
    const TIniFile profile = TIniFile::LoadOrEmpty(Parts->ProfileFile());
    // Before the values, whose conversion may fail.
    Parts->Color.Transform.GmaReadFlag = true;
    ReadGmaSection(Parts->Gma(), profile, Parts->Section());
  } catch (const std::exception& error) {
    Parts->User.ShowMessage(TMessageKind::Error, error.what());
    return;
  }
  ShowSettings();
  RepaintAll();
}

// The method and the bars write to the record as the user moves them, but the description and the
// intent are taken from their boxes only here, after the user has agreed. A failed save reports
// its error and leaves both in the working record. The beep means that the file was saved.
void Tfmakegma::WriteSection() {
  if (!Parts->User.AskYesNo(TMessageKind::Confirmation, "Write GMA to Profile?")) return;
  TGamutMapping& gma = Parts->Gma();
  // Two limits hold at once: 40 characters, and the bytes that the record's field has room for.
  Assign(gma.Desc, RecordText(Parts->Form.EDITDESC->text(), kDescLength, sizeof gma.Desc.Chars));
  gma.Intent = Parts->Form.COMBOINTENT->currentIndex();
  const std::string& path = Parts->ProfileFile();
  try {
    TIniFile profile = ProfileToRewrite(path);
    WriteGmaSection(gma, profile, Parts->Section());
    profile.Save(path);
  } catch (const std::exception& error) {
    Parts->User.ShowMessage(TMessageKind::Error, error.what());
    return;
  }
  Parts->User.Beep();
}

void Tfmakegma::CopyToClipboard() {
  // toLatin1 gives 0 for a separator outside Latin-1, such as the Arabic one, and the text then
  // gets a point.
  const char point = QLocale().decimalPoint().at(0).toLatin1();
  QGuiApplication::clipboard()->setText(
      DisplayText(GmaClipboardText(Parts->Gma(), point ? point : '.')));
}

void Tfmakegma::Defaults() {
  InitGmaSettings(Parts->Gma());
  ShowSettings();
  RepaintAll();
}

// Keeps a copy of the whole record in the memory handed to the constructor, which does not belong
// to the dialog, so a later editor given the same memory can recall it.
void Tfmakegma::Store() {
  Parts->Memory.SavedGma = Parts->Gma();
  Parts->User.Beep();
}

void Tfmakegma::Recall() {
  Parts->Gma() = Parts->Memory.SavedGma;
  ShowSettings();
  Parts->User.Beep();
}

// Storing and taking share one path: after a store, the copy back changes nothing. The beep comes
// before RepaintAll, whose preview redraw may take a while or see the editor closed.
void Tfmakegma::UseSlot(int slot, bool storeFirst) {
  TGamutMapping& stored = Parts->Memory.GmaSlots[slot];
  if (storeFirst) stored = Parts->Gma();
  Parts->Gma() = stored;
  ShowSettings();
  Parts->User.Beep();
  RepaintAll();
}

// Builds the preset in the working record, shows it, and then offers to write it. `defaultsSet`
// lets the builder show an intermediate state and tells it whether the editor is still open. If
// the user answers No in WriteSection, the preset stays in the working record and the profile is
// left alone.
void Tfmakegma::BuildPreset(int index) {
  const TEditorPreset& preset = GmaPresets()[index];
  Ui::Tfmakegma& form = Parts->Form;
  const QPointer<Tfmakegma> alive(this);
  const auto defaultsSet = [this, &alive] {
    ShowSettings();
    RepaintAll();
    // The preview redraw lets messages through, and the editor may have been closed meanwhile.
    return alive && isVisible();
  };
  // On false, leaves without touching the form, since the editor and with it `form` may be gone.
  if (!BuildPresetRecord(Parts->Gma(), preset, Parts->Color.Transform, AskText(), defaultsSet)) {
    return;
  }
  // WriteSection takes the description and the intent from these boxes, so they must be filled
  // before it runs.
  form.EDITDESC->setText(QString::fromStdString(preset.Desc));
  form.COMBOINTENT->setCurrentIndex(preset.Intent);
  form.COMBOSECTION->setCurrentText(QString::fromStdString(GmaSectionName(preset.Section)));
  // This changes only what the box shows: the handler that writes the method listens to the user's
  // choice, not to setCurrentIndex.
  if (preset.Method) form.COMBOMETHOD->setCurrentIndex(*preset.Method);
  // The record has the bars' values already.
  if (preset.GammaBar) form.GammaBar->setValue(*preset.GammaBar);
  if (preset.ContrastBar) form.ContrastBar->setValue(*preset.ContrastBar);
  if (preset.SaturationBar) form.SaturationBar->setValue(*preset.SaturationBar);
  Parts->User.Beep();
  RepaintParameterPlot();
  WriteSection();
}

void Tfmakegma::ReadPresetSection(int index) {
  Parts->Form.COMBOSECTION->setCurrentText(
      QString::fromStdString(GmaSectionName(GmaPresets()[index].Section)));
  ReadSection();
}

void Tfmakegma::ChooseProfile() {
  QFileDialog dialog(this, QString(), Parts->Form.LABEL_PROFILE->text(),
                     "*.ICC (*.ICC *.icc);;*.INI (*.INI *.ini)");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // encodeName gives the name in the file system's own encoding, the form in which the path is
  // opened.
  SetProfilePath(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
  Parts->Form.MakeGamutButton->setEnabled(true);
  try {
    // Only the boundary is loaded; the working record stays until a section is read. If loading
    // fails, the new path remains chosen and the slice is repainted all the same.
    LoadProfileBoundary(Parts->Color, Parts->ProfileFile());
  } catch (const std::exception& error) {
    Parts->User.ShowMessage(TMessageKind::Error, error.what());
  }
  RepaintSlicePlot();
}

// Parameter tools

TAskText Tfmakegma::AskText() {
  // The returned function captures the editor, so it must not be kept beyond the editor's life.
  return [this](const std::string& title, const std::string& prompt, const std::string& proposal) {
    return Parts->User.AskText(title, prompt, proposal);
  };
}

// This and the tools after it only change the record. Their buttons are wired in
// BuildParameterControls so that the parameter plot is repainted afterwards, which a call from
// elsewhere has to do itself.
void Tfmakegma::ShiftHuesToPeaks() {
  ShiftHuesToChromaPeaks(Parts->Gma(), Parts->Color.Transform.PrinterGamut);
}

void Tfmakegma::TargetsAtCusp() {
  SetTargetsAtCusp(Parts->Gma(), Parts->Color.Transform.PrinterGamut);
}

void Tfmakegma::SpreadsFromCusp() {
  AskSpreadsFromCusp(Parts->Gma(), Parts->Color.Transform, AskText());
}

void Tfmakegma::FocalRangesFromCusp() {
  AskFocalRangesFromCusp(Parts->Gma(), Parts->Color.Transform, AskText());
}

void Tfmakegma::HueShiftsFromModel() {
  const std::string proposal = "1.0";
  const auto amount = AnsweredNumber(
      Parts->User.AskText("Set HueShift", "Enter the amount of Hue Shift 0-1.0", proposal),
      proposal);
  // Without a number the hue shifts stay as they are.
  if (amount)
    SetHueShiftsFromModel(Parts->Gma(), Parts->Color.Spaces, Parts->PrinterModel, *amount);
}

void Tfmakegma::ClearCurrentParameter() {
  ClearParameter(Parts->Gma(), static_cast<THueParam>(Parts->State.CurrentParameter));
}

// Boundary tools and small commands

void Tfmakegma::SaveGbd() {
  try {
    SaveGbdInProfile(Parts->Color, Parts->ProfileFile());
  } catch (const std::exception& error) {
    Parts->User.ShowMessage(TMessageKind::Error, error.what());
  }
}

// Returns true for a run that ended normally, even if it changed nothing; only the beep depends on
// a change. After a run that was abandoned, no member may be used, as the editor may have been
// deleted.
bool Tfmakegma::Smooth(TSmoothing kind) {
  // Messages go through after every pass: a closed editor ends the smoothing at once.
  const QPointer<Tfmakegma> alive(this);
  TUserInterface& user = Parts->User;
  const TSmoothingClock clock{TickCount, [&alive] {
                                LetMessagesThrough();
                                return alive && alive->isVisible();
                              }};
  const TSmoothingRun run =
      SmoothPrinterGamut(Parts->Color.Transform, kind, Parts->State.MinAngleTolerance, clock);
  if (run.Abandoned) return false;
  if (run.TimedOut) {
    user.ShowMessage(TMessageKind::Error, SmoothingTimeoutText(kind));
    return false;
  }
  RepaintSlicePlot();
  LetMessagesThrough();
  // Letting messages through may close and delete the editor, so the pointer is tested again
  // before the caller goes on with it.
  if (!alive) return false;
  if (run.Changed) user.Beep();
  return true;
}

void Tfmakegma::SmoothHueRings() { Smooth(TSmoothing::HueRings); }

void Tfmakegma::SmoothElevationColumns() { Smooth(TSmoothing::ElevationColumns); }

void Tfmakegma::SmoothInk() {
  // The second smoothing runs only if the first ended normally. False may mean that the editor is
  // gone, and then no further member call is allowed.
  if (Smooth(TSmoothing::ElevationColumns)) Smooth(TSmoothing::HueRings);
}

void Tfmakegma::AskMinAngle() {
  const std::string proposal = std::to_string(Parts->State.MinAngleTolerance);
  // Cancel counts as the proposal, which sets the present value again. An empty answer changes
  // nothing.
  const std::string answer =
      Parts->User.AskText("", "Enter Minimum Angle Tolerance ", proposal).value_or(proposal);
  if (answer.empty()) return;
  const auto tolerance = ParseInteger(answer);
  if (!tolerance) {
    Parts->User.ShowMessage(TMessageKind::Error, NotAnIntegerText(answer));
    return;
  }
  Parts->State.MinAngleTolerance = *tolerance;
}

void Tfmakegma::RecalcPolar() {
  RecalcPrinterPolar(Parts->Color.Transform);
  RepaintSlicePlot();
}

void Tfmakegma::RebuildMonitor() {
  {
    // The inner block ends the wait cursor before the slice is repainted.
    const TWaitCursor wait;
    RebuildMonitorGamut(Parts->Color);
  }
  RepaintSlicePlot();
}

void Tfmakegma::SetView() { UpdateViewingConditions(Parts->Color.Spaces); }

void Tfmakegma::TestBlack() { UseProfileWhiteForLab(Parts->Color); }

void Tfmakegma::AskMonitorBlack() {
  // The proposal is the present value in its shortest exact form. Cancel yields it as the answer,
  // so the command then still runs with the present value; only an empty answer or one that is no
  // number stops it.
  const std::string proposal = SingleText(Parts->Color.Transform.MonitorBlackJ);
  const std::string answer =
      Parts->User.AskText("BLACKPOINT CRT", "ENTER BLACKPOINT RGB", proposal).value_or(proposal);
  if (answer.empty()) return;
  const auto blackJ = ParseNumber(answer);
  if (!blackJ) {
    Parts->User.ShowMessage(TMessageKind::Error,
                            "'" + answer + "' is not a valid floating point value");
    return;
  }
  SetMonitorBlackJ(Parts->Color, static_cast<float>(*blackJ));
}

// In the program that the desktop has for plain text, started without a shell.
void Tfmakegma::EditProfile() {
  std::error_code failed;
  // The overload with an error code does not throw. Its result is tested together with the empty
  // path, before `path` is used.
  const std::filesystem::path path = std::filesystem::absolute(Parts->ProfileFile(), failed);
  if (Parts->ProfileFile().empty() || failed) {
    Parts->User.ShowMessage(TMessageKind::Error, "No profile is open, so there is none to edit.");
    return;
  }
  const std::vector<std::string> command = RegisteredCommand(kPlainTextType, path.string());
  // An empty command must be caught here, because the message below reads command[0].
  if (command.empty()) {
    Parts->User.ShowMessage(TMessageKind::Error,
                            "The desktop has no program registered for text files, so the "
                            "profile cannot be opened as text here.");
    return;
  }
  if (!StartDetached(command)) {
    Parts->User.ShowMessage(TMessageKind::Error,
                            "The text editor " + command[0] + " could not be started.");
  }
}

void Tfmakegma::DoNothing() {}

}  // namespace pomvex
