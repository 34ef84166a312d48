// A single line on the terminal that tells how far the job is. It is written only when stderr is a
// terminal, so that logs and pipes get the messages alone.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace pomvex::host {

class TProgressLine {
 public:
  // While it lives, whatever else goes to stderr, the driver's messages among it, first clears the
  // line and so starts at the left margin.
  explicit TProgressLine(std::string jobName);
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;
  ~TProgressLine();

  void Show(const std::string& stage);
  // Redraws at most every tenth of a second, and whenever the percentage changes.
  void ShowRows(int sent, int total);
  // Leaves the terminal's line empty, for the messages that follow.
  void Clear();

 private:
  static ssize_t PassOn(void* line, const char* bytes, size_t size);
  void Write(const std::string& text);

  std::string JobName;
  bool Terminal;
  bool Shown = false;
  int Percent = -1;
  std::chrono::steady_clock::time_point Drawn;
  FILE* HostStderr = nullptr;  // while the line's own stream stands in for it
};

}  // namespace pomvex::host
