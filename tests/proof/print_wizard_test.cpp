// The sample print wizard and its header picture editor, driven by clicks, printing through the
// driver's own tools callback.
#include "ui/proof/print_wizard.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <filesystem>

#include "base/counted_string.h"
#include "color/preview.h"
#include "drawing/sample_sheet.h"
#include "driver/dialogs.h"
#include "support/print_stream.h"
#include "support/sample_job.h"
#include "support/window_test.h"
#include "ui/settings/length_edit.h"

namespace pomvex {
namespace {

using test::Click;
using test::Control;

constexpr TRgb kLabWhite = {.R = 128, .G = 128, .B = 255};
// As the message box shows it, a line to each "\r".
constexpr char kPrinted[] =
    "Samples Printed.\nYou can retrieve the sample windows by\nloading the GMW file into the "
    "window list.";

std::string Text(const char* name) { return Control<QAbstractSpinBox>(name).text().toStdString(); }
void PressKeyTo(const char* title, Qt::Key key) { test::PressKey(*test::FindWindow(title), key); }
int Page() { return Control<QStackedWidget>("PageControl1").currentIndex(); }
QImage HeaderShown() { return Control<QLabel>("Image2").pixmap().toImage(); }

class PrintWizard : public test::TWindowTest {
 protected:
  PrintWizard() {
    Assign(Settings.ProfilePath, test::WriteSampleProfile(Sandbox));
    Assign(Settings.OutputFile, Sandbox.Path("samples.prn"));
    LoadProfile(Driver.Color, TextOf(Settings.ProfilePath), /*withTable=*/false);
    // The driver's own callback, as the soft proof installs it; the sheet is kept on the way.
    Driver.Color.ToolsCallback = [this](int32_t request, const QImage& bitmap, TPoint dpi) {
      Sheets.push_back(bitmap.copy());
      Dpis.push_back(dpi);
      PluginToolsCallback(Driver, request, bitmap, dpi);
    };
    Driver.Color.MediaSize = {1'320'000, 0};
    SetPreviewBitmap(Driver.Color, MakeBitmap(320, 240, [](int x, int y) {
                       return TRgb{x * 255 / 319, y * 255 / 239, 90};
                     }));
    for (int i = 1; i <= 5; ++i) {
      TGamutMapping gma = Settings.GamutMapping;
      Assign(gma.Desc, "Sample " + std::to_string(i));
      gma.Gma[kSaturation] = 0.2 * i;
      Samples.push_back(gma);
    }
  }

  std::unique_ptr<Tfprintwiz> Open(int count = 5) {
    auto wizard = std::make_unique<Tfprintwiz>(Driver.Color, User, nullptr);
    wizard->SetWindowFile(Sandbox.Path("host/GMW0001.GMW"));
    wizard->SetSamples({Samples.begin(), Samples.begin() + count});
    wizard->CalculateLayout();
    wizard->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
    return wizard;
  }

  static void GoToPage(int page) {
    while (Page() < page) Click("nextButton");
  }

  // The soft proof's own mapping and black generation, as edited behind its sliders.
  void MakeEditsCurrent() {
    TGamutMapping edited = Settings.GamutMapping;
    Assign(edited.Desc, "Edited");
    edited.Gma[kContrast] = 0.7;
    SetGmaSettings(Driver.Color, edited);
    Driver.Color.CurrentBlackGen.InkLimit = 700;
    EditedPreview = RenderMappedLab(Driver.Color.Preview, Driver.Color.Spaces);
  }
  void ExpectEditsCurrent(const std::string& when) const {
    const TGamutMapping& current = Driver.Color.Transform.CurrentGma;
    EXPECT_EQ(TextOf(current.Desc), "Edited") << when;
    EXPECT_EQ(current.Gma[kContrast], 0.7) << when;
    EXPECT_EQ(Driver.Color.CurrentBlackGen.InkLimit, 700) << when;
    EXPECT_TRUE(RenderMappedLab(Driver.Color.Preview, Driver.Color.Spaces) == EditedPreview)
        << when;
  }

