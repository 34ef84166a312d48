// The driver's windows through pomvex-host, on a display of the test's own, clicked as a user
// clicks them. Positions are in the window, as the windows lay themselves out on a 1280 x 1024
// screen.
#include <QProcess>
#include <cstring>
#include <filesystem>

#include "base/counted_string.h"
#include "pomvex/plugin.h"

#include "host_fixture.h"
#include "support/x_display.h"

namespace pomvex {
namespace {

using test::AwaitWindow;
using test::OutputOf;

class HostWindows : public test::THostTest {
 protected:
  HostWindows() {
    Environment.insert("DISPLAY", Display.Name);
    Environment.insert("QT_QPA_PLATFORM", "xcb");
  }

  void Start(const QStringList& arguments) {
    Host.setProcessEnvironment(Environment);
    Host.setWorkingDirectory(QString::fromStdString(Sandbox.Path()));
    Host.start(HOST_FILE, arguments);
  }

  test::THostRun Finish() {
    EXPECT_TRUE(Host.waitForFinished(60000));
    const bool exited = Host.exitStatus() == QProcess::NormalExit;
    return {exited ? Host.exitCode() : -1, Host.readAllStandardOutput().toStdString(),
            Host.readAllStandardError().toStdString()};
  }

  static void ClickAt(const QString& window, int x, int y) {
    OutputOf("xdotool", {"mousemove", "--window", window, QString::number(x), QString::number(y),
                         "click", "1"});
  }
  static void Keys(const QString& window, const QStringList& keys) {
    OutputOf("xdotool", QStringList{"windowfocus", "--sync", window, "key"} + keys);
  }
  static void Type(const QString& text) { OutputOf("xdotool", {"type", text}); }

  std::string Kept() const { return Sandbox.Path("config/pomvex-host/settings"); }

  test::TXDisplay Display;
  QProcess Host;
};

TEST_F(HostWindows, AWindowClosedWithoutConfirmingChangesNothing) {
  const struct {
    const char* Command;
    const char* Title;
    const char* Window;
  } cases[] = {
      {"settings", "Printer Settings", "settings window"},
      {"black", "Black Generation Options", "black-generation window"},
      {"profiles", "Profile Manager V2.0", "profile manager"},
      {"proof", "Soft Proof Virtual Printout Window V1.0", "soft proof"},
  };
  for (const auto& command : cases) {
    Start({command.Command});
    Keys(AwaitWindow(command.Title), {"Escape"});
    const test::THostRun run = Finish();
    EXPECT_EQ(run.Status, 1);
    EXPECT_THAT(run, test::ComplainsOnce(std::string("nothing was changed: the ") + command.Window +
                                         " was not confirmed"));
  }
  EXPECT_FALSE(std::filesystem::exists(Kept()));
}

// Rip to file on the Output page, OK past the warning about the missing profile: the next print
// goes into that file.
TEST_F(HostWindows, WhatTheSettingsWindowAcceptedIsWhatTheNextPrintUses) {
  const std::string ripped = Sandbox.Path("ripped.prn");
  Start({"settings"});
  const QString window = AwaitWindow("Printer Settings");
  ClickAt(window, 135, 25);   // the Output tab
  ClickAt(window, 42, 162);   // "Rip to file"
  ClickAt(window, 300, 189);  // the file name
  Type(QString::fromStdString(ripped));
  ClickAt(window, 395, 594);  // OK
  Keys(AwaitWindow("Warning"), {"alt+y"});
  const test::THostRun accepted = Finish();
  ASSERT_EQ(accepted.Status, 0) << accepted.Err;
  EXPECT_EQ(accepted.Out + accepted.Err, "");

  QImage picture(16, 8, QImage::Format_RGB32);
  picture.fill(Qt::black);
  const test::THostRun printed = Run({"print", QString::fromStdString(Save("p.png", picture)),
                                      "--profile", QString::fromStdString(Profile())});
  ASSERT_EQ(printed.Status, 0) << printed.Err;
  EXPECT_GT(view::ReadPrintStream(Sandbox.Read("ripped.prn")).RowCount, 0);
}

TEST_F(HostWindows, TheBlackGenerationWindowAcceptedKeepsItsRecord) {
  Start({"black"});
  Keys(AwaitWindow("Black Generation Options"), {"Return"});
  const test::THostRun run = Finish();
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(std::filesystem::file_size(Kept()), 2240u);
}

// Accept is the soft proof's default button; what it accepted is kept for the next job.
TEST_F(HostWindows, TheSoftProofAcceptedOnAPictureKeepsTheSettings) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(QColor(200, 60, 30));
  Start({"proof", QString::fromStdString(Save("p.png", picture))});
  Keys(AwaitWindow("Soft Proof Virtual Printout Window V1.0"), {"Return"});
  const test::THostRun run = Finish();
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(std::filesystem::file_size(Kept()), 2240u);
}

// The first leaf of the tree, the generic CMYK profile for draft, then Select.
TEST_F(HostWindows, TheProfileSelectedInTheManagerIsTheNextJobs) {
  Start({"profiles"});
  const QString window = AwaitWindow("Profile Manager V2.0");
  ClickAt(window, 250, 163);  // the leaf
  ClickAt(window, 777, 46);   // Select
  const test::THostRun chosen = Finish();
  ASSERT_EQ(chosen.Status, 0) << chosen.Err;
  TPrinterSettings kept{};
  const std::string bytes = test::ReadWholeFile(Kept());
  ASSERT_EQ(bytes.size(), sizeof kept);
  std::memcpy(&kept, bytes.data(), sizeof kept);
  EXPECT_EQ(std::filesystem::path(TextOf(kept.ProfilePath)).filename(), "Generic_CMYK_Draft.icc");
  EXPECT_EQ(kept.Passes, 4);

  QImage picture(16, 8, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  const test::THostRun printed =
      Run({"print", QString::fromStdString(Save("p.png", picture)), "--output", "drafted.prn"});
  ASSERT_EQ(printed.Status, 0) << printed.Err;
  EXPECT_EQ(view::ReadPrintStream(Sandbox.Read("drafted.prn")).Settings.Passes, 4);
}

}  // namespace
}  // namespace pomvex
