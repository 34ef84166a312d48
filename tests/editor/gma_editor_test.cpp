#include "ui/editor/gma_editor.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstring>
#include <filesystem>

#include "base/angles.h"
#include "base/counted_string.h"
#include "base/ini_file.h"
#include "base/rounding.h"
#include "color/boundary_storage.h"
#include "support/sample_job.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/editor/parameter_plot.h"
#include "ui/editor/parameter_tools.h"
#include "ui/proof/scroll_end.h"
#include "ui/widgets/icons.h"
#include "ui/windowed_interface.h"

namespace pomvex {
namespace {

using test::Control;
using testing::ElementsAre;

// Real windows, with the beeps counted.
class TBeepingUser : public TWindowedInterface {
 public:
  void Beep() override { ++Beeps; }
  int Beeps = 0;
};

QInputDialog* ShownInput() {
  return qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
}

// Accepts the proposal of the input box that is shown, after checking its prompt.
std::function<void()> AcceptInput(const std::string& prompt) {
  return [prompt] {
    QInputDialog* box = ShownInput();
    EXPECT_EQ(box->labelText().toStdString(), prompt);
    box->accept();
  };
}

void Press(QWidget& widget, Qt::MouseButton button, QPoint at = {4, 4}) {
  QWidget* window = widget.window();
  QTest::mousePress(window->windowHandle(), button, {}, widget.mapTo(window, at));
  QTest::mouseRelease(window->windowHandle(), button, {}, widget.mapTo(window, at));
}

void MoveMouse(QWidget& widget, QPoint at, Qt::KeyboardModifiers keys = {}) {
  QWidget* window = widget.window();
  QTest::mouseEvent(QTest::MouseMove, window->windowHandle(), Qt::NoButton, keys,
                    widget.mapTo(window, at));
}

std::vector<double> Params(const TGamutMapping& gma, THueParam param) {
  std::vector<double> values;
  for (const TGmaHue& anchor : gma.Hues) values.push_back(anchor.Params[param]);
  return values;
}

class TEditorTest : public testing::Test {
 protected:
  TEditorTest() {
    Sandbox.TakeOverEnvironment();
    Application = test::MakeApplication();
  }

  Tfmakegma& Open() {
    Editor = std::make_unique<Tfmakegma>(Color, User, Memory, nullptr);
    Editor->SetProfilePath(ProfilePath);
    Editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
    return *Editor;
  }

  TGamutMapping& Gma() { return Color.Transform.CurrentGma; }

  QAction& MenuItem(const QString& text) {
    for (QAction* action : Editor->findChildren<QAction*>()) {
      if (action->text() == text) return *action;
    }
    throw std::runtime_error("no menu item " + text.toStdString());
  }

  TIniFile Profile() const { return TIniFile::Load(ProfilePath); }