  std::vector<TGamutMapping> Samples;
  std::vector<QImage> Sheets;
  std::vector<TPoint> Dpis;
  QImage EditedPreview;
};

TEST_F(PrintWizard, BackAndNextStepThroughTheFivePages) {
  const auto wizard = Open();
  EXPECT_EQ(wizard->windowTitle(), "Print GMA Samples (GMW0001.GMW)");
  EXPECT_EQ(Page(), 0);
  EXPECT_FALSE(Control("backButton").isEnabled());
  {
    test::TScript script;
    bool modal = false;
    script.When([] { return test::FindWindow("Custom Color Charts"); },
                [&] {
                  modal = test::FindWindow("Custom Color Charts")->isModal();
                  PressKeyTo("Custom Color Charts", Qt::Key_Escape);
                });
    Click("colorChartsButton");
    EXPECT_TRUE(modal);
    EXPECT_EQ(test::FindWindow("Custom Color Charts"), nullptr);
  }
  std::vector<std::pair<int, bool>> steps;
  for (int i = 0; i < 4; ++i) {
    Click("nextButton");
    steps.emplace_back(Page(), Control("nextButton").isEnabled());
  }
  EXPECT_EQ(steps,
            (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}, {4, false}}));
  EXPECT_TRUE(Control("backButton").isEnabled());
  for (int i = 0; i < 4; ++i) Click("backButton");
  EXPECT_EQ(Page(), 0);
  EXPECT_FALSE(Control("backButton").isEnabled());
  EXPECT_TRUE(Control("nextButton").isEnabled());
  Click("cancelButton");
  EXPECT_EQ(wizard->result(), QDialog::Rejected);
  EXPECT_TRUE(Sheets.empty());
}

// 2 inch tiles: gap Round(12.7 / 0.2117) = 60 and page Round(200 / 0.2117) = 945 hold two 320-pixel
// tiles a row; the 1320 mm roll holds all five. A typed "20 mm" gap is 189 pixels of 1-inch tiles.
TEST_F(PrintWizard, EachChangeLaysTheSheetOutAgain) {
  const auto wizard = Open();
  GoToPage(1);
  EXPECT_TRUE(Control<QRadioButton>("RadioButton5").isChecked());
  EXPECT_EQ(Text("mmtilesize") + " / " + Text("mmgapsize"), "1 in / 0.5 in");
  EXPECT_EQ(Control<QLabel>("Label14").text(), "4 x 2 tiles.");
  Click("RadioButton7");
  EXPECT_EQ(Text("mmtilesize"), "2 in");
  EXPECT_EQ(Control<QLabel>("Label14").text(), "2 x 3 tiles.");
  GoToPage(3);
  EXPECT_EQ(Text("mmpagewidth"), "7.874 in");
  Click("RadioButton8");
  EXPECT_EQ(Control<TLengthEdit>("mmpagewidth").Millimetres(), 1320);
  EXPECT_EQ(Control<QLabel>("Label14").text(), "5 x 1 tiles.");
  Click("RadioButton9");
  Click("backButton");
  Click("backButton");
  Click("RadioButton5");

  QAbstractSpinBox& gap = Control<QAbstractSpinBox>("mmgapsize");
  Click(gap);
  QTest::keyClick(&gap, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&gap, "20 mm");
  QTest::keyClick(&gap, Qt::Key_Return);
  EXPECT_EQ(Text("mmgapsize"), "20 mm");
  EXPECT_EQ(Control<TLengthEdit>("mmgapsize").Millimetres(), 20);
  // 320 + 189 + 320 + 189 + 320 = 1338, and a fourth tile would end at 1847, within 1890.
  GoToPage(3);
  EXPECT_EQ(Control<QLabel>("Label14").text(), "4 x 2 tiles.");
  EXPECT_EQ(Text("mmNumEdit4"), "195.47 mm");  // 1847 x 25.4 / 240
  Click("backButton");
  Click(Control("CheckBox1"), {4, Control("CheckBox1").height() / 2});
  GoToPage(3);
  EXPECT_EQ(Text("mmNumEdit5"), "108.9 mm");  // (40 + 400 + 189 + 400) x 25.4 / 240
}

