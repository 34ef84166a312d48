// A new user on a fresh configuration, with the generic profiles beside the host program, sets up a
// print with the mouse and the keyboard and finds the choices in what was printed.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "driver/job_loops.h"
#include "driver/settings.h"
#include "support/window_test.h"
#include "ui/settings/settings_dialog.h"
#include "view/print_stream.h"

namespace pomvex {
namespace {

using test::Click;
using test::Control;

class NewUser : public test::TWindowTest {
 protected:
  NewUser() {
    std::filesystem::copy(GENERIC_PROFILES, Sandbox.Path("host/Profiles"));
    // Nothing should ask this user anything; a question would be a fault, and is answered No.
    QObject::connect(&Watch, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Questions.push_back(box->text().toStdString());
        box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
      }
    });
    Watch.start(20);
  }

  void ShowPage(const char* caption) {
    auto& pages = Control<QTabWidget>("pages");
    for (int page = 0; page < pages.count(); ++page) {
      if (pages.tabText(page).remove('&') == caption) {
        QTest::mouseClick(pages.tabBar(), Qt::LeftButton, {},
                          pages.tabBar()->tabRect(page).center());
      }
    }
    ASSERT_EQ(pages.tabText(pages.currentIndex()).remove('&'), caption);
  }

  QTimer Watch;
  std::vector<std::string> Questions;
};

TEST_F(NewUser, ChoosesInkSetPrintModeScreenAndFileAndFindsThemPrinted) {
  const std::string ripped = Sandbox.Path("poster.prn");
  Tfsettings dialog(Driver);
  dialog.DataToScreen();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  ShowPage("Properties");
  auto& inkSets = Control<QComboBox>("ComboBox2");
  Click(inkSets);
  QTest::keyClick(&inkSets, Qt::Key_Down);  // from "0. 4 Color CMYK" ...
  QTest::keyClick(&inkSets, Qt::Key_Down);  // ... to "2. 6 Color CMYK+Lc+Lm"
  EXPECT_EQ(Settings.InkSet, 2);

  ShowPage("General");
  Click("radioHires");
  EXPECT_EQ(std::filesystem::path(TextOf(Settings.ProfilePath)).filename(),
            "Generic_CMYK_LCLM_HiRes.icc");
  EXPECT_FALSE(Control("errorPicture").isVisible());
  EXPECT_EQ(test::Shown("errorText"), "Generic Profile");
  EXPECT_TRUE(Control<QRadioButton>("radioHires").isChecked());

  ShowPage("Dither");
  Click("rfsdither2");

  ShowPage("Output");
  Click("checktofile");
  Click("outputFile");
  QTest::keyClicks(&Control("outputFile"), QString::fromStdString(ripped));

  Click("ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_THAT(Questions, testing::IsEmpty());

  // Then the next print, from settings as a restarted driver reads them.
  TPrinterSettings stored{};
  LoadSettingsFromRegistry(Driver.Registry, stored);
  Settings = stored;
  QImage grey(300, 40, QImage::Format_RGB32);
  grey.fill(QColor(150, 150, 150));
  const auto print = [&](const std::string& name) {
    Assign(Settings.OutputFile, Sandbox.Path(name));
    EXPECT_TRUE(PrintBitmapJob(Driver, grey, {720, 720}, 0, 0, {name, name}));
    return view::ReadPrintStream(Sandbox.Read(name));
  };
  ASSERT_TRUE(PrintBitmapJob(Driver, grey, {720, 720}, 0, 0, {"poster", "poster"}));
  const view::TPrintStream printed = view::ReadPrintStream(Sandbox.Read("poster.prn"));
  EXPECT_EQ(printed.Settings.Resolution, 720);
  EXPECT_EQ(printed.ResolutionY, 720);
  EXPECT_EQ(printed.Settings.Passes, 8);
  EXPECT_EQ(printed.InkSet, 2);
  EXPECT_EQ(printed.Inks.size(), 6u);
  EXPECT_EQ(printed.RowCount, 40);
  // The screen leaves no mark of its own in the file; the same job diffused comes out otherwise.
  EXPECT_EQ(print("again.prn").Planes, printed.Planes);
  Settings.DitherMethod = kErrorDiffusion;
  EXPECT_NE(print("diffused.prn").Planes, printed.Planes);
}

}  // namespace
}  // namespace pomvex
