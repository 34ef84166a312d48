/*
 * Starts the C program x11_host on a test display and plays the user who aborts its jobs, with
 * xprop and xdotool working on the real windows. The two processes keep in step through lines on
 * the host's output: first its window id, then "aborted" after each round. A separate test prints
 * with a display setting that leads nowhere.
 */
#include <QProcess>

#include "support/plugin_test.h"
#include "support/x_display.h"

namespace pomvex {
namespace {

using test::AwaitWindow;
using test::NextLine;
using test::OutputOf;

class X11Host : public test::TPluginTest, public testing::WithParamInterface<const char*> {
 protected:
  // The child process inherits this, so its own locale check would notice a driver that adopts the
  // environment's locale.
  X11Host() { qputenv("LC_ALL", "C.UTF-8"); }

  test::TXDisplay Display;
};

TEST_P(X11Host, OwnsTheStatusWindowIsStoppedByItAndExitsCleanly) {
  QProcess host;
  host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  host.start(X11_HOST_FILE, {DRIVER_FILE, Sandbox.Path("out.prn").c_str(), GetParam()});
  // The host prints the id in decimal, while xprop shows it in hexadecimal.
  const QString owner = QString::number(NextLine(host).toUInt(), 16);
  for (int round = 0; round < 2; ++round) {
    const QString status = AwaitWindow("Printer Status");
    EXPECT_TRUE(OutputOf("xprop", {"-id", status, "WM_TRANSIENT_FOR"}).endsWith("0x" + owner));
    // Abort is the first button under the progress bar.
    OutputOf("xdotool", {"mousemove", "--window", status, "40", "112", "click", "1"});
    // The key is sent once the box has the focus; earlier it could go to another window.
    OutputOf("xdotool", {"windowfocus", "--sync", AwaitWindow("Confirm"), "key", "alt+y"});
    ASSERT_TRUE(NextLine(host) == "aborted");
  }
  host.waitForFinished();
  // The host's exit handlers have run by now, so a crash in them would show here.
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.exitCode(), 0);
  EXPECT_THAT(Sandbox.Read("out.prn"), testing::HasSubstr("@PJL RESET"));
}

INSTANTIATE_TEST_SUITE_P(Ending, X11Host, testing::Values("unload", "stay", "midjob"),
                         [](const auto& ending) { return ending.param; });

using DeadDisplay = test::TPluginTest;

TEST_F(DeadDisplay, CountsAsNone) {
  // No server listens on this path, so the job has to print without any window.
  qputenv("DISPLAY", Sandbox.Path("socket:0").c_str());
  qputenv("QT_QPA_PLATFORM", "wayland");
  EXPECT_THAT(Print(test::SamplePicture(30, 9), {30, 9}, POMVEX_PIXELS_INK),
              testing::HasSubstr("@PJL RESET"));
}

}  // namespace
}  // namespace pomvex
