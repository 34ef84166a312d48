// The soft-proof window as the settings' kind 11 opens it, with a real picture, driven by clicks.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/counted_string.h"
#include "color/gamut_mapping.h"
#include "driver/dialogs.h"
#include "driver/job_loops.h"
#include "support/sample_job.h"
#include "support/timing.h"
#include "support/window_test.h"
#include "ui/editor/gma_editor.h"
#include "ui/proof/color_graph.h"
#include "ui/proof/scroll_end.h"
#include "ui/proof/soft_proof_window.h"
#include "ui/proof/window_holder.h"
#include "ui/settings/settings_dialog.h"

namespace pomvex {
namespace {

using test::Click;
using test::Control;
using test::Shown;

constexpr const char* kTitle = "Soft Proof Virtual Printout Window V1.0";

TFPREVIEWGMA* Proof() { return dynamic_cast<TFPREVIEWGMA*>(test::FindWindow(kTitle)); }

TFWINDOWHOLDER* WindowList() {
  if (!Proof()) return nullptr;
  for (QMainWindow* window : Proof()->findChildren<QMainWindow*>()) {
    if (auto* list = dynamic_cast<TFWINDOWHOLDER*>(window)) return list;
  }
  return nullptr;
}

QLabel& StatusPanel(int panel) {
  return *Control<QStatusBar>("statusBar").findChildren<QLabel*>().at(panel);
}

QImage ShownPicture() { return Control("p").grab().toImage(); }

// The whole line: a panel that cuts it holds it in its hint.
std::string StatusText(int panel) {
  const QLabel& label = StatusPanel(panel);
  return (label.toolTip().isEmpty() ? label.text() : label.toolTip()).toStdString();
}

// A click that opens a modal window or lets messages through, after the script's step: the script
// takes no further step while one of its own is still running.
void ClickLater(
    const char* name, std::function<void()> then = [] {}) {
  QTimer::singleShot(0, [name, then] {
    Click(name);
    then();
  });
}

class SoftProofWindow : public test::TWindowTest {
 protected:
  SoftProofWindow() {
    Assign(Settings.ProfilePath, test::WriteSampleProfile(Sandbox));
    Settings.GamutMapping.Gma[kContrast] = 0.5;
  }

  // The demonstration's picture, quantized to the most colours that a monitor model allows.
  void UsePicture() {
    Driver.Color.CurrentMonitorModel.PALETTELEVEL = 2000;
    Driver.Color.PreviewColorCount = 2000;
    const QImage picture(SOURCE_DIR "/docs/demo.png");
    ASSERT_FALSE(picture.isNull());
    SetPreviewBitmap(Driver.Color, picture);
  }

  bool OpenProof() { return ChooseSettings(Driver, POMVEX_CHOOSE_SOFT_PROOF); }

  // Contrast up by one nudge on the Image page, which the picture follows at once.
  static void MoreContrast() {
    Click("dimage");
    Click("dmorecontrast");
  }

  QByteArray PrintFlatColors(const std::string& name) {
    QImage picture(64, 8, QImage::Format_RGB32);
    for (int x = 0; x < 64; ++x) {
      for (int y = 0; y < 8; ++y) picture.setPixelColor(x, y, QColor(x * 4, 200 - x * 3, 90));
    }
    Assign(Settings.OutputFile, Sandbox.Path(name));
    EXPECT_TRUE(PrintBitmapJob(Driver, picture, {72, 72}, 0, 0, {name, name}));
    return QByteArray::fromStdString(Sandbox.Read(name));
  }

