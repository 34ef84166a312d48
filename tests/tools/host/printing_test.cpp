#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <QRegularExpression>

#include "base/counted_string.h"
#include "host_fixture.h"
#include "plugin/plugin_object.h"
#include "support/print_server.h"
#include "support/sample_job.h"

namespace pomvex {
namespace {

using test::ComplainsOnce;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// What a program wrote on its terminal, where line ends come as "\r\n".
struct TTerminalRun {
  int Status = -1;  // the exit status, or -1 when a signal ended the program
  std::string Output;
};

class Printing : public test::THostTest {
 protected:
  // The program with a terminal for its input and output. Once `mark` has appeared on it, Ctrl-C
  // is pressed.
  TTerminalRun RunOnTerminal(const QStringList& arguments, const std::string& mark = "") const {
    std::vector<std::string> texts = {HOST_FILE};
    for (const QString& argument : arguments) texts.push_back(argument.toStdString());
    for (const QString& variable : Environment.toStringList())
      texts.push_back(variable.toStdString());
    std::vector<char*> argv, envp;
    for (size_t i = 0; i < texts.size(); ++i) {
      (i <= size_t(arguments.size()) ? argv : envp).push_back(texts[i].data());
    }
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string folder = Sandbox.Path();

    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
      if (chdir(folder.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    TTerminalRun run;
    bool pressed = mark.empty();
    char block[4096];
    for (pollfd waiting = {terminal, POLLIN, 0}; poll(&waiting, 1, 240000) == 1;) {
      const ssize_t count = read(terminal, block, sizeof block);
      if (count <= 0) break;  // the program has gone, and with it the terminal's other side
      run.Output.append(block, static_cast<size_t>(count));
      if (!pressed && run.Output.find(mark) != std::string::npos) {
        pressed = kill(child, SIGINT) == 0;
      }
    }
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(pressed) << run.Output;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  // 48 x 16 pixels at 180 dpi, black on the left and white on the right.
  std::string Poster(const std::string& name, QImage::Format format = QImage::Format_RGB32) const {
    QImage picture = test::Halves(48, 16, kBlack, kWhite, format);
    picture.setDotsPerMeterX(7087);
    picture.setDotsPerMeterY(7087);
    return Save(name, picture);
  }

  // Ink on the left, none on the right of the divide.
  static void ExpectHalves(const view::TPrintStream& printed, int divide) {
    EXPECT_GT(test::DotsIn(printed, 0, divide - 8), printed.RowCount * printed.Width / 8);
    EXPECT_EQ(test::DotsIn(printed, divide + 8, printed.Width), 0);
  }
};

// 48 pixels at 180 dpi are 192 dots at 720; a PPM states no resolution, so a pixel is a dot.
TEST_F(Printing, EachFormatPrintsAtItsOwnSize) {
  const struct {
    const char* File;
    int Width, Rows;
  } cases[] = {
      {"poster.png", 192, 64},
      {"poster.jpg", 192, 64},
      {"poster.bmp", 192, 64},
      {"poster.ppm", 48, 16},
  };
  for (const auto& format : cases) {
    const view::TPrintStream printed = PrintToFile(Poster(format.File));
    EXPECT_EQ(printed.Width, format.Width) << format.File;
    EXPECT_EQ(printed.RowCount, format.Rows) << format.File;
    ExpectHalves(printed, format.Width / 2);
  }
}

TEST_F(Printing, AWidthInMillimetresKeepsTheProportions) {
  const view::TPrintStream printed = PrintToFile(Poster("poster.png"), {"--width", "25.4"});
  EXPECT_EQ(printed.Width, 720);
  EXPECT_EQ(printed.RowCount, 240);
  ExpectHalves(printed, 360);
}

TEST_F(Printing, TransparencyPrintsAsPaper) {
  const std::string clear =
      Save("clear.png", test::Halves(48, 16, kBlack, 0, QImage::Format_ARGB32));
  ExpectHalves(PrintToFile(clear, {"--width", "25.4"}), 360);
  const std::string empty = Save("empty.png", test::Halves(48, 16, 0, 0, QImage::Format_ARGB32));
  EXPECT_EQ(test::DotsIn(PrintToFile(empty, {"--width", "25.4"}), 0, 720), 0);
}

// 720 x 240 dots at 720 dpi cover 25.4 by 8.467 mm, 1016 by 339 plotter units of 1/40 mm.
TEST_F(Printing, CutsAroundThePicture) {
  const view::TPrintStream printed =
      PrintToFile(Poster("poster.png"), {"--width", "25.4", "--cut"});
  ASSERT_EQ(printed.Cuts.size(), 1);
  using TPoint = view::TPlotterPoint;
  EXPECT_THAT(printed.Cuts[0].Points, ElementsAre(TPoint{0, 0}, TPoint{0, 1016}, TPoint{339, 1016},
                                                  TPoint{339, 0}, TPoint{0, 0}));
  EXPECT_EQ(printed.RowCount, 240);
}

TEST_F(Printing, AFailedJobSaysWhatFailed) {
  const QString poster = QString::fromStdString(Poster("poster.png"));
  const QString profile = QString::fromStdString(Profile());
  const struct {
    QString Output;
    std::string Failure;
  } cases[] = {
      {"no/folder/out.prn", "printing failed: the printer could not be opened"},
      {"/dev/full", "printing failed: "},
  };
  for (const auto& job : cases) {
    const test::THostRun run = Run({"print", poster, "--profile", profile, "--output", job.Output});
    EXPECT_EQ(run.Status, 1);
    // The driver tells why in its own words, and the host adds one line.
    const std::vector<std::string> lines = test::LinesOf(run.Err);
    ASSERT_GE(lines.size(), 2);
    EXPECT_THAT(lines.front(), testing::StartsWith("Pomvex CJ: "));
    EXPECT_THAT(lines.back(), testing::StartsWith("pomvex-host: " + job.Failure));
    EXPECT_EQ(
        std::ranges::count_if(lines, [](auto& line) { return line.starts_with("pomvex-host"); }),
        1);
  }
}

// An intent takes the profile's gamut mapping for it, which here prints other dots than the
// profile's default mapping does.
TEST_F(Printing, AnIntentChoosesTheProfilesMapping) {
  QImage colours(48, 16, QImage::Format_RGB32);
  for (int y = 0; y < colours.height(); ++y) {
    for (int x = 0; x < colours.width(); ++x) colours.setPixel(x, y, qRgb(x * 5, 255 - y * 15, 60));
  }
  const std::string picture = Save("colours.png", colours);
  const std::vector<std::vector<uint8_t>> mapped = PrintToFile(picture).Planes;
  const std::vector<std::vector<uint8_t>> photo =
      PrintToFile(picture, {"--intent", "Photo"}).Planes;
  EXPECT_NE(photo, mapped);
  for (const QString intent : {"photo", "3"}) {
    EXPECT_EQ(PrintToFile(picture, {"--intent", intent}).Planes, photo) << intent.toStdString();
  }
}

// Without a profile in the settings the generic one for the ink set is taken from beside the
// program; a program with none beside it says so.
TEST_F(Printing, WithoutAProfileTheGenericOnePrints) {
  const QString poster = QString::fromStdString(Poster("poster.png"));
  const test::THostRun run = Run({"print", poster, "--width", "25.4", "--output", "out.prn"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  ExpectHalves(view::ReadPrintStream(Sandbox.Read("out.prn")), 360);

  const std::string bare = Sandbox.Folder("bare");
  std::filesystem::copy_file(HOST_FILE, bare + "pomvex-host");
  std::filesystem::copy_file(DRIVER_FILE, bare + "libpomvex_cj.so");
  const test::THostRun lost = Run({"print", poster, "--output", "lost.prn"}, bare + "pomvex-host");
  EXPECT_EQ(lost.Status, 1);
  EXPECT_THAT(lost, ComplainsOnce(bare + "Profiles holds no generic one for ink set 0: name one "
                                         "with --profile"));
  EXPECT_FALSE(std::filesystem::exists(Sandbox.Path("lost.prn")));
}

// The queues count in the print server's order, whatever the case of their names. Without
// --output or --queue the job goes where the settings send it: to the default queue.
TEST_F(Printing, AQueueGetsTheJobThatAFileGets) {
  const QString poster = QString::fromStdString(Poster("poster.png"));
  const QString profile = QString::fromStdString(Profile());
  PrintToFile(poster.toStdString(), {"--width", "25.4"});
  const std::string job = Sandbox.Read("out.prn");
  test::TPrintServer server(Sandbox);
  Environment.insert("CUPS_SERVER", QString::fromStdString(server.Address()));
  const struct {
    QStringList Queue;
    const test::TListener& Printer;
  } cases[] = {
      {{"--queue", "ALPHA"}, server.Alpha},
      {{"--queue", "beta"}, server.Beta},
      {{}, server.Beta},
  };
  for (const auto& queue : cases) {
    const test::THostRun run =
        Run(QStringList{"print", poster, "--width", "25.4", "--profile", profile} + queue.Queue);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(queue.Printer.Receive() == job) << queue.Queue.join(u' ').toStdString();
  }

  const test::THostRun missing = Run({"print", poster, "--profile", profile, "--queue", "gamma"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_THAT(missing,
              ComplainsOnce("the print server " + server.Address() + " has no queue named gamma"));
  const test::THostRun closed = Run({"print", poster, "--profile", profile, "--queue", "closed"});
  EXPECT_EQ(closed.Status, 1);
  EXPECT_THAT(test::LinesOf(closed.Err).back(),
              StartsWith("pomvex-host: printing failed: the printer could not be opened"));
}

// 40,000 bytes go as three blocks of the spool window, and arrive as they were.
TEST_F(Printing, ASpooledFileReachesTheQueueUnchanged) {
  std::string bytes(40000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  const std::string file = Sandbox.Write("saved.prn", bytes);
  test::TPrintServer server(Sandbox);
  Environment.insert("CUPS_SERVER", QString::fromStdString(server.Address()));
  const test::THostRun run = Run({"spool", QString::fromStdString(file), "--queue", "Alpha"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(server.Alpha.Receive() == bytes);
}

// A terminal shows how far the job is on a single line, which is left empty at the end.
TEST_F(Printing, ATerminalShowsHowFarTheJobIs) {
  const TTerminalRun run =
      RunOnTerminal({"print", QString::fromStdString(Poster("poster.png")), "--width", "25.4",
                     "--output", "out.prn", "--profile", QString::fromStdString(Profile())});
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_THAT(run.Output, StartsWith("\rposter.png: preparing the job\033[K"
                                     "\rposter.png: 0 % (row 1 of 240)\033[K"));
  EXPECT_THAT(run.Output, HasSubstr("\rposter.png: 100 % (row 240 of 240)\033[K"));
  EXPECT_THAT(run.Output, EndsWith("\r\033[K"));
  EXPECT_EQ(view::ReadPrintStream(Sandbox.Read("out.prn")).RowCount, 240);
}

// The driver's messages come on stderr too; each starts on a line that the progress has left.
TEST_F(Printing, TheDriversMessagesInterruptTheProgressCleanly) {
  const QStringList arguments = {"print",     QString::fromStdString(Poster("poster.png")),
                                 "--width",   "1000",
                                 "--output",  "out.prn",
                                 "--profile", QString::fromStdString(Profile())};
  TTerminalRun run;
  {
    const test::TFileSizeLimit full(20000);
    run = RunOnTerminal(arguments);
  }
  EXPECT_EQ(run.Status, 1);
  const QRegularExpression expected(
      "\\(row [0-9]+ of 9449\\)\x1B\\[K\r\x1B\\[KPomvex CJ: The print job did not reach the "
      "printer\\. [^\r]*\r\npomvex-host: printing failed: Print Error Detected! \\(at row "
      "[0-9]+ of 9449\\)\r\n$");
  EXPECT_TRUE(expected.match(QString::fromStdString(run.Output)).hasMatch()) << run.Output;
}

// 1000 mm across are 28346 dots and 9449 rows. Ctrl-C during the rows ends the job properly: what
// was sent is a whole print file.
TEST_F(Printing, CtrlCEndsTheJobWithTheRowsSent) {
  const TTerminalRun run =
      RunOnTerminal({"print", QString::fromStdString(Poster("poster.png")), "--width", "1000",
                     "--output", "out.prn", "--profile", QString::fromStdString(Profile())},
                    ": 1 % (row ");
  EXPECT_EQ(run.Status, 130) << run.Output;
  const QRegularExpressionMatch found =
      QRegularExpression(
          "\r\x1B\\[Kpomvex-host: interrupted: the job was ended after row ([0-9]+) of 9449\r\n$")
          .match(QString::fromStdString(run.Output));
  ASSERT_TRUE(found.hasMatch()) << run.Output;
  const view::TPrintStream printed = view::ReadPrintStream(Sandbox.Read("out.prn"));
  EXPECT_EQ(printed.Width, 28346);
  EXPECT_EQ(printed.RowCount, found.captured(1).toLongLong());
  EXPECT_LT(printed.RowCount, 9449);
}

}  // namespace
}  // namespace pomvex