// The worked sheet: 1640 x 720 at 320 dpi, which the 720 dpi printer prints as 3690 x 1620 dots.
TEST_F(PrintWizard, PrintHandsTheLaidOutSheetToTheDriver) {
  MakeEditsCurrent();
  const auto wizard = Open();
  GoToPage(4);
  std::vector<std::string> progress;
  test::TScript script;
  script
      .When([] { return !Control<QLabel>("progressText").text().isEmpty(); },
            [&] {
              progress.push_back(test::Shown("progressText") + " " + test::Shown("ProgressBar1"));
            })
      .Answer(kPrinted, QMessageBox::Ok);
  Click("SpeedButton1");
  ASSERT_EQ(wizard->result(), QDialog::Accepted);
  ASSERT_EQ(Sheets.size(), 1U);
  EXPECT_THAT(progress, testing::ElementsAre("Generating: 1/5 20"));
  const QImage& sheet = Sheets[0];
  EXPECT_EQ(sheet.size(), QSize(1640, 720));
  EXPECT_EQ(Dpis[0].x, 320);
  EXPECT_EQ(Dpis[0].y, 320);
  EXPECT_EQ(ColorAt(sheet, 380, 100), kLabWhite);   // between the first two tiles
  EXPECT_EQ(ColorAt(sheet, 1639, 719), kLabWhite);  // below the fourth tile of the first row
  EXPECT_NE(ColorAt(sheet, 440 + 10, 40 + 10), kLabWhite);  // the second tile's preview
  const QImage caption = RenderCaption(Driver.Color, "Sample 2");
  int differ = 0;  // under the second tile's 240 rows of preview
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 240; ++x)
      differ += ColorAt(sheet, 440 + x, 280 + y) != ColorAt(caption, x, y);
  }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1640, 720));

  const test::TPrintedRaster printed =
      test::ReadRaster(test::ReadWholeFile(Sandbox.Path("samples.prn")));
  EXPECT_EQ(QSize(printed.Width, printed.RowCount), QSize(3690, 1620));
  // Neither the samples nor the settings that the driver reloaded replace the window's edits.
  ExpectEditsCurrent("printed");
}

// The soft proof hands over every visible window; the sheet holds the first 36, in their order:
// 4 a row, 9 rows of 280 with 8 gaps of 120 below the title, and "Sample 36" last, in column 3 of
// row 8.
TEST_F(PrintWizard, TheFirstThirtySixSamplesAreTaken) {
  for (int i = 6; i <= 40; ++i) {
    Samples.push_back(Samples[0]);
    Assign(Samples.back().Desc, "Sample " + std::to_string(i));
  }
  const auto wizard = Open(40);
  GoToPage(4);
  EXPECT_EQ(Control<QLabel>("Label14").text(), "4 x 9 tiles.");
  std::string progress;
  test::TScript script;
  script
      .When([] { return !Control<QLabel>("progressText").text().isEmpty(); },
            [&] { progress = test::Shown("progressText"); })
      .Answer(kPrinted, QMessageBox::Ok);
  Click("SpeedButton1");
  ASSERT_EQ(Sheets.size(), 1U);
  EXPECT_EQ(progress, "Generating: 1/36");
  ASSERT_EQ(Sheets[0].size(), QSize(1640, 40 + 9 * 280 + 8 * 120));
  const QImage last = RenderCaption(Driver.Color, "Sample 36");
  int differ = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 240; ++x)
      differ += ColorAt(Sheets[0], 3 * 440 + x, 40 + 8 * 400 + 240 + y) != ColorAt(last, x, y);
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(PrintWizard, WhatWasNotPrintedIsSaid) {
  struct TCase {
    const char* Name;
    int Count;
    double TileMm, GapMm;  // 0.0001 mm tiles make a 400 mm gap 960 million pixels wide
    bool Callback;
    const char* Message;
    const char* Arrangement;
  };
  const TCase cases[] = {
      {"none", 0, 25.4, 12.7, true, "No samples were printed: there is no sample window to print.",
       "0 x 0 tiles."},
      // The 1000 mm page is held at 2^31 - 1 pixels: room for two tiles and a gap.
      {"too large", 2, 0.0001, 400, true,
       "Unable to generate preview!\nThe sample sheet is too large", "2 x 1 tiles."},
      // A gap of 2.4e9 pixels, held at 2^31 - 1 too, leaves a row for each tile.
      {"beyond int", 2, 0.0001, 1000, true,
       "Unable to generate preview!\nThe sample sheet is too large", "1 x 2 tiles."},
      {"no printer", 2, 25.4, 12.7, false, "No samples were printed: no printer is connected",
       "2 x 1 tiles."},
  };
  MakeEditsCurrent();
  for (const TCase& c : cases) {
    if (!c.Callback) Driver.Color.ToolsCallback = nullptr;
    QApplication::clipboard()->clear();
    const auto wizard = Open(c.Count);
    Control<TLengthEdit>("mmtilesize").SetMillimetres(c.TileMm);
    Control<TLengthEdit>("mmgapsize").SetMillimetres(c.GapMm);
    Control<TLengthEdit>("mmpagewidth").SetMillimetres(1000);
    wizard->CalculateLayout();
    EXPECT_EQ(Control<QLabel>("Label14").text(), c.Arrangement) << c.Name;
    GoToPage(4);
    test::TScript script;
    script.Answer(c.Message, QMessageBox::Ok);
    Click("SpeedButton1");
    EXPECT_EQ(wizard->result(), QDialog::Accepted) << c.Name;
    EXPECT_EQ(QApplication::clipboard()->image().isNull(), c.Callback) << c.Name;
    ExpectEditsCurrent(c.Name);
  }
  EXPECT_TRUE(Sheets.empty());
  EXPECT_FALSE(std::filesystem::exists(Sandbox.Path("samples.prn")));
}

