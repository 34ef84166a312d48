/*
 * Starts the program under test as a child process in the sandbox folder and hands back its exit
 * status and both output streams. Each run gets the Environment member, so a test changes that
 * copy before it starts the program. Relative names such as "out.prn" land in the sandbox, where
 * the printed file is read back for its dots to be counted.
 */
#include "host_fixture.h"

#include <filesystem>
#include <sstream>

#include "support/sample_job.h"

namespace pomvex::test {

THostTest::THostTest() {
  Sandbox.TakeOverEnvironment();
  // Copied after the takeover, so that the children inherit the environment as the sandbox left
  // it.
  Environment = QProcessEnvironment::systemEnvironment();
  // A login session has a runtime folder; without one Qt warns on stderr.
  const std::string runtime = Sandbox.Folder("runtime");
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  Environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
}

THostRun THostTest::Run(const QStringList& arguments, const std::string& program) const {
  QProcess process;
  process.setProcessEnvironment(Environment);
  process.setWorkingDirectory(QString::fromStdString(Sandbox.Path()));
  process.start(QString::fromStdString(program), arguments);
  EXPECT_TRUE(process.waitForFinished(240000)) << arguments.join(u' ').toStdString();
  // After a crash exitCode() means nothing, so -1 stands in.
  const bool exited = process.exitStatus() == QProcess::NormalExit;
  return {exited ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

std::string THostTest::Save(const std::string& name, const QImage& picture) const {
  const std::string path = Sandbox.Path(name);
  EXPECT_TRUE(picture.save(QString::fromStdString(path), nullptr, 100)) << name;
  return path;
}

std::string THostTest::Profile() const {
  // The file itself marks that the profile was written, so repeated calls in one test reuse it.
  if (!std::filesystem::exists(Sandbox.Path("gloss.icc"))) WriteSampleProfile(Sandbox);
  return Sandbox.Path("gloss.icc");
}

view::TPrintStream THostTest::PrintToFile(const std::string& picture, const QStringList& options) {
  const THostRun run = Run(QStringList{"print", QString::fromStdString(picture), "--output",
                                       "out.prn", "--profile", QString::fromStdString(Profile())} +
                           options);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err + run.Out, "");
  return view::ReadPrintStream(Sandbox.Read("out.prn"));
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // A final newline adds no empty line, and empty text gives no lines at all.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

QImage Halves(int width, int height, QRgb left, QRgb right, QImage::Format format) {
  QImage picture(width, height, format);
  for (int y = 0; y < height; ++y) {
    // With an odd width the middle column goes right: of 5 columns, 0 and 1 are left.
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, x < width / 2 ? left : right);
  }
  return picture;
}

int64_t DotsIn(const view::TPrintStream& printed, int first, int end) {
  int64_t dots = 0;
  for (size_t plane = 0; plane < printed.Planes.size(); ++plane) {
    for (int64_t row = 0; row < printed.RowCount; ++row) {
      // A dot counts once whatever its nonzero value.
      for (int x = first; x < end; ++x) dots += printed.Dot(static_cast<int>(plane), row, x) != 0;
    }
  }
  return dots;
}

}  // namespace pomvex::test
