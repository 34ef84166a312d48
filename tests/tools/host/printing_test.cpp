#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <QThread>
#include <filesystem>
#include <thread>

#include "base/counted_string.h"
#include "host_fixture.h"
#include "plugin/plugin_object.h"
#include "support/print_server.h"
#include "support/sample_job.h"

namespace pomvex {
namespace {

using test::ComplainsOnce;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

class Printing : public test::THostTest {
 protected:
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

}  // namespace
}  // namespace pomvex