  test::TSandbox Sandbox;
  std::unique_ptr<QApplication> Application;
  TColorEngine Color{Sandbox.Folder("host")};
  TBeepingUser User;
  TEditorMemory Memory;
  std::string ProfilePath = Sandbox.Path("editor.icc");
  std::unique_ptr<Tfmakegma> Editor;
};

TEST_F(TEditorTest, OpensShowingTheRecordSoThatWritingKeepsItsNameAndIntent) {
  Assign(Gma().Desc, "Photo");
  Gma().Intent = 3;
  Gma().Method = 1;
  Gma().Gma[kContrast] = 0.62;
  Gma().Gma[kGamma] = 0.444;
  Open();
  EXPECT_EQ(Control<QLineEdit>("EDITDESC").text(), "Photo");
  EXPECT_EQ(Control<QComboBox>("COMBOINTENT").currentIndex(), 3);
  EXPECT_EQ(Control<QComboBox>("COMBOMETHOD").currentIndex(), 1);
  EXPECT_EQ(Control<QScrollBar>("ContrastBar").value(), 62);
  EXPECT_EQ(test::Shown("GammaLabel"), "44");
  EXPECT_EQ(Gma().Gma[kGamma], 0.44);  // the bar moved, and wrote its position back
  EXPECT_EQ(Control<QComboBox>("COMBOSECTION").currentText(), "GMA_0");

  test::TScript script;
  script.Answer("Write GMA to Profile?", QMessageBox::Yes);
  test::Click("WriteProfileButton");
  const TIniFile profile = Profile();
  EXPECT_EQ(profile.ReadString("GMA_0", "DESC"), "Photo");
  EXPECT_EQ(profile.ReadString("GMA_0", "RI#"), "3");
  EXPECT_EQ(profile.ReadString("GMA_0", "M#"), "1");
  EXPECT_EQ(User.Beeps, 1);

  // No writes nothing.
  test::Control<QLineEdit>("EDITDESC").setText("Changed");
  script.Answer("Write GMA to Profile?", QMessageBox::No);
  test::Click("WriteProfileButton");
  EXPECT_EQ(Profile().ReadString("GMA_0", "DESC"), "Photo");
  EXPECT_EQ(TextOf(Gma().Desc), "Photo");
}

TEST_F(TEditorTest, PresetsBuildTheirRecordAndWriteItToTheirSection) {
  Open();
  test::TScript script;
  script.When(ShownInput, AcceptInput("Enter the amount 0..1.0 % of Cusp L*"))
      .When(ShownInput, AcceptInput("Enter the amount 0..100 +above BP L*"))
      .Answer("Write GMA to Profile?", QMessageBox::Yes);
  test::Click("AcuratePresetButton");
  EXPECT_EQ(TextOf(Gma().Desc), "Acurate");
  EXPECT_EQ(Gma().Intent, 1);
  EXPECT_EQ(Gma().Method, 0);
  EXPECT_EQ(Gma().Gma[kGamma], 0.37);
  EXPECT_EQ(Gma().Gma[kContrast], 0.45);
  EXPECT_EQ(Gma().Gma[kSaturation], 0.45);
  EXPECT_EQ(Control<QComboBox>("COMBOSECTION").currentText(), "GMA_1");
  EXPECT_EQ(Profile().ReadString("GMA_1", "DESC"), "Acurate");
  EXPECT_EQ(Profile().ReadString("GMA_1", "RI#"), "1");
  EXPECT_EQ(User.Beeps, 2);  // the preset's and the write's

  script.When(ShownInput, AcceptInput("Enter the amount of CUSP Chroma 0-1.0"))
      .Answer("Write GMA to Profile?", QMessageBox::Yes);
  test::Click("SaturationPresetButton");
  EXPECT_EQ(Gma().Method, 1);
  EXPECT_EQ(Control<QComboBox>("COMBOMETHOD").currentIndex(), 1);
  EXPECT_EQ(Gma().Gma[kSaturation], 0.5);  // as the defaults left it
  EXPECT_EQ(Gma().Gma[kGamma], 0.37);
  EXPECT_EQ(Gma().Hues[7].Params[kHueShift], 0.4);
  EXPECT_EQ(Gma().Hues[9].Params[kHueShift], -0.45);
  EXPECT_EQ(Profile().ReadString("GMA_2", "DESC"), "Saturation");

  // "Df" only relabels.
  const TGamutMapping before = Gma();
  script.Answer("Write GMA to Profile?", QMessageBox::Yes);
  test::Click("DefaultPresetButton");
  EXPECT_EQ(TextOf(Gma().Desc), "Default");
  EXPECT_EQ(Gma().Intent, 0);
  EXPECT_EQ(Gma().Method, 1);
  EXPECT_EQ(std::memcmp(&Gma().Gma, &before.Gma, sizeof before.Gma), 0);
  EXPECT_EQ(std::memcmp(&Gma().Hues, &before.Hues, sizeof before.Hues), 0);
  EXPECT_EQ(Profile().ReadString("GMA_0", "DESC"), "Default");

  // A right or middle press reads the preset's section instead.
  Press(Control("AcuratePresetButton"), Qt::RightButton);
  EXPECT_EQ(Control<QComboBox>("COMBOSECTION").currentText(), "GMA_1");
  EXPECT_EQ(TextOf(Gma().Desc), "Acurate");
  EXPECT_EQ(Gma().Method, 0);
  EXPECT_EQ(Control<QLineEdit>("EDITDESC").text(), "Acurate");
  Press(Control("SaturationPresetButton"), Qt::MiddleButton);
  EXPECT_EQ(TextOf(Gma().Desc), "Saturation");
  EXPECT_EQ(User.Beeps, 6);  // two for each left click, none for reading
}

TEST_F(TEditorTest, TheClipboardTextAfterDefaults) {
  Gma().Gma[0] = 0.125;
  Open();
  test::Click("DefaultsButton");
  test::Click("CopyButton");
  const QStringList lines = QGuiApplication::clipboard()->text().split("\r\n");
  ASSERT_EQ(lines.size(), 17);  // sixteen lines, each ended
  EXPECT_EQ(lines[0], "[GMA_0]");
  EXPECT_EQ(lines[1], "DESC=UNTITLED");
  EXPECT_EQ(lines[2], "RI#=0");
  EXPECT_EQ(lines[3], "GMA=0.1250,0.8500,0.4400,0.5000,0.5000,0.3800,0");
  EXPECT_EQ(lines[4],
            "H#0=0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0");
  EXPECT_TRUE(lines[15].startsWith("H#11="));
  EXPECT_EQ(lines[16], "");

  // As the description box reads it: UTF-8 where it is valid, else Windows-1252.
  for (const char* desc : {"Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC"}) {
    Assign(Gma().Desc, desc);
    test::Click("CopyButton");
    EXPECT_EQ(QGuiApplication::clipboard()->text().split("\r\n")[1],
              QString::fromUtf8("DESC=Caf\xC3\xA9 \xE2\x82\xAC"))
        << desc;
  }
}

TEST_F(TEditorTest, DraggingAnAnchorSetsItsValueAndWithCtrlEveryAnchors) {
  Open();
  test::PressKey(*Editor, Qt::Key_F3);  // TARGET
  QWidget& plot = Control("P1");
  // Cyan, at 197.87 degrees, with the target 0.
  const QPoint cyan(198, 75);
  MoveMouse(plot, cyan);
  QWidget* window = plot.window();
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, plot.mapTo(window, cyan));
  MoveMouse(plot, {198, -40}, Qt::ControlModifier);
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                      plot.mapTo(window, QPoint(198, -40)));
  EXPECT_THAT(Params(Gma(), kTarget), testing::Each(1.0));
  EXPECT_EQ(Control<QScrollBar>("HueBar").value(), 198);
  EXPECT_EQ(test::Shown("HueLabel"), "198");

