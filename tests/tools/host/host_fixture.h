// Runs pomvex-host as a child process, in a sandbox that stands in for the user's home.
#pragma once

#include <gmock/gmock.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <string>

#include "support/sandbox.h"
#include "view/print_stream.h"

namespace pomvex::test {

struct THostRun {
  int Status = -1;  // the exit status, or -1 when the program did not exit by itself
  std::string Out;
  std::string Err;
};

// The program's own complaint is one line, and stdout stays empty.
MATCHER_P(ComplainsOnce, text, "") {
  const std::string& err = arg.Err;
  const auto lines = std::count(err.begin(), err.end(), '\n');
  *result_listener << "stdout \"" << arg.Out << "\", stderr \"" << err << "\"";
  return arg.Out.empty() && lines == 1 && err.starts_with("pomvex-host: ") &&
         err.find(text) != std::string::npos;
}

class THostTest : public testing::Test {
 protected:
  THostTest();

  // The program as the build made it, or `program` where a test has put a copy of it.
  THostRun Run(const QStringList& arguments, const std::string& program = HOST_FILE) const;

  // Writes `picture` in the format that the name's extension tells, and answers its path.
  std::string Save(const std::string& name, const QImage& picture) const;
  // The sample profile with its ink table.
  std::string Profile() const;

  // Prints to "out.prn" with the sample profile, and reads what was printed.
  view::TPrintStream PrintToFile(const std::string& picture, const QStringList& options = {});

  TSandbox Sandbox;
  QProcessEnvironment Environment;
};

std::vector<std::string> LinesOf(const std::string& text);

// `width` x `height` pixels, the left half `left` and the right half `right`.
QImage Halves(int width, int height, QRgb left, QRgb right, QImage::Format format);

// The dots of each plane in the columns from `first` to before `end`.
int64_t DotsIn(const view::TPrintStream& printed, int first, int end);

}  // namespace pomvex::test