  test::TScript Operator;
};

TEST_F(SoftProofWindow, AcceptChangesTheNextPrintAndCancelDoesNot) {
  UsePicture();
  const QByteArray before = PrintFlatColors("before.prn");
  Operator.When(Proof, [] {
    MoreContrast();
    Click("cancel");
  });
  EXPECT_FALSE(OpenProof());
  EXPECT_EQ(Settings.GamutMapping.Gma[kContrast], 0.5);
  EXPECT_EQ(PrintFlatColors("cancelled.prn"), before);

  Operator.When(Proof, [] {
    MoreContrast();
    EXPECT_EQ(Shown("labelcontrast"), "54 %");
    Click("accept");
  });
  EXPECT_TRUE(OpenProof());
  EXPECT_EQ(Settings.GamutMapping.Gma[kContrast], 0.54);
  EXPECT_NE(PrintFlatColors("accepted.prn"), before);
}

// No gamma at all shows in the slider's middle, which is a gamma of 0.5 as soon as it is kept.
TEST_F(SoftProofWindow, TheImageSlidersShowTheRecordAndNudgeWithinTheirRange) {
  Settings.GamutMapping.Gma[kGamma] = 0;
  Settings.GamutMapping.Gma[kSaturation] = 0.98;
  Operator.When(Proof, [] {
    Click("dimage");
    EXPECT_EQ(Shown("labelgamma"), "100 %");
    Click("dmoregamma");
    EXPECT_EQ(Shown("labelgamma"), "106 %");
    Click("dmoresaturation");
    EXPECT_EQ(Shown("labelsaturation"), "100 %");
    Click("accept");
  });
  EXPECT_TRUE(OpenProof());
  EXPECT_EQ(Settings.GamutMapping.Gma[kGamma], 0.54);
  EXPECT_EQ(Settings.GamutMapping.Gma[kSaturation], 1.0);
}

// The sample profile has presets for the intents 0, 3 and 2, in that order, but none for 1.
TEST_F(SoftProofWindow, QuickButtonsAndTheListLoadTheProfilesPresets) {
  Operator.When(Proof, [] {
    EXPECT_FALSE(Control("dquick1").isEnabled());
    EXPECT_TRUE(Control("dquick2").isEnabled());
    Click("dquick3");
    EXPECT_EQ(Shown("labelgmadesc"), "Knee");
    EXPECT_EQ(StatusText(0), "Intent: 3 Photo");
    auto& list = Control<QComboBox>("COMBOGMA");
    EXPECT_EQ(list.currentText(), "Knee");
    EXPECT_EQ(list.count(), 4);
    list.setFocus();
    test::PressKey(*list.window(), Qt::Key_Down);
    EXPECT_EQ(Shown("labelgmadesc"), "Plain default");
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.currentText(), "Plain default");
    Click("accept");
  });
  EXPECT_TRUE(OpenProof());
  EXPECT_EQ(TextOf(Settings.GamutMapping.Desc), "Plain default");
  EXPECT_EQ(Settings.GamutMapping.Intent, 0);
}

// A description in the code page rather than UTF-8 is shown readably and chosen by its own bytes,
// by its quick button and by Add All, which numbers each preset's record after its own name.
TEST_F(SoftProofWindow, APresetNamedInTheCodePageIsChosenByItsBytes) {
  UsePicture();
  const std::string knee =
      "Kn\xE9"
      "e";
  {
    TIniFile profile = TIniFile::Load(TextOf(Settings.ProfilePath));
    profile.WriteString("GMA_1", "DESC", knee);
    profile.Save(TextOf(Settings.ProfilePath));
  }
  bool added = false;
  Operator
      .When(Proof,
            [&] {
              Click("dquick3");
              EXPECT_EQ(Shown("labelgmadesc"), "Kn\u00E9e");
              EXPECT_EQ(Control<QComboBox>("COMBOGMA").currentText().toStdString(), "Kn\u00E9e");
              EXPECT_EQ(TextOf(Driver.Color.Transform.CurrentGma.Desc), knee);
              EXPECT_EQ(StatusText(0), "Intent: 3 Photo");
              Click("dadvanced");
              ClickLater("DADDALL", [&] { added = true; });
            })
      .When([&] { return added; },
            [&] {
              std::vector<std::string> descs;
              for (const TGamutMapping& gma : WindowList()->VisibleRecords()) {
                descs.push_back(TextOf(gma.Desc));
              }
              EXPECT_THAT(
                  descs, testing::ElementsAre("Plain default [0]", knee + " [1]", "Cusp clip [2]"));
              Click("cancel");
            });
  EXPECT_FALSE(OpenProof());
}

// 80 x 320 drawn centred in the 367 x 375 box: the picture starts at (143, 27).
TEST_F(SoftProofWindow, WithoutAPictureThePatchesAreShownAndPicked) {
  const TGamutMapping kept = Settings.GamutMapping;
  Operator.When(Proof, [this] {
    EXPECT_EQ(QSize(Driver.Color.Preview.PreviewWidth, Driver.Color.Preview.PreviewHeight),
              QSize(80, 320));
    auto& picture = Control("p");
    Click(picture, {143 + 65, 27 + 25});
    EXPECT_THAT(StatusText(2), testing::StartsWith("RGB 255,0,85  Hue: "));
    Click(picture, {143 + 79, 27 + 319});
    EXPECT_THAT(StatusText(2), testing::StartsWith("RGB 255,255,255  Hue: "));
    Click(picture, {143, 27 + 20 * 11});
    EXPECT_THAT(StatusText(2), testing::StartsWith("RGB 0,170,255  Hue: "));
    for (const QPoint beside : {QPoint(143 + 80, 30), QPoint(142, 30), QPoint(150, 27 + 320)}) {
      Click(picture, beside);
      EXPECT_THAT(StatusText(2), testing::StartsWith("RGB 0,170,255  Hue: "));
    }
    Click("cancel");
  });
  EXPECT_FALSE(OpenProof());
  EXPECT_EQ(std::memcmp(&kept, &Settings.GamutMapping, sizeof kept), 0);
}

TEST_F(SoftProofWindow, AddWaitsForAChangeAfterEachSampleWindow) {
  UsePicture();
  int step = 0;
  Operator
      .When(Proof,
            [&] {
              auto& add = Control<QToolButton>("DGRAB");
              Click(add);
              EXPECT_FALSE(add.isEnabled());
              Click(add);
              ASSERT_NE(WindowList(), nullptr);
              EXPECT_EQ(WindowList()->WindowCount(), 1);
              Click("dcolor");
              auto& hueShift = Control<QScrollBar>("hueShift");
              hueShift.setFocus();
              test::PressKey(*hueShift.window(), Qt::Key_Right);
              step = hueShift.value();
              ASSERT_EQ(std::abs(step), 1);
              EXPECT_EQ(Shown("hueShiftValue"), step > 0 ? "0.01" : "-0.01");
            })
      .When([] { return Control<QToolButton>("DGRAB").isEnabled(); },
            [] {
              Click("DGRAB");
              EXPECT_EQ(WindowList()->WindowCount(), 2);
              Click("accept");
            });
  const std::string desc = TextOf(Settings.GamutMapping.Desc);
  ASSERT_EQ(desc.find(" ["), std::string::npos);
  EXPECT_TRUE(OpenProof());
  const auto& hues = Settings.GamutMapping.Hues;
  EXPECT_EQ(std::count_if(std::begin(hues), std::end(hues),
                          [&](const TGmaHue& hue) { return hue.Params[kHueShift] == step * 0.01; }),
            1);
  EXPECT_EQ(TextOf(Settings.GamutMapping.Desc), desc + " [1]");
}

// A turn of the wheel over an image slider ends its scroll: the picture follows and Add is
// offered again.
TEST_F(SoftProofWindow, AWheelStepEndsAScroll) {
  UsePicture();
  QImage before;
  int position = 0;
  Operator
      .When(Proof,
            [&] {
              Click("DGRAB");
              EXPECT_FALSE(Control("DGRAB").isEnabled());
              before = ShownPicture();
              Click("dimage");
              auto& contrast = Control<QSlider>("sccontrast");
              const QPointF at = QRectF(contrast.rect()).center();
              QWheelEvent wheel(at, contrast.mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {},
                                Qt::NoScrollPhase, false);
              QApplication::sendEvent(&contrast, &wheel);
              position = contrast.value();
              EXPECT_NE(position, 50);
            })
      .When([] { return Control("DGRAB").isEnabled(); },
            [&] {
              EXPECT_NE(ShownPicture(), before);
              Click("accept");
            });
  EXPECT_TRUE(OpenProof());
  EXPECT_DOUBLE_EQ(Settings.GamutMapping.Gma[kContrast], position * 0.01);
}

// The window opens in the middle of the screen; widened by a page button and narrowed by Hide it
// stays centred across it with its top where it was. The colour's line shows what fits its panel.
TEST_F(SoftProofWindow, ItOpensInTheScreensMiddleAndKeepsItsTopAsItsWidthChanges) {
  UsePicture();
  Operator.When(Proof, [] {
    TFPREVIEWGMA& proof = *Proof();
    const QRect screen = proof.screen()->availableGeometry();
    const auto left = [&] {
      return screen.left() + (screen.width() - proof.frameGeometry().width()) / 2;
    };
    const QRect opened = proof.frameGeometry();
    EXPECT_EQ(opened.topLeft(),
              QPoint(left(), screen.top() + (screen.height() - opened.height()) / 2));
    Click(Control("p"), {300, 120});
    std::vector<QString> shown;
    std::vector<int> widths;
    for (const char* button : {"dcolor", "hideVellamint"}) {
      Click(button);
      QApplication::processEvents();
      // The test's screen is narrower than the wide window, and its platform sets a window that
      // starts left of the screen 2 pixels to the right.
      EXPECT_NEAR(proof.frameGeometry().left(), left(), 2) << button;
      EXPECT_EQ(proof.frameGeometry().top(), opened.top()) << button;
      const QLabel& line = StatusPanel(2);
      EXPECT_LE(line.minimumSizeHint().width(), line.width()) << button;
      shown.push_back(line.text());
      widths.push_back(proof.width());
    }
    EXPECT_GT(widths[0], 700);
    EXPECT_LT(widths[1], 500);
    const QString full = StatusPanel(2).toolTip();
    EXPECT_TRUE(full.startsWith("RGB "));
    EXPECT_TRUE(full.startsWith(shown[0].chopped(1))) << shown[0].toStdString();
    EXPECT_LT(shown[1].size(), shown[0].size());
    Click("cancel");
  });
  EXPECT_FALSE(OpenProof());
}

// The first preset's window is there, the loop lets messages through, and the user tries another
// command, then closes the proof, which frees the window list: also when the loop was started from
// the list itself.
TEST_F(SoftProofWindow, ClosingWhileAddAllRunsStopsIt) {
  UsePicture();
  const std::function<void()> starts[] = {[] {
                                            Click("dadvanced");
                                            ClickLater("DADDALL");
                                          },
                                          [] {
                                            Click("dshowwindowlist");
                                            QAction* addAll =
                                                WindowList()->findChild<QAction*>("toolallAction");
                                            ASSERT_NE(addAll, nullptr);
                                            QTimer::singleShot(0, addAll, &QAction::trigger);
                                          }};
  for (const auto& start : starts) {
    Operator.When(Proof, start)
        .When([] { return WindowList() && WindowList()->WindowCount() == 1; },
              [] {
                // Another command waits for the loop: it would have asked first.
                Click("dprintmini");
                EXPECT_EQ(QApplication::activeModalWidget(), Proof());
                Click("cancel");
              });
    EXPECT_FALSE(OpenProof());
    EXPECT_EQ(TextOf(Driver.Color.Transform.CurrentGma.Desc), "Plain default [0]");
  }
}

// A step of the hue slider lets messages through before it redraws the grids and the graph; a
// click on Cancel waiting among them closes the proof, and with it the graph, meanwhile.
TEST_F(SoftProofWindow, ClosingWhileASliderLetsMessagesThroughLeavesTheGraphAlone) {
  UsePicture();
  Operator.When(Proof, [] {
    Click("dcolor");
    Click("DSHOWGRAPH");
    TFCOLORGRAPH* graph = nullptr;
    for (QWidget* child : Proof()->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<TFCOLORGRAPH*>(child)) graph = found;
    }
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->isVisible());
    QTimer::singleShot(0, [] {
      auto& cancel = Control("cancel");
      for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(&cancel, new QMouseEvent(type, QPointF(5, 5), QPointF(5, 5),
                                                             Qt::LeftButton, Qt::LeftButton, {}));
      }
      auto& hueShift = Control<QScrollBar>("hueShift");
      hueShift.setFocus();
      test::PressKey(*hueShift.window(), Qt::Key_Right);
    });
  });
  EXPECT_FALSE(OpenProof());
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_EQ(dynamic_cast<TFCOLORGRAPH*>(window), nullptr);
  }
}

