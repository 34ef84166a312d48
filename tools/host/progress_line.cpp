#include "progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace pomvex::host {

TProgressLine::TProgressLine(std::string jobName)
    : JobName(std::move(jobName)), Terminal(isatty(STDERR_FILENO) == 1) {}

void TProgressLine::Show(const std::string& stage) { Write(JobName + ": " + stage); }

void TProgressLine::ShowRows(int sent, int total) {
  const int percent = static_cast<int>(int64_t{sent} * 100 / std::max(total, 1));
  const auto now = std::chrono::steady_clock::now();
  if (percent == Percent && now - Drawn < std::chrono::milliseconds(100)) return;
  Percent = percent;
  Drawn = now;
  Show(std::to_string(percent) + " % (row " + std::to_string(sent) + " of " +
       std::to_string(total) + ")");
}

void TProgressLine::Clear() {
  if (!Shown) return;
  Write("");
  Shown = false;
}

// A carriage return goes back to the start of the line, and the escape clears what was longer.
void TProgressLine::Write(const std::string& text) {
  if (!Terminal) return;
  std::fputs(("\r" + text + "\033[K").c_str(), stderr);
  std::fflush(stderr);
  Shown = !text.empty();
}

}  // namespace pomvex::host
