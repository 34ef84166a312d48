// Window files written and read through the list's Save and Open.
#include <QFileDialog>
#include <QLabel>
#include <cstring>

#include "base/paths.h"
#include "proof/sample_windows.h"
#include "ui/proof/window_files.h"

namespace pomvex {
namespace {

using test::Click;
using testing::ElementsAre;

// Doubles as trigger and lookup for the scripted step: null until a file dialog is on screen. One
// that exists but is hidden is passed over.
QFileDialog* ShownFileDialog() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    if (dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

std::vector<std::string> Headings(const std::string& text) {
  std::vector<std::string> headings;
  for (size_t start = 0; start < text.size();) {
    // A last line without a line break makes find return npos, which min turns into the end of the
    // text; start then lands two past it and the loop stops.
    const size_t end = std::min(text.find("\r\n", start), text.size());
    if (text[start] == '[') headings.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return headings;
}

class WindowFiles : public test::TSampleWindowTest {
 protected:
  // Picks `path` in the list's file dialog once it shows.
  void Choose(const std::string& path, const QString& title) {
    // Captures copies, because the step runs after Choose has returned, when the strings it was
    // passed by reference may be gone.
    Operator.When(ShownFileDialog, [=, this] {
      QFileDialog& dialog = *ShownFileDialog();
      EXPECT_EQ(dialog.windowTitle(), title);
      EXPECT_EQ(dialog.defaultSuffix(), "gmw");
      EXPECT_EQ(dialog.nameFilters(), QStringList("Gamut Mapping Windows (*.gmw)"));
      EXPECT_EQ(dialog.directory().absolutePath().toStdString() + "/", Color.HostDir);
      dialog.selectFile(QString::fromStdString(path));
      // Later, so that a question that accepting asks can be answered by the next step.
      QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
    });
  }

  // With the texts of the messages that follow, in order, each answered with OK or Yes.
  void OpenFile(const std::string& path, std::vector<std::string> messages = {}) {
    // The dialog step and the answers are queued before the click, since the click is what brings
    // the dialog up.
    Choose(path, "Open Gamut Mapping Windows");
    for (const std::string& message : messages) Operator.Answer(message, QMessageBox::Ok);
    Click("toolload");
  }

  void SaveFile(const std::string& path, std::vector<std::string> questions = {},
                std::vector<std::string> messages = {}) {
    Choose(path, "Save Gamut Mapping Windows");
    for (const std::string& question : questions) Operator.Answer(question, QMessageBox::Yes);
    for (const std::string& message : messages) Operator.Answer(message, QMessageBox::Ok);
    Click("toolsave");
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const TFGMAWINDOW* window : Windows()) {
      captions.push_back(window->windowTitle().toStdString());
    }
    return captions;
  }
};

TEST_F(WindowFiles, SavesTheVisibleWindowsAndReopensThemTiled) {
  Add("Alpha", 0.2);
  // Closing only hides Beta, so the list still holds three windows while the file must get two.
  Add("Beta", 0.5).close();
  TFGMAWINDOW& gamma = Add("Gamma", 0.9);
  // Copied now, because opening the file replaces the list's windows and gamma must not be used
  // after that.
  const QImage gammaPicture = gamma.Picture();
  const std::string path = Color.HostDir + "three.gmw";
  SaveFile(path);

  const std::string text = test::ReadWholeFile(path);
  // The numbers leave no gap for the hidden window: Gamma was added third but is written as GMW_1.
  EXPECT_THAT(Headings(text), ElementsAre("[GMW_0]", "[GMW_1]", "[GMA WINDOWS]"));
  const TIniFile file(text);
  EXPECT_EQ(file.ReadString("GMW_0", "DESC") + file.ReadString("GMW_1", "DESC"), "AlphaGamma");
  EXPECT_EQ(file.ReadString("GMA WINDOWS", "PROFILENAME"), "gloss.icc");
  EXPECT_EQ(file.ReadString("GMA WINDOWS", "COUNT"), "2");

  const TGamutMapping working = Color.Transform.CurrentGma;
  OpenFile(path);
  EXPECT_EQ(List->WindowCount(), 2);
  EXPECT_EQ(StatusItems(), "Items: 2");
  EXPECT_THAT(Captions(), ElementsAre("Alpha", "Gamma"));
  const std::vector<TFGMAWINDOW*> windows = Windows();
  EXPECT_TRUE(windows[0]->IsSmall() && windows[1]->IsSmall());
  EXPECT_EQ(windows[0]->pos(), QPoint(0, 0));
  EXPECT_EQ(windows[1]->pos(), QPoint(windows[0]->width(), 0));
  // Each picture is rendered under its own record, and the working record is put back.
  EXPECT_EQ(windows[1]->Picture(), gammaPicture);
  // Fails if both pictures were rendered under one and the same record, which the comparison above
  // could miss.
  EXPECT_NE(windows[0]->Picture(), gammaPicture);
  EXPECT_EQ(windows[1]->Gma.Gma[kSaturation], 0.9);
  EXPECT_EQ(std::memcmp(&Color.Transform.CurrentGma, &working, sizeof working), 0);
}

// `windows` is the body of the [GMA WINDOWS] section, `message` is null where opening must stay
// silent, and `captions` are the windows expected afterwards.
struct TOpenCase {
  const char* what;
  const char* windows;
  const char* message;
  std::vector<std::string> captions;
};

// A count of 1000000 gives just the two windows that have sections, and GLOSS.ICC matches
// gloss.icc without a warning. With no count or a negative one, the old window stays. A different
// profile is warned of, but its one window still opens.
const TOpenCase kOpenCases[] = {
    {"a count far beyond the sections",
     "PROFILENAME=GLOSS.ICC\r\nCOUNT=1000000",
     nullptr,
     {"One", "Two"}},
    {"no count", "PROFILENAME=gloss.icc", "This file does not contain any GMA Windows", {"Kept"}},
    {"a negative count",
     "PROFILENAME=gloss.icc\r\nCOUNT=-3",
     "This file does not contain any GMA Windows",
     {"Kept"}},
    {"another profile",
     "PROFILENAME=matte.icc\r\nCOUNT=1",
     "These GMA Windows where created for a different profile!\n\nmatte.icc\ngloss.icc",
     {"One"}},
};

TEST_F(WindowFiles, OpenMakesNoMoreWindowsThanTheFileHoldsAndWarnsOfItsFaults) {
  for (const TOpenCase& open : kOpenCases) {
    List->FreeGmaWindows();
    Add("Kept");
    // GMW_1 appears twice to show that a repeated section adds no third window and that its first
    // DESC wins: the caption is Two, not Twice.
    const std::string path = Sandbox.Write(
        "windows.gmw", std::string("[GMW_0]\r\nDESC=One\r\n[GMW_1]\r\nDESC=Two\r\n[GMW_1]\r\n"
                                   "DESC=Twice\r\n[GMA WINDOWS]\r\n") +
                           open.windows + "\r\n");
    // A std::string cannot be made from a null pointer, so a case without a message passes an
    // empty list instead.
    OpenFile(path,
             open.message ? std::vector<std::string>{open.message} : std::vector<std::string>());
    EXPECT_EQ(Captions(), open.captions) << open.what;
  }
}

TEST_F(WindowFiles, AFailedSaveLeavesTheOldFile) {
  for (const char* desc : {"Alpha", "Beta", "Gamma"}) Add(desc);
  const std::string path = Sandbox.Write("host/kept.gmw", "old");
  {
    // Room for what the file dialog keeps of itself, but not for three windows of about 1 kB.
    const test::TFileSizeLimit limit(1000);
    // The file already exists, so the overwrite question comes first and the failure message,
    // which names the file, second. The block ends the limit before the checks below.
    SaveFile(path, {"already exists"}, {"kept.gmw"});
  }
  EXPECT_EQ(test::ReadWholeFile(path), "old");
  // The old file must also be alone in the folder, so a partly written one may not stay behind.
  EXPECT_THAT(ListFiles(Color.HostDir, ""), ElementsAre(path));
}

}  // namespace
}  // namespace pomvex