// With no sample window, Samples adds one for every preset first; the sheet's window file takes
// the first free number in the host folder, and a wizard cancelled writes none.
TEST_F(SoftProofWindow, SamplesAddsThePresetsAndNamesTheWindowFile) {
  UsePicture();
  Sandbox.Write("host/GMW0001.GMW", "");
  Operator
      .When(Proof,
            [] {
              Click("dadvanced");
              ClickLater("DPRINT");
            })
      .When([] { return test::FindWindow("Print GMA Samples (GMW0002.GMW)"); },
            [] {
              EXPECT_EQ(WindowList()->WindowCount(), 3);
              Click("cancelButton");
            })
      .When([] { return QApplication::activeModalWidget() == Proof(); }, [] { Click("cancel"); });
  EXPECT_FALSE(OpenProof());
  EXPECT_FALSE(std::filesystem::exists(Sandbox.Path("host/GMW0002.GMW")));
}

// Printing reloads the settings' mapping; the window's edits must still be there after it.
TEST_F(SoftProofWindow, TheThumbnailPrintsAndKeepsTheEditedMapping) {
  UsePicture();
  Assign(Settings.OutputFile, Sandbox.Path("thumbnail.prn"));
  bool printed = false;
  Operator
      .When(Proof,
            [&] {
              MoreContrast();
              ClickLater("dprintmini", [&] { printed = true; });
            })
      .Answer("Print Preview Thumbnail?", QMessageBox::Yes)
      .When([&] { return printed; },
            [this] {
              EXPECT_GT(std::filesystem::file_size(Sandbox.Path("thumbnail.prn")), 0u);
              EXPECT_EQ(Driver.Color.Transform.CurrentGma.Gma[kContrast], 0.54);
              EXPECT_EQ(Shown("labelcontrast"), "54 %");
              EXPECT_EQ(QGuiApplication::clipboard()->image().width(),
                        Driver.Color.Preview.PreviewWidth);
              Click("accept");
            });
  EXPECT_TRUE(OpenProof());
  EXPECT_EQ(Settings.GamutMapping.Gma[kContrast], 0.54);
}

