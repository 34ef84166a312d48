/*
 * Operates the colour chart window as a user would, with clicks, typed numbers and drags, and
 * checks its controls, its status line, the printed chart and the saved colour list. The print
 * command opens modal boxes and returns after they close, so each test registers its answers with
 * Operator before it clicks. The fixture sets up a driver with a loaded profile and an output
 * file, then builds the window on the driver's colour state.
 */
#include "ui/proof/color_chart.h"

#include <QComboBox>
#include <QInputDialog>
#include <QListView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <sstream>

#include "base/angles.h"
#include "base/files.h"
#include "base/paths.h"
#include "color/boundary_queries.h"
#include "driver/dialogs.h"
#include "support/print_stream.h"
#include "support/sample_job.h"
#include "support/window_test.h"

namespace pomvex {
namespace {

using test::Control;
using testing::HasSubstr;

// The chart window over a driver with the sample profile, whose prints go to a file at one pixel a
// dot.
class ColorChartWindow : public test::TWindowTest {
 protected:
  // The profile is loaded before the window is made, because the window takes Driver.Color as it
  // stands. The callback holds a reference to Driver, which must therefore outlive its use by the
  // window.
  ColorChartWindow() {
    Assign(Settings.ProfilePath, test::WriteSampleProfile(Sandbox));
    Assign(Settings.OutputFile, Sandbox.Path("chart.prn"));
    Settings.ResolutionX = Settings.ResolutionY = 100;
    LoadProfile(Driver.Color, TextOf(Settings.ProfilePath), /*withTable=*/true);
    Driver.Color.ToolsCallback = std::bind_front(PluginToolsCallback, std::ref(Driver));
    CreateFolder(ChartsFolder());
    Chart = std::make_unique<Tfcolchart>(Driver.Color, User, nullptr);
    Chart->show();
  }

  std::string ChartsFolder() const { return Driver.Color.HostDir + "Profiles/ColorCharts/"; }

  // Answers the name box with `name`, or cancels it.
  void AnswerNameBox(std::optional<QString> name) {
    // The action runs later, while the box is open, so it captures the name by value; the
    // parameter is gone by then.
    Operator.When([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); },
                  [name] {
                    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                    EXPECT_EQ(box->windowTitle(), "Specify Color Chart Name");
                    EXPECT_THAT(box->labelText().toStdString(), HasSubstr("valid DOS filename"));
                    if (!name) return box->reject();
                    box->setTextValue(*name);
                    box->accept();
                  });
  }

  // Picks an entry through the open list as a user does. The list must be on the screen before the
  // entry's rectangle can be relied on for the click.
  void ChooseColor(const QString& name) {
    auto& colors = Control<QComboBox>("ComboBox1");
    test::Click(colors);
    QAbstractItemView* list = colors.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex item = colors.model()->index(colors.findText(name), 0);
    test::Click(*list->viewport(), list->visualRect(item).center());
  }

  std::string Status() const {
    return Control<QStatusBar>("StatusBar1").currentMessage().toStdString();
  }

  // Works out the expected end of the status line from the printer's gamut: the largest chroma at
  // this hue, given in radians and rounded to a whole number.
  std::string CuspText(int degrees) const {
    const double cusp = MaxChromaAtHue(Driver.Color.Transform.PrinterGamut, degrees * kPi / 180);
    return "  Cusp C*=" + std::to_string(static_cast<int>(std::nearbyint(cusp)));
  }