// While the sheet is drawn, events come through: Cancel and the close button must not end it.
TEST_F(PrintWizard, TheWizardStaysWhilePrinting) {
  const auto wizard = Open();
  GoToPage(4);
  test::TScript script;
  script
      .When([] { return !Control<QLabel>("progressText").text().isEmpty(); },
            [&] {
              EXPECT_FALSE(Control("cancelButton").isEnabled());
              wizard->close();
              QTest::keyClick(wizard.get(), Qt::Key_Escape);
              EXPECT_TRUE(wizard->isVisible());
            })
      .Answer("Samples Printed.", QMessageBox::Ok);
  Click("SpeedButton1");
  EXPECT_EQ(wizard->result(), QDialog::Accepted);
  EXPECT_EQ(Sheets.size(), 1U);
}

// The wizard's boxes take every unit a length box knows: "5.08 cm" is a 2-inch tile, which lays
// the five 320-pixel previews out two to a row (as with the 2-inch radio button above), and the box
// then shows centimetres. Letters of no unit are not taken, so "1 kg" is 1 cm: gap
// Round(12.7 x 24) = 305 and page 4800 pixels put all five tiles in one row, 2820 wide.
TEST_F(PrintWizard, LengthBoxesTakeAUnitAfterTheNumber) {
  const auto wizard = Open();
  GoToPage(1);
  auto& tile = Control<TLengthEdit>("mmtilesize");
  const auto type = [&](const char* text) {
    Click(tile);
    QTest::keyClick(&tile, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&tile, text);
    QTest::keyClick(&tile, Qt::Key_Return);
  };
  type("5.08 cm");
  EXPECT_EQ(Text("mmtilesize"), "5.08 cm");
  EXPECT_DOUBLE_EQ(tile.Millimetres(), 50.8);
  EXPECT_EQ(Control<QLabel>("Label14").text(), "2 x 3 tiles.");
  type("1 kg");
  EXPECT_EQ(Text("mmtilesize"), "1 cm");
  EXPECT_DOUBLE_EQ(tile.Millimetres(), 10);
  EXPECT_EQ(Control<QLabel>("Label14").text(), "5 x 1 tiles.");
}