// UCR / GCR edits the engine's black generation, which the settings take only with the proof;
// Make Default writes the edited mapping into the profile as its default.
TEST_F(SoftProofWindow, TheOptionsPageEditsBlackGenerationAndTheProfilesDefault) {
  UsePicture();
  const TBlackGeneration kept = Settings.BlackGeneration;
  for (const bool accept : {false, true}) {
    Operator
        .When(Proof,
              [] {
                MoreContrast();
                Click("dadvanced");
                ClickLater("blackGeneration");
              })
        .When([] { return test::FindWindow("Black Generation Options"); },
              [] {
                Control<QDoubleSpinBox>("RXMAXINK").setValue(200);
                Click("Button3");
              })
        .Then([] { ClickLater("makeDefault"); })
        .Answer("Do you want to replace the profile", QMessageBox::Yes)
        .When(
            [] {
              return !QApplication::activeModalWidget() ||
                     QApplication::activeModalWidget() == Proof();
            },
            [accept] { Click(accept ? "accept" : "cancel"); });
    EXPECT_EQ(OpenProof(), accept);
    EXPECT_EQ(Settings.BlackGeneration.InkLimit, accept ? 510 : kept.InkLimit);
    TGamutMapping written{};
    ReadGmaSection(written, TIniFile::Load(Driver.Color.ProfilePath), "GMA_0");
    EXPECT_EQ(written.Gma[kContrast], 0.54);
  }
}