  // Now at the top of the plot; below it, without Ctrl, only Cyan goes to -1.
  MoveMouse(plot, {199, 2});
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, plot.mapTo(window, QPoint(199, 2)));
  MoveMouse(plot, {199, 90});
  EXPECT_DOUBLE_EQ(Gma().Hues[7].Params[kTarget], -0.2);  // (75 - 90) / 75
  MoveMouse(plot, {199, 400});
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                      plot.mapTo(window, QPoint(199, 400)));
  std::vector<double> expected(kHueAnchors, 1.0);
  expected[7] = -1;
  EXPECT_EQ(Params(Gma(), kTarget), expected);
  EXPECT_EQ(Params(Gma(), kHueShift), std::vector<double>(kHueAnchors, 0.0));

  // A move without a press drags nothing.
  MoveMouse(plot, {199, 10});
  EXPECT_EQ(Gma().Hues[7].Params[kTarget], -1);
}

TEST_F(TEditorTest, EscStopsThePreviewRedrawWhereverTheFocusIsAndLeavesTheEditorOpen) {
  Open();
  Editor->SetImage(test::SamplePicture(417, 289));
  Control("EDITDESC").setFocus();
  test::TScript script;
  script.Then([&] { test::PressKey(*Editor, Qt::Key_Escape); });
  test::Click("DrawPreview");
  EXPECT_EQ(User.Beeps, 1);  // the redraw's, on stopping
  EXPECT_TRUE(Editor->isVisible());
}

TEST_F(TEditorTest, TheParameterPlotDrawsTheCurveAndKeepsTheChromaPeaksUntilItsNextRepaint) {
  for (TGmaHue& anchor : Gma().Hues) anchor.Params[kTarget] = 0.5;
  ResetBoundary(Color.Transform.PrinterGamut, 50);
  Open();
  test::Click("TargetRadio");
  const auto& plot = dynamic_cast<const TParameterPlot&>(Control("P1"));
  const auto pixel = [&](int x, int y) { return QColor(plot.Picture().pixel(x, y)); };
  EXPECT_EQ(pixel(220, 37), QColor(Qt::black));  // between Cyan and Aqua at 75 - Round(37.5)
  EXPECT_EQ(pixel(220, 75), QColor(128, 128, 128));
  EXPECT_EQ(pixel(198, 100), QColor(0, 255, 255));  // Cyan's line in its colour
  EXPECT_EQ(pixel(0, 140), QColor(Qt::black));      // the tick of the hue bar at 0

  // At 60 degrees the sphere's ring of the equator is read at a stored point: chroma 50.
  EXPECT_EQ(pixel(60, 50), QColor(Qt::white));
  test::Click("ChromaPeaksButton");
  EXPECT_EQ(pixel(60, 50), QColor(Qt::black));
  test::Click("ClearParameterButton");
  EXPECT_EQ(Params(Gma(), kTarget), std::vector<double>(kHueAnchors, 0.0));
  EXPECT_EQ(pixel(60, 50), QColor(Qt::white));
  EXPECT_EQ(pixel(220, 75), QColor(Qt::black));
}

TEST_F(TEditorTest, SlotsStoreOnTheRightButtonAndANeverStoredOneIsAllZero) {
  Open();
  Press(Control("Slot1Button"), Qt::RightButton);
  EXPECT_EQ(std::memcmp(&Memory.GmaSlots[0], &Gma(), sizeof(TGamutMapping)), 0);

  Press(Control("Slot2Button"), Qt::LeftButton);
  const TGamutMapping zero{};
  EXPECT_EQ(std::memcmp(&Gma(), &zero, sizeof zero), 0);
  EXPECT_EQ(Control<QLineEdit>("EDITDESC").text(), "");
  EXPECT_EQ(Control<QComboBox>("COMBOINTENT").currentIndex(), 0);
  EXPECT_EQ(Control<QScrollBar>("ClippingBar").value(), 0);
  MoveMouse(Control("P1"), {0, 75});  // twelve anchors on one another at hue 0

  Press(Control("Slot1Button"), Qt::LeftButton);
  EXPECT_EQ(TextOf(Gma().Desc), "UNTITLED");
  EXPECT_EQ(Control<QScrollBar>("ClippingBar").value(), 85);

  test::Click("RecallButton");
  EXPECT_EQ(std::memcmp(&Gma(), &zero, sizeof zero), 0);
  test::Click("StoreButton");
  EXPECT_EQ(User.Beeps, 5);
}

TEST_F(TEditorTest, ReadingMovesOnlyTheBarsWhosePositionChanges) {
  TGamutMapping stored = Gma();
  stored.Gma[kContrast] = 0.444;
  stored.Gma[kSaturation] = 0.333;
  TIniFile profile;
  WriteGmaSection(stored, profile, "GMA_4");
  profile.Save(ProfilePath);
  Gma().Gma[kContrast] = 0.44;
  Open();
  Control<QComboBox>("COMBOSECTION").setCurrentText("GMA_4");
  test::Click("ReadProfileButton");
  EXPECT_EQ(Gma().Gma[kContrast], 0.444);  // its bar stood at 44 already
  EXPECT_EQ(Gma().Gma[kSaturation], 0.33);
  EXPECT_TRUE(Color.Transform.GmaReadFlag);
}

TEST_F(TEditorTest, CrtRebuildsTheMonitorsBoundaryAndSaveGbdStoresThePrintersBlack) {
  Open();
  Color.Transform.PrinterBlackJ = 23.5f;
  ResetBoundary(Color.Transform.MonitorGamut, 1);
  test::Click("CrtButton");
  const TColorEngine started(Sandbox.Folder("host"));
  EXPECT_EQ(std::memcmp(&Color.Transform.MonitorGamut, &started.Transform.MonitorGamut,
                        sizeof(TGamutBoundary)),
            0);
  test::Click("SaveGbdButton");
  TGamutBoundary stored;
  EXPECT_EQ(LoadGbd(Profile(), stored), 23.5f);
}