TEST_F(PrintWizard, TheHeaderComesFromTheClipboardOrAFile) {
  const auto wizard = Open();
  GoToPage(2);
  EXPECT_EQ(HeaderShown().size(), QSize(240, 120));
  QApplication::clipboard()->clear();
  test::TScript script;
  script.Answer("Clipboard does not contain a valid graphic!", QMessageBox::Ok);
  Click("SpeedButton4");
  const QImage builtIn = HeaderShown();

  Click(Control("CheckBox1"), {4, Control("CheckBox1").height() / 2});
  EXPECT_NE(HeaderShown(), builtIn);  // opaque now
  QApplication::clipboard()->setImage(MakeBitmap(24, 12, [](int x, int) {
    return x < 12 ? TRgb{255, 0, 0} : TRgb{0, 0, 255};
  }));
  Click("SpeedButton4");
  EXPECT_EQ(HeaderShown().size(), QSize(240, 120));
  EXPECT_EQ(QColor(HeaderShown().pixel(10, 60)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(HeaderShown().pixel(230, 60)), QColor(0, 0, 255));

  const QString file = QString::fromStdString(Sandbox.Path("logo.png"));
  MakeBitmap(480, 480, [](int, int y) {
    return y < 240 ? TRgb{0, 128, 0} : TRgb{255, 255, 0};
  }).save(file);
  std::string title;
  script.When([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
              [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                title = dialog->windowTitle().toStdString();
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
              });
  Click("SpeedButton5");
  EXPECT_EQ(title, "Select Header Bitmap (240 x 120 pixels)");
  EXPECT_EQ(QColor(HeaderShown().pixel(120, 10)), QColor(0, 128, 0));
  EXPECT_EQ(QColor(HeaderShown().pixel(120, 110)), QColor(255, 255, 0));

  QApplication::clipboard()->clear();
  Click("SpeedButton6");
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(240, 120));
  EXPECT_EQ(QColor(QApplication::clipboard()->image().pixel(120, 110)), QColor(255, 255, 0));
}

// A picture program of the desktop's, registered for bitmaps, that replaces the file it is given
// with a 300 x 150 green picture once the test lets it end.
class HeaderEditor : public PrintWizard {
 protected:
  HeaderEditor() {
    setenv("XDG_DATA_HOME", Sandbox.Path("data").c_str(), 1);
    setenv("PATH", (Sandbox.Path("bin:") + Before).c_str(), 1);
    MakeBitmap(300, 150, [](int, int) {
      return TRgb{0, 200, 0};
    }).save(QString::fromStdString(Sandbox.Path("edited.bmp")));
    Program("xdg-mime", "[ \"$*\" = 'query default image/bmp' ] && cat '" + Sandbox.Path("chosen") +
                            "'\nexit 0");
    // The name is written aside and moved into place, so that the test never reads it half-written.
    Program("paint", "printf %s \"$1\" >'" + Sandbox.Path("opened.new") + "' && mv '" +
                         Sandbox.Path("opened.new") + "' '" + Sandbox.Path("opened") + "'\n" +
                         "for i in $(seq 600); do [ -e '" + Sandbox.Path("done") +
                         "' ] && break; sleep 0.05; done\ncp '" + Sandbox.Path("edited.bmp") +
                         "' \"$1\"");
    Sandbox.Write("data/applications/paint.desktop",
                  "[Desktop Entry]\nType=Application\nName=Paint\nExec=" +
                      Sandbox.Path("bin/paint") + " %f\n");
  }
  ~HeaderEditor() override {
    Sandbox.Write("done", "");
    setenv("PATH", Before.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }

  void Program(const std::string& name, const std::string& script) {
    const std::string path = Sandbox.Write("bin/" + name, "#!/bin/sh\n" + script + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }

  static QWidget* Editor() { return test::FindWindow("Edit Bitmap Image"); }

  std::string Before = std::getenv("PATH");
};

TEST_F(HeaderEditor, ApplyTakesThePictureBackOnceTheProgramHasEnded) {
  Sandbox.Write("chosen", "paint.desktop\n");
  const auto wizard = Open();
  GoToPage(2);
  Click(Control("CheckBox1"), {4, Control("CheckBox1").height() / 2});
  test::TScript script;
  std::string opened;
  script
      .When([&] { return std::filesystem::exists(Sandbox.Path("opened")); },
            [&] {
              opened = Sandbox.Read("opened");
              EXPECT_EQ(QImage(QString::fromStdString(opened)).size(), QSize(240, 120));
              EXPECT_EQ(Control<QStatusBar>("StatusBar1").currentMessage().toStdString(), opened);
              QTest::qWait(700);
              EXPECT_FALSE(Control("dok").isEnabled());
              Sandbox.Write("done", "");
            })
      .When([] { return Control("dok").isEnabled(); }, [] { Click("dok"); });
  Click("SpeedButton2");
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_THAT(opened, testing::EndsWith("/~temp.bmp"));
  EXPECT_EQ(std::filesystem::status(std::filesystem::path(opened).parent_path()).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // The layout keeps 120 rows for it, however large the edited picture is.
  EXPECT_EQ(HeaderShown().size(), QSize(300, 150));
  EXPECT_EQ(QColor(HeaderShown().pixel(299, 149)), QColor(0, 200, 0));
}

TEST_F(HeaderEditor, WithoutARegisteredProgramItSaysSoAndCancelKeepsThePicture) {
  Sandbox.Write("chosen", "");
  const auto wizard = Open();
  GoToPage(2);
  const QImage before = HeaderShown();
  test::TScript script;
  std::string notice;
  script.When([] { return Editor() && Control<QLabel>("notice").isVisible(); },
              [&] {
                notice = Control<QLabel>("notice").text().toStdString();
                QTest::qWait(600);
                EXPECT_FALSE(Control("dok").isEnabled());
                test::PressKey(*Editor(), Qt::Key_Escape);
              });
  Click("SpeedButton2");
  EXPECT_EQ(notice,
            "The desktop has no program registered for bitmap pictures, so the header cannot be "
            "edited here.");
  EXPECT_EQ(HeaderShown(), before);
}

}  // namespace
}  // namespace pomvex