QFileDialog* ShownFileDialog() {
  return dynamic_cast<QFileDialog*>(QApplication::activeModalWidget());
}

// Save GMA names the record after its file; a file made for another profile is loaded after the
// error box.
TEST_F(SoftProofWindow, ARecordFileIsSavedAndOpenedAgain) {
  UsePicture();
  const std::string path = Driver.Color.HostDir + "Proof.gma";
  const std::string folder = Driver.Color.HostDir;
  const auto choose = [path, folder](const char* title) {
    return [path, folder, title] {
      QFileDialog& dialog = *ShownFileDialog();
      EXPECT_EQ(dialog.windowTitle(), title);
      EXPECT_EQ(dialog.nameFilters(), QStringList("GMA Settings (*.gma)"));
      EXPECT_EQ(dialog.directory().absolutePath().toStdString() + "/", folder);
      dialog.selectFile(QString::fromStdString(path));
      static_cast<QDialog&>(dialog).accept();
    };
  };
  bool saved = false, opened = false;
  Operator
      .When(Proof,
            [&] {
              MoreContrast();
              Click("dadvanced");
              ClickLater("saveGma", [&] { saved = true; });
            })
      .When(ShownFileDialog, choose("Save GMA Settings"))
      .When([&] { return saved; },
            [&] {
              TIniFile file = TIniFile::Load(path);
              EXPECT_EQ(file.ReadString("GMW_0", "DESC"), "Proof.gma");
              file.WriteString("GMA WINDOWS", "PROFILENAME", "Matte.icc");
              file.Save(path);
              Click("dimage");
              Click("dcontrastreset");
              EXPECT_EQ(Shown("labelcontrast"), "50 %");
              Click("dadvanced");
              ClickLater("openGma", [&] { opened = true; });
            })
      .When(ShownFileDialog, choose("Open GMA Settings"))
      .Answer("This GMA file was created for a different profile!", QMessageBox::Ok)
      .When([&] { return opened; },
            [] {
              EXPECT_EQ(Shown("labelgmadesc"), "Proof.gma");
              EXPECT_EQ(Shown("labelcontrast"), "54 %");
              Click("cancel");
            });
  EXPECT_FALSE(OpenProof());
}

// The settings window's Advanced menu opens the soft proof on the block's records.
TEST_F(SoftProofWindow, EditGmaWindowOpensTheProofFromTheSettings) {
  UsePicture();
  Tfsettings dialog(Driver);
  dialog.DataToScreen();
  dialog.show();
  QAction* edit = nullptr;
  std::vector<QMenu*> menus = {dialog.findChild<QToolButton*>("advanced")->menu()};
  while (!menus.empty()) {
    QMenu* menu = menus.back();
    menus.pop_back();
    for (QAction* action : menu->actions()) {
      if (action->menu()) menus.push_back(action->menu());
      if (action->text() == "Edit GMA Window") edit = action;
    }
  }
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isEnabled());
  Operator.When(Proof, [] {
    MoreContrast();
    Click("accept");
  });
  edit->trigger();
  EXPECT_EQ(Settings.GamutMapping.Gma[kContrast], 0.54);
}