  test::TScript Operator;
  // Declared after Operator and so destroyed before it. One test empties the pointer itself.
  std::unique_ptr<Tfcolchart> Chart;
};

TEST_F(ColorChartWindow, ANameSetsItsHueAndAHueShowsTheNearestName) {
  auto& hue = Control<QSpinBox>("rxhue");
  auto& colors = Control<QComboBox>("ComboBox1");
  EXPECT_EQ(Status(), "Maroon (0)" + CuspText(0));

  ChooseColor("Magenta");
  EXPECT_EQ(hue.value(), 337);
  ChooseColor("Maroon");
  EXPECT_EQ(hue.value(), 7);
  EXPECT_EQ(Status(), "Maroon (7)" + CuspText(7));

  // 350 is 13 degrees from Magenta at 337 but 17 from Maroon at 7, counted across 360, so the
  // nearest name is Magenta.
  for (const auto& [typed, name] : {std::pair{"350", "Magenta"}, {"180", "Cyan"}}) {
    hue.selectAll();
    QTest::keyClicks(&hue, typed);
    EXPECT_EQ(colors.currentText(), name);
  }
  EXPECT_EQ(Status(), "Cyan (180)" + CuspText(180));
  EXPECT_EQ(hue.singleStep(), 15);
}

// x = 160 of 319 pixels is Round(180.56) = 181 degrees; the chart waits for the drop.
TEST_F(ColorChartWindow, DraggingOnTheStripChoosesTheHueUnderThePointer) {
  QWidget& strip = Control("p1");
  ASSERT_EQ(strip.size(), QSize(319, 20));
  QWindow* window = Chart->windowHandle();
  // The events go to the window rather than to the strip, so positions are converted, and the
  // pointer may leave the strip during a drag.
  const auto at = [&](int x) { return strip.mapTo(Chart.get(), QPoint(x, 10)); };
  QTest::mousePress(window, Qt::LeftButton, {}, at(160));
  EXPECT_EQ(Control<QSpinBox>("rxhue").value(), 181);
  // Beyond the right end the last pixel counts, 318, and beyond the left end pixel 0.
  QTest::mouseMove(window, at(500));
  EXPECT_EQ(Control<QSpinBox>("rxhue").value(), 359);  // Round(318 * 360 / 319)
  // The number already follows the pointer, but the status line still shows the hue from before
  // the drag.
  EXPECT_EQ(Status(), "Maroon (0)" + CuspText(0));
  QTest::mouseMove(window, at(-30));
  EXPECT_EQ(Control<QSpinBox>("rxhue").value(), 0);
  QTest::mouseMove(window, at(40));
  QTest::mouseRelease(window, Qt::LeftButton, {}, at(40));
  EXPECT_EQ(Control<QSpinBox>("rxhue").value(), 45);  // Round(45.14)
  EXPECT_EQ(Status(), "Orange (45)" + CuspText(45));
}

// 810 x 1035 pixels at 100 dpi, on a printer of 100 dots an inch. The list is written with points
// even where the window's numbers take a comma.
TEST_F(ColorChartWindow, PrintPrintsTheChartAndSavesItsList) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German));
  // The default locale belongs to the whole process, so it is put back even when an assertion
  // leaves the test early.
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  AnswerNameBox("Test");
  Operator.Answer("Print this Color Chart?", QMessageBox::Yes)
      .Answer("Save Colors as Spot Color List?", QMessageBox::Yes);
  test::Click("printButton");

  const test::TPrintedRaster printed = test::ReadRaster(Sandbox.Read("chart.prn"));
  EXPECT_EQ(QSize(printed.Width, printed.RowCount), QSize(810, 1035));
  const std::optional<std::string> list = ReadFileStart(ChartsFolder() + "Test.ini", 1 << 20);
  ASSERT_TRUE(list);
  EXPECT_THAT(*list, testing::StartsWith("[ColorChart Info]\r\nChartName=Test\r\n[Colors]\r\nA1="));
  EXPECT_THAT(*list, testing::EndsWith("\r\n"));
  // Three heading lines and 320 colours make 323 line ends, each of them a pair of \r and \n.
  EXPECT_EQ(std::count(list->begin(), list->end(), '\n'), 323);
  EXPECT_EQ(std::count(list->begin(), list->end(), '\r'), 323);
  // getline removes the \n but leaves the \r, which the pattern therefore allows. A decimal comma
  // would not match.
  const QRegularExpression cell(R"(^[A-T]\d+=-?\d+\.\d\d,-?\d+\.\d\d,-?\d+\.\d\d\r?$)");
  std::istringstream lines(*list);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (number > 3) {
      EXPECT_TRUE(cell.match(QString::fromStdString(line)).hasMatch()) << line;
    }
  }
  EXPECT_TRUE(Chart->isVisible());
}

TEST_F(ColorChartWindow, ACancelledNameIsTheDefaultAndAFailedSaveSaysWhere) {
  // Cancelling does not end the command: the name falls back to the profile, the colour and the
  // hue, and both questions still follow.
  AnswerNameBox(std::nullopt);
  Operator.Answer("Print this Color Chart?", QMessageBox::No)
      .Answer("Save Colors as Spot Color List?", QMessageBox::Yes);
  test::Click("printButton");
  EXPECT_TRUE(FileExists(ChartsFolder() + "gloss_Maroon_(0).ini"));
  EXPECT_FALSE(FileExists(Sandbox.Path("chart.prn")));

  // With the folder gone the save has to fail, and the window must not create the folder again.
  std::filesystem::remove_all(ChartsFolder());
  AnswerNameBox("Lost");
  Operator.Answer("Print this Color Chart?", QMessageBox::No)
      .Answer("Save Colors as Spot Color List?", QMessageBox::Yes)
      .Answer("Unable to Save File!", QMessageBox::Ok);
  test::Click("printButton");
  EXPECT_FALSE(FolderExists(ChartsFolder()));
}

TEST_F(ColorChartWindow, ANameThatWouldLeaveTheFolderIsRefusedBeforeAnythingElse) {
  // Two levels above the charts folder is HostDir, so that is where the first check below looks
  // for the file.
  AnswerNameBox("../../evil");
  // No answer is prepared for the print or save question, since the refusal has to come before
  // either.
  Operator.Answer("folder separator", QMessageBox::Ok);
  test::Click("printButton");
  EXPECT_FALSE(FileExists(Driver.Color.HostDir + "evil.ini"));
  EXPECT_FALSE(FileExists(Sandbox.Path("evil.ini")));
  EXPECT_FALSE(FileExists(Sandbox.Path("chart.prn")));
}

// The name box lets other events through; the window may be closed and freed meanwhile.
TEST_F(ColorChartWindow, AWindowFreedDuringTheNameBoxEndsTheCommand) {
  Operator.When([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); },
                [this] {
                  // release empties the pointer first, so the fixture does not delete the window a
                  // second time. The box outlives the window and is then accepted, which returns
                  // control to a command whose window is gone.
                  delete Chart.release();
                  qobject_cast<QInputDialog*>(QApplication::activeModalWidget())->accept();
                });
  test::Click("printButton");
  EXPECT_FALSE(Chart);
  EXPECT_TRUE(ListFiles(ChartsFolder(), ".ini").empty());
  EXPECT_FALSE(FileExists(Sandbox.Path("chart.prn")));
}

}  // namespace
}  // namespace pomvex