TEST_F(TEditorTest, ChoosingAProfileLoadsItsBoundaryAndLeavesTheRecord) {
  const std::string chosen = std::string(GENERIC_PROFILES) + "/Generic_CMYK_Normal.icc";
  Open();
  const TGamutMapping before = Gma();
  const TColorSpaces spaces = Color.Spaces;
  {
    // The right and the middle button open nothing; a dialog that they open is closed here.
    int opened = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        ++opened;
        dialog->reject();
      }
    });
    closer.start(10);
    Press(Control("LABEL_PROFILE"), Qt::RightButton);
    Press(Control("LABEL_PROFILE"), Qt::MiddleButton);
    EXPECT_EQ(opened, 0);
  }
  test::TScript script;
  script.When([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
              [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                EXPECT_EQ(dialog->nameFilters(),
                          QStringList({"*.ICC (*.ICC *.icc)", "*.INI (*.INI *.ini)"}));
                dialog->selectFile(QString::fromStdString(chosen));
                static_cast<QDialog*>(dialog)->accept();
              });
  EXPECT_FALSE(Control("MakeGamutButton").isEnabled());
  Press(Control("LABEL_PROFILE"), Qt::LeftButton);
  EXPECT_EQ(test::Shown("LABEL_PROFILE"), chosen);
  EXPECT_TRUE(Control("MakeGamutButton").isEnabled());
  TGamutBoundary boundary;
  EXPECT_EQ(Color.Transform.PrinterBlackJ, LoadGbd(TIniFile::Load(chosen), boundary));
  EXPECT_EQ(std::memcmp(&Color.Transform.PrinterGamut, &boundary, sizeof boundary), 0);
  EXPECT_EQ(std::memcmp(&Gma(), &before, sizeof before), 0);
  EXPECT_EQ(Color.ProfilePath, "");
  // The profile's white is taken; the viewing conditions follow it at their next update.
  EXPECT_NE(Color.Spaces.ProfileWhite, spaces.ProfileWhite);
  EXPECT_EQ(Color.Spaces.PrintModelWhite, spaces.PrintModelWhite);
  test::Click("SetViewButton");
  EXPECT_NE(Color.Spaces.PrintModelWhite, spaces.PrintModelWhite);
}

// The description is kept as UTF-8: 40 characters at most, and only whole characters that fit in
// the record's 40 bytes.
TEST_F(TEditorTest, WritingCutsTheDescriptionToWholeCharacters) {
  Assign(Gma().Desc, "Caf\xE9");  // Windows-1252, from an older profile
  Open();
  EXPECT_EQ(Control<QLineEdit>("EDITDESC").text(), QString::fromUtf8("Caf\xC3\xA9"));
  const std::string a38(38, 'a'), e = "\xC3\xA9", smile = "\xF0\x9F\x98\x80";
  struct TCase {
    std::string Shown, Kept;
  };
  const TCase cases[] = {
      {"Caf" + e, "Caf" + e},
      {std::string(45, 'x'), std::string(40, 'x')},
      {a38 + e + "bc", a38 + e},
      {a38 + "b" + smile, a38 + "b"},
      {"ab" + smile + std::string(40, 'c'), "ab" + smile + std::string(34, 'c')},
  };
  test::TScript script;
  for (const TCase& c : cases) {
    Control<QLineEdit>("EDITDESC").setText(QString::fromStdString(c.Shown));
    script.Answer("Write GMA to Profile?", QMessageBox::Yes);
    test::Click("WriteProfileButton");
    EXPECT_EQ(TextOf(Gma().Desc), c.Kept) << c.Shown;
    EXPECT_EQ(Profile().ReadString("GMA_0", "DESC"), c.Kept) << c.Shown;
  }
}

TEST_F(TEditorTest, SmoothingBeepsOnlyWhenItChangedTheBoundary) {
  ResetBoundary(Color.Transform.PrinterGamut, 50);
  Color.Transform.PrinterBlackJ = 0;
  Open();
  MenuItem("Smooth Ha").trigger();
  test::Click("SmoothInkButton");
  EXPECT_EQ(User.Beeps, 0);

  const double hue = 5.5 * kSectorWidth;
  Color.Transform.PrinterGamut[5][10].SetPoint({50, 25 * std::cos(hue), 25 * std::sin(hue)});
  MenuItem("Smooth Ha").trigger();
  EXPECT_EQ(User.Beeps, 1);
  EXPECT_GT(Color.Transform.PrinterGamut[5][10].Point().Chroma(), 45);
}

// A sphere from black to white, dented at the equator in hue columns 0 and 5.
void DentColumnsZeroAndFive(TGamuts& gamuts) {
  ResetBoundary(gamuts.PrinterGamut, 50);
  gamuts.PrinterBlackJ = 0;
  for (const int h : {0, 5}) {
    const double hue = (h + 0.5) * kSectorWidth;
    gamuts.PrinterGamut[h][10].SetPoint({50, 25 * std::cos(hue), 25 * std::sin(hue)});
  }
}

double EquatorChroma(const TGamuts& gamuts, int h) {
  return gamuts.PrinterGamut[h][10].Point().Chroma();
}