// Each page grabbed for a look, and the time that the picture takes to follow the end of a drag
// over 2000 colours, and the grids a step of the drag.
TEST_F(SoftProofWindow, EveryPageShowsThePictureAndFollowsTheSliders) {
  UsePicture();
  ASSERT_GT(Driver.Color.Preview.PreviewPalette.size(), 1900u);
  Operator.When(Proof, [] {
    TFPREVIEWGMA& proof = *Proof();
    Click(Control("p"), {300, 120});  // the colour wheel's red
    for (const char* page : {"dcolor", "dimage", "dadvanced"}) {
      Click(page);
      EXPECT_TRUE(proof.grab().save(QString(TEST_DIR "/soft_proof_%1.png").arg(page)));
    }
    Click("hideOptions");
    EXPECT_TRUE(proof.grab().save(TEST_DIR "/soft_proof_hidden.png"));
    Click("dcolor");
    Control<QScrollBar>("patchCount").setValue(15);
    const double picture = test::Milliseconds(test::FastestOf(9, [&] {
      proof.RefreshPreview();
      proof.RepaintPicture();
    }));
    const double grids = test::Milliseconds(test::FastestOf(9, [&] { proof.PaintPatchGrids(); }));
    std::printf("picture after a drag: %.1f ms, 15 x 15 grids: %.1f ms\n", picture, grids);
    if (test::kTimesCount) {
      EXPECT_LT(picture, 50);
      EXPECT_LT(grids, 50);
    }
    Click("cancel");
  });
  EXPECT_FALSE(OpenProof());
}

// The gamut mapping editor from the Options page's "Advanced".

constexpr const char* kEditorTitle = "Gamut Mapping Editor V1.0";
constexpr const char* kAdvancedWarning =
    "This feature is an advanced configuration option for factory settings.\n"
    "Unless you have been told to use this feature, you should not alter\n"
    "any of these settings.\n"
    "\n"
    "Do you wish to cancel this operation?";

QWidget* Editor() { return test::FindWindow(kEditorTitle); }

bool AnyEditor() {
  const QWidgetList widgets = QApplication::allWidgets();
  return std::ranges::any_of(widgets, [](QWidget* w) { return dynamic_cast<Tfmakegma*>(w); });
}

