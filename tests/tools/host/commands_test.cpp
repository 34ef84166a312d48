/*
 * Runs the host program with various arguments and checks its exit status, its one complaint and
 * the files it leaves. Status 0 is success, 2 means that an argument or a file named by it cannot
 * be used, and 1 that something around the program is lacking, such as a display or a print
 * server. Several tests walk a table of arguments and expected texts. One first has the driver
 * produce a settings block, to show that a print job takes it up.
 */
#include <filesystem>

#include "host_fixture.h"
#include "plugin/plugin_object.h"

namespace pomvex {
namespace {

using test::ComplainsOnce;
using testing::HasSubstr;
using testing::StartsWith;
using Commands = test::THostTest;

TEST_F(Commands, EachTellsWhatItDoesAndTakes) {
  const struct {
    QStringList Arguments;
    std::string Usage;
    std::vector<std::string> Mentions;
  } cases[] = {
      {{"--help"}, "Usage: pomvex-host COMMAND", {"print PICTURE", "spool FILE", "Exit status"}},
      {{"print", "--help"},
       "Usage: pomvex-host print [options] PICTURE",
       {"--output", "--queue", "--width", "--profile", "--intent", "--cut", "Ctrl-C",
        "this job only"}},
      {{"settings", "-h"}, "Usage: pomvex-host settings [options]", {"changes nothing"}},
      {{"profiles", "--help"}, "Usage: pomvex-host profiles", {"profile manager"}},
      {{"black", "--help"}, "Usage: pomvex-host black", {"black-generation"}},
      {{"proof", "--help"}, "Usage: pomvex-host proof [options] [PICTURE]", {"soft proof"}},
      {{"spool", "--help"}, "Usage: pomvex-host spool [options] FILE", {"--queue"}},
  };
  for (const auto& command : cases) {
    const test::THostRun run = Run(command.Arguments);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    // The usage must open the output, while the mentions may stand anywhere in it, so the rest of
    // the help can be reworded freely.
    EXPECT_THAT(run.Out, StartsWith(command.Usage));
    for (const std::string& word : command.Mentions) EXPECT_THAT(run.Out, HasSubstr(word));
  }
}

TEST_F(Commands, ABadArgumentIsOneLineAndStatusTwo) {
  // A picture that can be read, so that a refusal is due to the other arguments.
  const std::string picture = Save("a.png", QImage(4, 4, QImage::Format_RGB32));
  const QString p = QString::fromStdString(picture);
  // The first word is taken as the command even if it looks like an option, as with --width 9. The
  // width nan has a case of its own because comparisons with it are false: a test for width <= 0
  // would let it pass.
  const struct {
    QStringList Arguments;
    std::string Complaint;
  } cases[] = {
      {{}, "say what to do"},
      {{"draw", p}, "there is no command draw"},
      {{"--width", "9"}, "there is no command --width"},
      {{"print"}, "print takes one PICTURE"},
      {{"print", p, p}, "print takes one PICTURE"},
      {{"proof", p, p}, "proof takes at most one PICTURE"},
      {{"settings", p}, "settings takes no arguments"},
      {{"spool"}, "spool takes one FILE"},
      {{"print", p, "--bogus"}, "Unknown option 'bogus' (see pomvex-host print --help)"},
      {{"print", p, "--width"}, "Missing value after '--width'"},
      {{"print", p, "--width", "wide"}, "not wide"},
      {{"print", p, "--width", "-5"}, "above 0"},
      {{"print", p, "--width", "nan"}, "above 0"},
      {{"print", p, "--intent", "Vivid"}, "there is no rendering intent Vivid"},
      {{"print", p, "--output", "x.prn", "--queue", "alpha"}, "either --output or --queue"},
      {{"print", p, "--output", ""}, "--output needs a value"},
      {{"print", p, "--profile", "missing.icc"}, "there is no profile missing.icc"},
      {{"print", p, "--output", QString(300, u'x')}, "longer than the driver's 255 bytes"},
      {{"spool", p, "--cut"}, "Unknown option 'cut'"},
  };
  for (const auto& command : cases) {
    const test::THostRun run = Run(command.Arguments);
    EXPECT_EQ(run.Status, 2);
    // The cases share these lines, so a failure has to name its arguments.
    EXPECT_THAT(run, ComplainsOnce(command.Complaint))
        << command.Arguments.join(u' ').toStdString();
  }
}

TEST_F(Commands, APictureThatCannotBeReadIsNamed) {
  // With missing.png, which is not created, these fail for different reasons: no file, content
  // that is no image, no content, and a folder under a picture's name.
  Sandbox.Write("text.png", "not a picture");
  Sandbox.Write("empty.jpg", "");
  Sandbox.Folder("folder.bmp");
  for (const std::string name : {"missing.png", "text.png", "empty.jpg", "folder.bmp"}) {
    for (const char* command : {"print", "proof"}) {
      const test::THostRun run = Run({command, QString::fromStdString(Sandbox.Path(name))});
      // A proof also needs a display, whose lack gives status 1. Status 2 here shows that the
      // picture is read first.
      EXPECT_EQ(run.Status, 2);
      EXPECT_THAT(run, ComplainsOnce("cannot read the picture " + Sandbox.Path(name)));
    }
  }
}

TEST_F(Commands, APictureWiderThanTheMediaIsRefused) {
  QImage sparse(400, 2, QImage::Format_RGB32);
  // The resolution is saved with the picture and sets its printed width: 400 pixels at 197 to the
  // metre are about 2.03 m, against 1.32 m of media.
  sparse.setDotsPerMeterX(197);  // 5 dpi: 80 inches wide
  sparse.setDotsPerMeterY(197);
  const QString wide = QString::fromStdString(Save("wide.png", sparse));
  const QString small =
      QString::fromStdString(Save("small.png", QImage(40, 10, QImage::Format_RGB32)));
  // The limit holds for the final width, whether it follows from the picture's resolution or is
  // asked for; 1321 is one millimetre too many.
  const struct {
    QStringList Arguments;
    std::string Complaint;
  } cases[] = {
      {{"print", wide}, "would print 2030.4 mm wide, wider than the media (1320.0 mm)"},
      {{"print", small, "--width", "1321"}, "would print 1321.0 mm wide"},
  };
  for (const auto& command : cases) {
    // Output and profile are both given, so that the width is all there is to refuse.
    const test::THostRun run =
        Run(command.Arguments +
            QStringList{"--output", "out.prn", "--profile", QString::fromStdString(Profile())});
    EXPECT_EQ(run.Status, 2);
    EXPECT_THAT(run, ComplainsOnce(command.Complaint));
  }
  // The refusal must come before the output is opened, or an empty file would be left.
  EXPECT_FALSE(std::filesystem::exists(Sandbox.Path("out.prn")));
}

TEST_F(Commands, AWindowNeedsADisplayAndChangesNothingWithoutOne) {
  const struct {
    const char* Command;
    std::string Window;
  } cases[] = {
      {"settings", "settings window"},
      {"profiles", "profile manager"},
      {"black", "black-generation window"},
      {"proof", "soft proof"},
  };
  for (const auto& command : cases) {
    const test::THostRun run = Run({command.Command});
    // Not 2, as the arguments are in order and the surroundings are at fault.
    EXPECT_EQ(run.Status, 1);
    EXPECT_THAT(run, ComplainsOnce("nothing was changed: the " + command.Window +
                                   " cannot be shown without a display"));
  }
  // A print job takes its settings from this path, so a window that was never shown must not
  // create the file.
  EXPECT_FALSE(std::filesystem::exists(Sandbox.Path("config/pomvex-host/settings")));
}

// What a window accepted is kept as the block's bytes; here a block that prints at 360 dpi into
// kept.prn, which the next job takes whole.
TEST_F(Commands, TheAcceptedSettingsAreTheNextJobs) {
  {
    // The inner scope ends the driver before the host runs, so the settings reach the job through
    // the file alone.
    const TPluginObject driver(DRIVER_FILE);
    ASSERT_TRUE(driver.Valid());
    driver.Initialize_Plugin();
    ASSERT_TRUE(driver.SetDatatype(POMVEX_OUTPUT_FILE, Sandbox.Path("kept.prn")));
    ASSERT_TRUE(driver.SetDatatype(POMVEX_RESOLUTION_X, "360"));
    ASSERT_TRUE(driver.SetDatatype(POMVEX_RESOLUTION_Y, "360"));
    TPrinterSettings settings{};
    driver.Get_Plugin_Data(&settings);
    // The file is the bare bytes of the struct, so the host must be built with the same layout of
    // TPrinterSettings as this test.
    Sandbox.Write("config/pomvex-host/settings",
                  {reinterpret_cast<const char*>(&settings), sizeof settings});
    driver.Finalize_Plugin();
  }
  QImage picture(48, 16, QImage::Format_RGB32);
  picture.fill(Qt::black);
  picture.setDotsPerMeterX(7087);  // 180 dpi
  picture.setDotsPerMeterY(7087);
  // No --output is given: the job has to find kept.prn in the kept settings.
  const test::THostRun run = Run({"print", QString::fromStdString(Save("poster.png", picture)),
                                  "--profile", QString::fromStdString(Profile())});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const view::TPrintStream printed = view::ReadPrintStream(Sandbox.Read("kept.prn"));
  EXPECT_EQ(printed.Settings.Resolution, 360);
  // 48 pixels at 180 dpi become 96 at 360 dpi, and 16 rows become 32. At another resolution these
  // counts would differ.
  EXPECT_EQ(printed.Width, 96);
  EXPECT_EQ(printed.RowCount, 32);
}

TEST_F(Commands, SpoolingNeedsAFileAndAQueue) {
  const std::string file = Sandbox.Write("saved.prn", "bytes");
  // No queue is given here either, so the complaint shows that the file is checked before the
  // queue.
  const test::THostRun missing = Run({"spool", "missing.prn"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_THAT(missing, ComplainsOnce("cannot read the print file missing.prn"));
  const test::THostRun noQueue = Run({"spool", QString::fromStdString(file)});
  EXPECT_EQ(noQueue.Status, 2);
  EXPECT_THAT(noQueue, ComplainsOnce("the settings name no queue: give one with --queue"));
  // File and queue are both in order now, so the run gets as far as the print server. That it
  // cannot be reached is no fault of the arguments, hence status 1.
  const test::THostRun noServer = Run({"spool", QString::fromStdString(file), "--queue", "alpha"});
  EXPECT_EQ(noServer.Status, 1);
  EXPECT_THAT(noServer,
              ComplainsOnce(
                  "cannot list the queues of the print server 127.0.0.1:1: it cannot be reached"));
}

}  // namespace
}  // namespace pomvex