TEST_F(TEditorTest, ClosingOrFreeingTheEditorDuringASmoothingEndsIt) {
  DentColumnsZeroAndFive(Color.Transform);
  Open();
  {
    test::TScript script;
    script.Then([&] { Editor->close(); });
    test::Click("SmoothInkButton");
  }
  EXPECT_FALSE(Editor->isVisible());
  EXPECT_EQ(User.Beeps, 0);
  // Ended after the first pass, which smoothed column 0.
  EXPECT_GT(EquatorChroma(Color.Transform, 0), 45);
  EXPECT_NEAR(EquatorChroma(Color.Transform, 5), 25, 1e-4);

  DentColumnsZeroAndFive(Color.Transform);
  Open();
  QPointer<Tfmakegma> editor = Editor.get();
  {
    test::TScript script;
    script.Then([&] { Editor.reset(); });
    MenuItem("Smooth La").trigger();
  }
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(User.Beeps, 0);
  EXPECT_GT(EquatorChroma(Color.Transform, 0), 45);
  EXPECT_NEAR(EquatorChroma(Color.Transform, 5), 25, 1e-4);
}

TEST_F(TEditorTest, ACancelledAmountIsTheProposalAndOneThatIsNoNumberChangesNothing) {
  Open();
  for (TGmaHue& anchor : Gma().Hues) anchor.Params[kHueShift] = 0.5;
  test::TScript script;
  script.When(ShownInput, [] { ShownInput()->reject(); });
  test::Click("ModelHueButton");  // "1.0": only Red keeps a shift below 1
  EXPECT_DOUBLE_EQ(Gma().Hues[1].Params[kHueShift], -0.542);
  EXPECT_EQ(Gma().Hues[7].Params[kHueShift], 0);

  const TGamutMapping before = Gma();
  script.When(ShownInput, [] {
    ShownInput()->setTextValue("much");
    ShownInput()->accept();
  });
  test::Click("CuspSpreadButton");
  script.When(ShownInput, [] { ShownInput()->accept(); }).When(ShownInput, [] {
    ShownInput()->setTextValue("");
    ShownInput()->accept();
  });
  test::Click("FocalRangeButton");
  EXPECT_EQ(std::memcmp(&Gma(), &before, sizeof before), 0);
  EXPECT_EQ(User.Beeps, 0);
}

// The proposal reads back as the same single, so OK leaves the black as it was.
TEST_F(TEditorTest, TheMonitorBlacksProposalReadsBackExactly) {
  Open();
  const float startUp = Color.Transform.MonitorBlackJ;
  for (const float black : {startUp, 18.3456783f, 0.1f}) {
    Color.Transform.MonitorBlackJ = black;
    test::TScript script;
    script.When(ShownInput, [] { ShownInput()->accept(); });
    MenuItem("Set BP crt").trigger();
    EXPECT_EQ(Color.Transform.MonitorBlackJ, black) << black;
  }
  EXPECT_NE(std::stof("18.34568"), 18.3456783f);  // seven digits would not do
  Color.Transform.MonitorBlackJ = 12.5f;
  test::TScript script;
  script.When(ShownInput, [] {
    EXPECT_EQ(ShownInput()->textValue(), "12.5");
    ShownInput()->accept();
  });
  MenuItem("Set BP crt").trigger();
}

// Right and Up raise a value bar, Left and Down lower it; Enter in the description presses no
// button, so "Load" does not throw the edits away.
TEST_F(TEditorTest, KeysMoveTheBarsAsTheyPointAndEnterPressesNoButton) {
  Open();
  for (const char* name : {"SaturationBar", "HueBar"}) {
    auto& bar = Control<QScrollBar>(name);
    bar.setValue(50);
    struct TCase {
      Qt::Key Key;
      int Value;
    };
    for (const TCase c : {TCase{Qt::Key_Right, 51}, TCase{Qt::Key_Up, 52}, TCase{Qt::Key_Left, 51},
                          TCase{Qt::Key_Down, 50}}) {
      QTest::keyClick(&bar, c.Key);
      EXPECT_EQ(bar.value(), c.Value) << name << " " << c.Key;
    }
  }
  EXPECT_EQ(Gma().Gma[kSaturation], 0.5);
  EXPECT_EQ(test::Shown("HueLabel"), "50");

  for (const QPushButton* button : Editor->findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->autoDefault() || button->isDefault())
        << button->objectName().toStdString();
  }
  Editor->SetProfilePath(std::string(GENERIC_PROFILES) + "/Generic_CMYK_Normal.icc");
  Assign(Gma().Desc, "Edited");
  QLineEdit& desc = Control<QLineEdit>("EDITDESC");
  desc.setFocus();
  desc.clear();
  QTest::keyClicks(&desc, "Mine");
  test::PressKey(*Editor, Qt::Key_Return);
  test::PressKey(*Editor, Qt::Key_Enter);
  EXPECT_FALSE(Color.InkLut);
  EXPECT_EQ(TextOf(Gma().Desc), "Edited");
  EXPECT_EQ(desc.text(), "Mine");
  EXPECT_TRUE(Editor->isVisible());
}