QMessageBox* ShownMessageBox() {
  return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

void PressRight(QWidget& widget) {
  QWindow* window = widget.window()->windowHandle();
  const QPoint at = widget.mapTo(widget.window(), QPoint(4, 4));
  QTest::mousePress(window, Qt::RightButton, {}, at);
  QTest::mouseRelease(window, Qt::RightButton, {}, at);
}

// A bar of the editor one step on by an arrow key, which answers the bar's new position.
int StepBar(const char* name) {
  auto& bar = Control<QScrollBar>(name);
  const int before = bar.value();
  bar.setFocus();
  test::PressKey(*bar.window(), Qt::Key_Right);
  EXPECT_NE(bar.value(), before);
  return bar.value();
}

// "Advanced", answered No: the editor opens. The flag tells when the command has ended.
void OpenEditor(test::TScript& script, bool& ended) {
  script
      .Then([&ended] {
        ended = false;
        Click("dadvanced");
        ClickLater("advanced", [&ended] { ended = true; });
      })
      .Answer(kAdvancedWarning, QMessageBox::No);
}

TEST_F(SoftProofWindow, AdvancedWarnsAndYesKeepsTheProofAsItWas) {
  bool ended = false;
  Operator
      .When(Proof,
            [&] {
              MoreContrast();
              Click("dadvanced");
              ClickLater("advanced", [&] { ended = true; });
            })
      .When(ShownMessageBox,
            [] {
              EXPECT_EQ(ShownMessageBox()->windowTitle(), "Warning");
              EXPECT_EQ(test::Answer(QMessageBox::Yes), kAdvancedWarning);
            })
      .When([&] { return ended; },
            [] {
              EXPECT_FALSE(AnyEditor());
              Click("dimage");
              EXPECT_EQ(Shown("labelcontrast"), "54 %");
              Click("accept");
            });
  EXPECT_TRUE(OpenProof());
  EXPECT_EQ(Settings.GamutMapping.Gma[kContrast], 0.54);
}

// The editor loads another profile whole and changes the record; once it has closed, the proof is
// back on its own profile, table and switch, and shows the profile's default record (contrast 44),
// picture and status just as choosing that record from the proof's presets does.
TEST_F(SoftProofWindow, AfterTheEditorTheProofShowsItsOwnProfilesDefaultRecord) {
  UsePicture();
  const std::string own = TextOf(Settings.ProfilePath);
  const std::string other = Sandbox.Path("Profiles/other.icc");
  {
    TIniFile profile = TIniFile::Load(own);
    profile.WriteString("GMA_0", "DESC", "Other default");
    profile.WriteString("GMA_0", "GMA", "0.1250,0.9000,0.8000,0.7000,0.5000,0.3800,0");
    profile.WriteString("WhitePoint", "Xn", "0.9");
    profile.Save(Sandbox.Write("Profiles/other.icc", ""));
    Sandbox.Write("Profiles/other.LUT", Sandbox.Read("gloss.LUT"));
  }
  TColorEngine& color = Driver.Color;
  QImage ownPicture;
  std::string ownStatus[3];
  TColorTriple ownWhite{};
  std::string ownTable;
  bool ended = false, chosen = false;
  Operator.When(Proof, [&] {
    Click(Control("p"), {300, 120});
    Click("dquick0");
    ownPicture = ShownPicture();
    for (int panel = 0; panel < 3; ++panel) ownStatus[panel] = StatusText(panel);
    ownWhite = color.Spaces.ProfileWhite;
    ownTable = color.InkLutPath;
    EXPECT_EQ(color.InkLut, nullptr);  // the soft proof needs none
    EXPECT_EQ(Shown("labelgmadesc"), "Plain default");
    MoreContrast();
    EXPECT_NE(ShownPicture(), ownPicture);
  });
  OpenEditor(Operator, ended);
  Operator
      .When(Editor,
            [&] {
              EXPECT_EQ(Shown("LABEL_PROFILE"), own);
              EXPECT_TRUE(Editor()->grab().save(TEST_DIR "/soft_proof_editor.png"));
              QWidget& image = Control("previewImage");
              EXPECT_EQ(image.size(),
                        QSize(color.Preview.PreviewWidth, color.Preview.PreviewHeight));
              TPreview original = color.Preview;
              ShowOriginalPalette(original, color.Spaces);
              EXPECT_EQ(image.grab().toImage().convertToFormat(QImage::Format_RGB32),
                        RenderPreview(original, 0, 0).convertToFormat(QImage::Format_RGB32));
              QTimer::singleShot(0, [&] {
                Click("LABEL_PROFILE");
                chosen = true;
              });
            })
      .When(ShownFileDialog,
            [&] {
              ShownFileDialog()->selectFile(QString::fromStdString(other));
              static_cast<QDialog*>(ShownFileDialog())->accept();
            })
      .When([&] { return chosen; },
            [&] {
              EXPECT_EQ(Shown("LABEL_PROFILE"), other);
              Click("dloadlut");
              EXPECT_EQ(color.ProfilePath, other);
              EXPECT_EQ(TextOf(color.Transform.CurrentGma.Desc), "Other default");
              EXPECT_NE(color.InkLut, nullptr);
              Click("lcMap");
              EXPECT_FALSE(color.Transform.GmaReadFlag);
              const int contrast = StepBar("ContrastBar");
              EXPECT_DOUBLE_EQ(color.Transform.CurrentGma.Gma[kContrast], contrast / 100.0);
              Editor()->close();
            })
      .When([&] { return ended; },
            [&] {
              EXPECT_FALSE(AnyEditor());
              EXPECT_EQ(color.ProfilePath, own);
              EXPECT_EQ(color.InkLutPath, ownTable);
              EXPECT_EQ(color.InkLut, nullptr);
              EXPECT_TRUE(color.Transform.GmaReadFlag);
              EXPECT_EQ(color.Spaces.ProfileWhite, ownWhite);
              EXPECT_EQ(Shown("labelgmadesc"), "Plain default");
              Click("dimage");
              EXPECT_EQ(Shown("labelcontrast"), "44 %");
              for (int panel = 0; panel < 3; ++panel)
                EXPECT_EQ(StatusText(panel), ownStatus[panel]);
              EXPECT_EQ(ShownPicture(), ownPicture);
              EXPECT_EQ(Control<QComboBox>("COMBOGMA").count(), 4);
              EXPECT_TRUE(Proof()->grab().save(TEST_DIR "/soft_proof_after_editor.png"));
              Click("accept");
            });
  EXPECT_TRUE(OpenProof());
  EXPECT_EQ(TextOf(Settings.GamutMapping.Desc), "Plain default");
  EXPECT_EQ(Settings.GamutMapping.Gma[kContrast], 0.44);
}

// The store and the slots are the library's: the next soft proof's editor recalls them.
TEST_F(SoftProofWindow, TheEditorsStoreAndSlotsOutliveItAndTheProof) {
  bool ended = false;
  int stored = 0, inSlot = 0;
  Operator.When(Proof, [] {});
  OpenEditor(Operator, ended);
  Operator
      .When(Editor,
            [&] {
              EXPECT_EQ(Control<QScrollBar>("ContrastBar").value(), 50);
              stored = StepBar("ContrastBar");
              Click("StoreButton");
              inSlot = StepBar("ContrastBar");
              PressRight(Control("Slot1Button"));
              Editor()->close();
            })
      .When([&] { return ended; }, [] { Click("cancel"); });
  EXPECT_FALSE(OpenProof());

  Operator.When(Proof, [] {});
  OpenEditor(Operator, ended);
  Operator
      .When(Editor,
            [&] {
              EXPECT_EQ(Control<QScrollBar>("ContrastBar").value(), 50);
              Click("RecallButton");
              EXPECT_EQ(Control<QScrollBar>("ContrastBar").value(), stored);
              Click("Slot1Button");
              EXPECT_EQ(Control<QScrollBar>("ContrastBar").value(), inSlot);
              Editor()->close();
            })
      .When([&] { return ended; }, [] { Click("cancel"); });
  EXPECT_FALSE(OpenProof());
}

// The end of a scroll by each of the user's gestures on a bar alone.

class TBar : public QScrollBar {
 public:
  TBar() : QScrollBar(Qt::Horizontal) {
    setRange(0, 100);
    setPageStep(10);
    setValue(50);
    resize(300, 20);
    show();
  }

  QPoint Centre(QStyle::SubControl part) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this).center();
  }
};

