// pomvex-view as a user runs it.

#include <gmock/gmock.h>

#include <QImage>
#include <QProcess>

#include "hand_streams.h"
#include "support/sandbox.h"

namespace pomvex::test {
namespace {

struct TViewRun {
  int Status = -1;  // the exit status, or -1 when the program did not exit by itself
  std::string Out, Err;
};

class ViewCommand : public testing::Test {
 protected:
  TViewRun Run(const QStringList& arguments) const {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(Sandbox.Path()));
    process.start(VIEW_FILE, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(u' ').toStdString();
    const bool exited = process.exitStatus() == QProcess::NormalExit;
    return {exited ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
  }

  QImage Picture() const { return QImage(QString::fromStdString(Sandbox.Path("out.png"))); }

  TSandbox Sandbox;
};

// 16 dots by 16 rows, black on every other dot of the first eight and on all of the last eight.
std::string HalfAndFullJob() {
  const std::string blank = LiteralOf(std::string(2, '\0'));
  const std::string row = PlaneOf(LiteralOf("\xAA\xFF"), false) + PlaneOf(blank, false) +
                          PlaneOf(blank, false) + PlaneOf(blank, true);
  std::string stream = HeaderOf(16, 16, 4);
  for (int i = 0; i < 16; ++i) stream += row;
  return stream + kTrailer;
}

TEST_F(ViewCommand, DrawsAPrintFileAveragedOrCropped) {
  Sandbox.Write("job.prn", HalfAndFullJob());

  const TViewRun averaged = Run({"job.prn", "out.png", "--width", "2"});
  EXPECT_EQ(averaged.Status, 0) << averaged.Err;
  EXPECT_EQ(averaged.Out + averaged.Err, "");
  const QImage half = Picture();
  ASSERT_EQ(half.size(), QSize(2, 2));
  EXPECT_GT(qRed(half.pixel(0, 0)), qRed(half.pixel(1, 0)));

  const TViewRun cropped = Run({"job.prn", "out.png", "--crop", "0,3,4,2"});
  EXPECT_EQ(cropped.Status, 0) << cropped.Err;
  const QImage dots = Picture();
  ASSERT_EQ(dots.size(), QSize(4, 2));
  EXPECT_LT(qRed(dots.pixel(0, 1)), 64);
  EXPECT_EQ(dots.pixel(1, 1), qRgb(255, 255, 255));
}

// Each fails with one line on stderr and writes no picture.
TEST_F(ViewCommand, ComplainsInOneLine) {
  Sandbox.Write("job.prn", HalfAndFullJob());
  Sandbox.Write("long.prn", HalfAndFullJob() + "\n");
  // The header 222 bytes, two digits more than the small job's, 16 rows of 32, the trailer 50; the
  // planes are told at 210.
  const struct {
    QStringList Arguments;
    int Status;
    std::string Line;
  } cases[] = {
      {{"long.prn", "out.png"}, 1, "pomvex-view: long.prn: offset 784: bytes after the trailer"},
      {{"missing.prn", "out.png"}, 1, "pomvex-view: cannot read missing.prn:"},
      {{"job.prn", "out.png", "--crop", "16,0,4,4"}, 1, "pomvex-view: The crop lies beside"},
      {{"job.prn", "out.png", "--inks", "CMYK_LCLM"},
       1,
       "pomvex-view: job.prn: offset 210: 4 planes, but CMYK_LCLM has 6 inks"},
      {{"job.prn"}, 2, "pomvex-view: wants PRINTFILE OUT.png"},
      {{"job.prn", "out.png", "--width", "8", "--crop", "0,0,1,1"},
       2,
       "pomvex-view: --width and --crop do not go together"},
      {{"job.prn", "out.png", "--inks", "RGB"}, 2, "pomvex-view: --inks wants one of CMYK, "},
      {{"job.prn", "out.png", "--bits", "3"}, 2, "pomvex-view: --bits wants 1 or 2"},
  };
  for (const auto& [arguments, status, line] : cases) {
    const std::string what = arguments.join(u' ').toStdString();
    const TViewRun run = Run(arguments);
    EXPECT_EQ(run.Status, status) << what;
    EXPECT_EQ(run.Out, "") << what;
    EXPECT_THAT(run.Err, testing::StartsWith(line)) << what;
    EXPECT_EQ(std::ranges::count(run.Err, '\n'), 1) << what;
    EXPECT_TRUE(Picture().isNull()) << what;
  }
}

}  // namespace
}  // namespace pomvex::test