TEST_F(TEditorTest, SmallCommands) {
  Open();
  test::TScript script;
  script.When(ShownInput, [] {
    EXPECT_EQ(ShownInput()->textValue(), "-45");
    ShownInput()->setTextValue("twelve");
    ShownInput()->accept();
  });
  script.Answer("'twelve' is not a valid integer value", QMessageBox::Ok);
  MenuItem("Set Min Angle").trigger();
  // The same words as for the preview's numbers.
  script
      .When(ShownInput,
            [] {
              ShownInput()->setTextValue("many");
              ShownInput()->accept();
            })
      .When(ShownInput, [] { ShownInput()->accept(); })
      .Answer("'many' is not a valid integer value", QMessageBox::Ok);
  MenuItem("Set Preview").trigger();
  script.When(ShownInput, [] {
    EXPECT_EQ(ShownInput()->textValue(), "-45");
    ShownInput()->setTextValue("-30");
    ShownInput()->accept();
  });
  MenuItem("Set Min Angle").trigger();
  script.When(ShownInput, [] {
    EXPECT_EQ(ShownInput()->textValue(), "-30");
    ShownInput()->reject();
  });
  MenuItem("Set Min Angle").trigger();

  script.When(ShownInput, [] {
    EXPECT_EQ(ShownInput()->windowTitle(), "BLACKPOINT CRT");
    ShownInput()->setTextValue("12.5");
    ShownInput()->accept();
  });
  MenuItem("Set BP crt").trigger();
  EXPECT_EQ(Color.Transform.MonitorBlackJ, 12.5f);

  Color.Spaces.ProfileWhite = {0.95, 1, 0.9};
  MenuItem("Test Black").trigger();
  EXPECT_EQ(Color.Spaces.LabWhite, (TColorTriple{0.95, 1, 0.9}));

  // "Create GBD" and "Make Gamut" do nothing.
  const TGamuts before = Color.Transform;
  MenuItem("Create GBD").trigger();
  EXPECT_EQ(
      std::memcmp(&before.PrinterGamut, &Color.Transform.PrinterGamut, sizeof(TGamutBoundary)), 0);
}

// Values that a profile or the host's settings can hold draw beyond the plot on their own side,
// steeply to and from their neighbours; what is no number sits on the middle line.
TEST_F(TEditorTest, HugeAndEndlessValuesStayOutsideTheParameterPlot) {
  Sandbox.Write("editor.icc", "[GMA_0]\r\nH#0=-1e10,0\r\n");
  Open();
  test::Click("ReadProfileButton");
  ASSERT_EQ(Gma().Hues[0].Params[kHueShift], -1e10);
  Gma().Hues[3].Params[kHueShift] = std::numeric_limits<double>::infinity();
  Gma().Hues[9].Params[kHueShift] = std::numeric_limits<double>::quiet_NaN();
  Editor->RepaintParameterPlot();
  const auto& plot = dynamic_cast<const TParameterPlot&>(Control("P1"));
  const auto pixel = [&](int x, int y) { return QColor(plot.Picture().pixel(x, y)); };
  // The steep lines pass within a pixel or two of the anchor's own line.
  const auto blackNear = [&](int x, int y) {
    for (int near = x - 2; near <= x + 2; ++near) {
      if (pixel(near, y) == QColor(Qt::black)) return true;
    }
    return false;
  };
  EXPECT_TRUE(blackNear(27, 140));               // down from Red (x 27) to Maroon's -1e10
  EXPECT_TRUE(blackNear(48, 10));                // up from Orange to Yellow's infinity
  EXPECT_TRUE(blackNear(137, 10));               // and down to Lime
  EXPECT_FALSE(blackNear(103, 10));              // Yellow's own line
  EXPECT_EQ(pixel(255, 75), QColor(Qt::black));  // from Aqua to Blue on the middle line
  EXPECT_EQ(pixel(27, 10), QColor(255, 0, 0));   // Red's own line
  for (const int x : {7, 27, 103, 200, 263}) MoveMouse(Control("P1"), {x, 100});
  EXPECT_EQ(dynamic_cast<const TParameterPlot&>(Control("P1")).SelectedAnchor(), -1);

  struct TCase {
    double Value;
    int Height;
  };
  const TCase cases[] = {
      {0, 75},        {1, 0},          {-1, 150},         {0.5 / 75, 75},     {-1e10, 10075},
      {1e300, -9925}, {-1e300, 10075}, {HUGE_VAL, -9925}, {-HUGE_VAL, 10075}, {std::nan(""), 75}};
  for (const TCase c : cases) EXPECT_EQ(PlotHeightOf(c.Value), c.Height) << c.Value;
}

// Space and Enter on the slot that has the focus act as a left press; every press of a double
// click acts, the second too.
TEST_F(TEditorTest, SlotsActOnTheirKeysAndOnEveryPressOfADoubleClick) {
  Open();
  Memory.GmaSlots[1] = Gma();
  Assign(Memory.GmaSlots[1].Desc, "Second");
  QWidget& slot = Control("Slot2Button");
  struct TCase {
    const char* Way;
    std::function<void()> Act;
    int Beeps;
  };
  const TCase cases[] = {
      {"Space", [&] { QTest::keyClick(&slot, Qt::Key_Space); }, 1},
      {"Return", [&] { QTest::keyClick(&slot, Qt::Key_Return); }, 1},
      {"Enter", [&] { QTest::keyClick(&slot, Qt::Key_Enter, Qt::KeypadModifier); }, 1},
      {"double click",
       [&] {
         QWidget* window = slot.window();
         QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                            slot.mapTo(window, QPoint(4, 4)));
       },
       2},
  };
  for (const TCase& c : cases) {
    slot.setFocus();
    Assign(Gma().Desc, "Edited");
    const int beeps = User.Beeps;
    c.Act();
    EXPECT_EQ(TextOf(Gma().Desc), "Second") << c.Way;
    EXPECT_EQ(test::Control<QLineEdit>("EDITDESC").text(), "Second") << c.Way;
    EXPECT_EQ(TextOf(Memory.GmaSlots[1].Desc), "Second") << c.Way;
    EXPECT_EQ(User.Beeps - beeps, c.Beeps) << c.Way;
  }
}

