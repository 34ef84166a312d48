/*
 * Runs the driver as a plug-in inside a host that has a Qt application of its own, and checks that
 * neither upsets the other. The fixture supplies the plug-in and the application; the tests then
 * start a job or a print and interfere with it through a click, a timer, unloading, the
 * application's end or another thread.
 */
#include <dlfcn.h>

#include <QPushButton>
#include <QWindow>
#include <filesystem>
#include <thread>

#include "support/plugin_test.h"
#include "support/windows.h"

namespace pomvex {
namespace {

class QtHost : public test::TPluginTest {
 protected:
  bool BeginSmallJob() const { return Begin({9, 9}, {9, 9}, POMVEX_PIXELS_INK); }
  static QWidget* StatusWindow() { return test::FindWindow("Printer Status..."); }

  // Created after the base fixture and destroyed before it; a test may also end it early with
  // reset.
  std::unique_ptr<QApplication> Application = test::MakeApplication();
};

TEST_F(QtHost, OwnsTheStatusWindowAndIsDisabledWhileItIsOpen) {
  QPushButton host;
  // Being checkable, the button records whether a click got through.
  host.setCheckable(true);
  host.show();
  Plugin->SetDatatype(POMVEX_OWNER_WINDOW, std::to_string(host.winId()));
  ASSERT_TRUE(BeginSmallJob());
  EXPECT_EQ(StatusWindow()->windowHandle()->transientParent(), host.windowHandle());
  test::Click(host);
  EXPECT_FALSE(host.isChecked());

  EXPECT_TRUE(End());
  test::Click(host);
  EXPECT_TRUE(host.isChecked());
}

TEST_F(QtHost, ATimerThatCallsInWhileTheDriverIsAtWorkMayOnlyLook) {
  Plugin->SetDatatype(POMVEX_PROFILE_PATH, test::WriteSampleProfile(Sandbox));
  test::TScript timer;
  // Fires while the progress window is up, in the middle of Print. The setting must be refused and
  // the resolution stay at 720, while a status query still gets its answer.
  timer.When([] { return test::FindWindow("Progress"); },
             [this] {
               Plugin->Finalize_Plugin();
               Plugin->Finalize_PrintJob();
               EXPECT_FALSE(Plugin->SetDatatype(POMVEX_RESOLUTION_X, "360"));
               EXPECT_EQ(Settings().ResolutionX, 720);
               EXPECT_EQ(Plugin->Plugin_Status(), 0);
             });
  const QImage picture = test::SamplePicture(50, 50);
  const std::string disturbed = Print(picture, {100, 100}, POMVEX_PIXELS_RGB);
  // Removes what the first print left there, so that the undisturbed one starts afresh.
  std::filesystem::remove_all(Sandbox.Path("temp/Delvantix"));
  EXPECT_TRUE(Print(picture, {100, 100}, POMVEX_PIXELS_RGB) == disturbed);
}

TEST_F(QtHost, MayUnloadTheDriverWithAQuestionOpen) {
  ASSERT_TRUE(BeginSmallJob());
  test::Click("dabort");
  Plugin.reset();
  // RTLD_NOLOAD only looks for a loaded library, so null means the driver is really out of memory.
  EXPECT_EQ(dlopen(DRIVER_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_THAT(QApplication::topLevelWidgets(), testing::IsEmpty());
  // Showing a window and handling its events would run into any hook still pointing at the
  // unloaded code.
  QWidget later;
  later.show();
  QApplication::processEvents();
}

TEST_F(QtHost, MayEndItsApplicationBeforeTheJob) {
  ASSERT_TRUE(BeginSmallJob());
  Application.reset();
  EXPECT_TRUE(SendRows(test::SamplePicture(30, 9), {9, 9}) && End());
}

TEST_F(QtHost, GetsNoWindowForAJobOnAnotherThread) {
  std::thread([this] { EXPECT_TRUE(BeginSmallJob()); }).join();
  EXPECT_EQ(StatusWindow(), nullptr);
  EXPECT_TRUE(End());
}

}  // namespace
}  // namespace pomvex