class ScrollEnd : public test::TWindowTest {
 protected:
  ScrollEnd() {
    OnScrollEnd(Bar, Bar, [this] {
      ++Ends;
      EndedAt = Bar.value();
    });
  }

  // Longer than the wheel's rest.
  static void Settle() { QTest::qWait(kWheelRestMs + 100); }

  void Turn(int steps) {
    const QPointF at(150, 10);
    for (int i = 0; i < steps; ++i) {
      QWheelEvent wheel(at, Bar.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                        false);
      QApplication::sendEvent(&Bar, &wheel);
    }
  }

  void AutoRepeat(int times) {
    for (int i = 0; i < times; ++i) {
      for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent key(type, Qt::Key_Right, Qt::NoModifier, QString(), /*autorep=*/true);
        QApplication::sendEvent(&Bar, &key);
      }
    }
  }

  TBar Bar;
  int Ends = 0;
  int EndedAt = -1;
};

TEST_F(ScrollEnd, AHeldArrowOrKeyEndsOnceWhenLetGo) {
  // The arrow repeats its step after half a second.
  const QPoint arrow = Bar.Centre(QStyle::SC_ScrollBarAddLine);
  QTest::mousePress(&Bar, Qt::LeftButton, {}, arrow);
  QTest::qWait(900);
  EXPECT_GT(Bar.value(), 53);
  EXPECT_EQ(Ends, 0);
  QTest::mouseRelease(&Bar, Qt::LeftButton, {}, arrow);
  Settle();
  EXPECT_EQ(Ends, 1);
  EXPECT_EQ(EndedAt, Bar.value());

  const int before = Bar.value();
  QTest::keyPress(&Bar, Qt::Key_Right);
  AutoRepeat(3);
  Settle();
  EXPECT_EQ(std::abs(Bar.value() - before), 4);  // a scroll bar's keys go either way
  EXPECT_EQ(Ends, 1);
  QTest::keyRelease(&Bar, Qt::Key_Right);
  Settle();
  EXPECT_EQ(Ends, 2);
  EXPECT_EQ(EndedAt, Bar.value());
}

TEST_F(ScrollEnd, AClickOnTheGrooveADragAndAWheelTurnEachEndOnce) {
  const struct {
    const char* Gesture;
    std::function<void()> Act;
    int Move;  // how far, either way; 0: some way
  } cases[] = {
      {"groove",
       [this] {
         QTest::mouseClick(&Bar, Qt::LeftButton, {}, Bar.Centre(QStyle::SC_ScrollBarSubPage));
       },
       10},
      {"thumb",
       [this] {
         const QPoint thumb = Bar.Centre(QStyle::SC_ScrollBarSlider);
         QTest::mousePress(&Bar, Qt::LeftButton, {}, thumb);
         for (int dx = 10; dx <= 40; dx += 10) QTest::mouseMove(&Bar, thumb + QPoint(dx, 0));
         QTest::qWait(50);
         EXPECT_EQ(Ends, 0) << "while dragged";
         QTest::mouseRelease(&Bar, Qt::LeftButton, {}, thumb + QPoint(40, 0));
       },
       0},
      {"wheel", [this] { Turn(1); }, 3},
      {"quick wheel turns", [this] { Turn(3); }, 9},
      {"key", [this] { QTest::keyClick(&Bar, Qt::Key_Left); }, 1},
  };
  for (const auto& item : cases) {
    Ends = 0;
    Bar.setValue(50);
    item.Act();
    Settle();
    EXPECT_EQ(Ends, 1) << item.Gesture;
    EXPECT_EQ(EndedAt, Bar.value()) << item.Gesture;
    if (item.Move != 0) {
      EXPECT_EQ(std::abs(Bar.value() - 50), item.Move) << item.Gesture;
    } else {
      EXPECT_GT(Bar.value(), 50) << item.Gesture;
    }
  }
  Ends = 0;
  Bar.setValue(20);
  Settle();
  EXPECT_EQ(Ends, 0) << "set by the program";
}

}  // namespace
}  // namespace pomvex