// Each picture-only button draws its own picture in the driver's palette, and keeps its hint.
TEST_F(TEditorTest, ThePictureButtonsShowTheirOwnPicturesAndHints) {
  Open();
  const std::pair<const char*, const char*> buttons[] = {{"ReadProfileButton", "Read from Profile"},
                                                         {"WriteProfileButton", "Write to Profile"},
                                                         {"CopyButton", "Copy to Clipboard"},
                                                         {"DefaultsButton", "Defaults"},
                                                         {"StoreButton", "Store"},
                                                         {"RecallButton", "Recall"}};
  std::vector<QImage> pictures;
  for (const auto& [name, hint] : buttons) {
    const auto& button = Control<QAbstractButton>(name);
    EXPECT_EQ(button.toolTip(), hint);
    EXPECT_EQ(button.text(), "") << name;
    const QImage picture =
        button.icon().pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    // Pixels of the palette's colours, allowing for the smoothing of their edges.
    int inPalette = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        if (qAlpha(pixel) < 230) continue;
        for (const QRgb color : {kIconSlate, kIconBlue, kIconAmber, kIconRed}) {
          const int distance = std::abs(qRed(pixel) - qRed(color)) +
                               std::abs(qGreen(pixel) - qGreen(color)) +
                               std::abs(qBlue(pixel) - qBlue(color));
          if (distance < 60) ++inPalette;
        }
      }
    }
    EXPECT_GE(inPalette, 6) << name;
    for (const QImage& other : pictures) EXPECT_NE(picture, other) << name;
    pictures.push_back(picture);
  }
}

// A wheel step ends its scroll once the wheel rests, as a released arrow does: on the hue bar with
// "DrawRGB" checked it draws the RGB slice, on a value bar it starts the preview redraw.
TEST_F(TEditorTest, AWheelStepEndsTheScrollOfTheHueBarAndOfAValueBar) {
  Open();
  Editor->SetImage(test::SamplePicture(120, 90));
  const auto turn = [](const char* name) {
    QWidget& bar = Control(name);
    const QPointF at = QRectF(bar.rect()).center();
    QWheelEvent wheel(at, bar.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&bar, &wheel);
    QTest::qWait(kWheelRestMs + 150);
  };
  const auto whitePixels = [] {
    const QImage shot = Control("P2").grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) count += shot.pixel(x, y) == 0xFFFFFFFF;
    }
    return count;
  };
  Control<QScrollBar>("HueBar").setValue(180);
  Control<QCheckBox>("DrawRGB").setChecked(true);
  turn("HueBar");
  EXPECT_NE(Control<QScrollBar>("HueBar").value(), 180);
  const int withSlice = whitePixels();
  Editor->RepaintSlicePlot();
  EXPECT_GT(whitePixels() - withSlice, 5000);  // the slice filled the monitor's colours

  Control<QCheckBox>("DrawPreview").setChecked(true);
  const QImage before = Control("p").grab().toImage();
  turn("SaturationBar");
  EXPECT_NE(Control<QScrollBar>("SaturationBar").value(), 50);
  EXPECT_NE(Control("p").grab().toImage(), before);
}

// A section whose values do not convert still turns the adjustment on, as reading it does before
// it comes to them; what was read before the failure stays.
TEST_F(TEditorTest, AReadThatFailsAtItsValuesStillTurnsTheAdjustmentOn) {
  Sandbox.Write("editor.icc", "[GMA_0]\r\nDESC=Half\r\nGMA=0,0.9,abc,0.5,0.5,0.4,0\r\n");
  Color.Transform.GmaReadFlag = false;
  Open();
  test::TScript script;
  script.Answer("'abc'", QMessageBox::Ok);
  test::Click("ReadProfileButton");
  EXPECT_TRUE(Color.Transform.GmaReadFlag);
  EXPECT_EQ(TextOf(Gma().Desc), "Half");
  EXPECT_EQ(Gma().Gma[kClipping], 0.9);
}

// A profile that is there but cannot be read whole, here one over 16 MiB, is left as it is: "Save
// GBD" and Write say so instead of writing their own sections alone.
TEST_F(TEditorTest, SaveGbdAndWriteLeaveAProfileThatCannotBeReadWhole) {
  const std::string large = "[GMA_0]\r\nDESC=Kept\r\n;" + std::string(size_t{17} << 20, 'x');
  Sandbox.Write("editor.icc", large);
  Open();
  test::TScript script;
  script.Answer("cannot be read whole", QMessageBox::Ok);
  test::Click("SaveGbdButton");
  script.Answer("Write GMA to Profile?", QMessageBox::Yes)
      .Answer("cannot be read whole", QMessageBox::Ok);
  test::Click("WriteProfileButton");
  EXPECT_EQ(User.Beeps, 0);
  EXPECT_EQ(std::filesystem::file_size(ProfilePath), large.size());
  EXPECT_TRUE(Sandbox.Read("editor.icc") == large);
}

// The profile is the path's own bytes, whatever the label makes of them: "Save GBD", Write and
// "Edit Current" reach the file whose name is in Windows-1252. "Edit Current" opens it in the
// desktop's program for plain text, or says that there is none.
TEST_F(TEditorTest, TheProfileIsTheFileOfThePathsOwnBytes) {
  const std::string before = std::getenv("PATH");
  setenv("XDG_DATA_HOME", Sandbox.Path("data").c_str(), 1);
  setenv("PATH", (Sandbox.Path("bin:") + before).c_str(), 1);
  const auto program = [&](const std::string& name, const std::string& script) {
    const std::string path = Sandbox.Write("bin/" + name, "#!/bin/sh\n" + script + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  };
  program("xdg-mime", "[ \"$*\" = 'query default text/plain' ] && cat '" + Sandbox.Path("chosen") +
                          "'\nexit 0");
  program("notes", "printf %s \"$1\" >'" + Sandbox.Path("opened.new") + "' && mv '" +
                       Sandbox.Path("opened.new") + "' '" + Sandbox.Path("opened") + "'");
  Sandbox.Write("data/applications/notes.desktop",
                "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes %f\n");
  Sandbox.Write("chosen", "notes.desktop\n");

  ProfilePath = Sandbox.Path("caf\xE9.icc");
  Color.Transform.PrinterBlackJ = 23.5f;
  Open();
  EXPECT_EQ(test::Shown("LABEL_PROFILE"),
            ProfilePath.substr(0, ProfilePath.size() - 5) + "\xC3\xA9.icc");
  test::Click("SaveGbdButton");
  TGamutBoundary stored;
  EXPECT_EQ(LoadGbd(Profile(), stored), 23.5f);
  test::TScript script;
  script.Answer("Write GMA to Profile?", QMessageBox::Yes);
  test::Click("WriteProfileButton");
  EXPECT_EQ(Profile().ReadString("GMA_0", "DESC"), "UNTITLED");

  MenuItem("Edit Current").trigger();
  const std::string opened = Sandbox.Path("opened");
  for (int tries = 0; tries < 500 && !std::filesystem::exists(opened); ++tries) QTest::qWait(10);
  EXPECT_EQ(Sandbox.Read("opened"), ProfilePath);

  Sandbox.Write("chosen", "");
  script.Answer("The desktop has no program registered for text files", QMessageBox::Ok);
  MenuItem("Edit Current").trigger();

  Sandbox.Write("chosen", "notes.desktop\n");
  Editor->SetProfilePath("");
  script.Answer("No profile is open", QMessageBox::Ok);
  MenuItem("Edit Current").trigger();
  setenv("PATH", before.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
}

// The editor's own SelectColor, from a press on the unmapped bars, a left or a middle press on the
// preview and the swatch's colour dialog: the hue bar turns to the colour's hue without repainting
// on the way, the parameter plot's tick follows, the swatches take the colour and the mapped
// colour, and with "LUT" checked the inspection fills the memo.
TEST_F(TEditorTest, PressesOnTheBarsThePreviewAndTheSwatchSelectTheColour) {
  Open();
  const QImage picture = test::SamplePicture(120, 90);
  Editor->SetImage(picture);
  Control<QCheckBox>("checklut").setChecked(true);
  const auto swatch = [](const char* name) {
    return Control(name).palette().color(QPalette::Window);
  };
  const auto expectSelected = [&](TRgb color, const std::string& way) {
    const TJab jab = RgbToJab(Color.Spaces, color);
    const int hue = (Round(Degrees(JabToPolar(jab).Hue)) + 360) % 360;
    EXPECT_EQ(Control<QScrollBar>("HueBar").value(), hue) << way;
    EXPECT_EQ(test::Shown("HueLabel"), std::to_string(hue)) << way;
    const auto& plot = dynamic_cast<const TParameterPlot&>(Control("P1"));
    EXPECT_EQ(QColor(plot.Picture().pixel(hue, 145)), QColor(Qt::black)) << way;
    const QColor picked(color.R, color.G, color.B);
    EXPECT_EQ(swatch("pickedColor"), picked) << way;
    EXPECT_EQ(swatch("shapelut"), picked) << way;
    const TJab adjusted =
        AtHue(AdjustLightnessChroma(Color.Transform, {jab.J, jab.Chroma()}, JabToPolar(jab).Hue),
              JabToPolar(jab).Hue);
    const TRgb mapped = TRgb(JabToRgb(Color.Spaces, MapGamut(Color.Transform, adjusted)));
    EXPECT_EQ(swatch("mappedColor"), QColor(mapped.R, mapped.G, mapped.B)) << way;
    const std::string first =
        Control<QPlainTextEdit>("memo").toPlainText().split('\n')[0].toStdString();
    EXPECT_EQ(first, "RGB  : " + std::to_string(color.R) + " , " + std::to_string(color.G) + " , " +
                         std::to_string(color.B))
        << way;
  };

  const QImage bars = Control("P4").grab().toImage();
  Press(Control("P4"), Qt::LeftButton, {300, 20});
  const QRgb bar = bars.pixel(300, 20);
  expectSelected({qRed(bar), qGreen(bar), qBlue(bar)}, "bars");

  for (const auto& [button, at] :
       {std::pair{Qt::LeftButton, QPoint(30, 40)}, std::pair{Qt::MiddleButton, QPoint(100, 20)}}) {
    Press(Control("p"), button, at);
    const QRgb pixel = picture.pixel(at);
    expectSelected({qRed(pixel), qGreen(pixel), qBlue(pixel)}, "preview " + std::to_string(button));
  }

  test::TScript script;
  script.When([] { return qobject_cast<QColorDialog*>(QApplication::activeModalWidget()); },
              [] {
                auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                dialog->setCurrentColor(QColor(200, 30, 90));
                dialog->accept();
              });
  Press(Control("shapelut"), Qt::LeftButton);
  expectSelected({200, 30, 90}, "colour dialog");
}

}  // namespace
}  // namespace pomvex
