/*
 * Draws a progress line on the terminal and wipes it before other output appears. While the object
 * lives, stderr is an unbuffered stream whose writes reach PassOn, which clears the line and then
 * writes to the descriptor itself. Shown tells whether there is a line to wipe.
 */
#include "progress_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace pomvex::host {
namespace {

// Continues after partial writes and signals. It uses the descriptor and not stderr, which would
// lead back into PassOn.
bool WriteAll(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDERR_FILENO, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

// The C library lets a program replace stderr, which the driver's messages and Qt's go through.
TProgressLine::TProgressLine(std::string jobName)
    : JobName(std::move(jobName)), Terminal(isatty(STDERR_FILENO) == 1) {
  if (!Terminal) return;
  FILE* stream =
      fopencookie(this, "w", {.read = nullptr, .write = PassOn, .seek = nullptr, .close = nullptr});
  // Without the stream the line is still drawn; HostStderr stays null, so the destructor leaves
  // stderr alone.
  if (!stream) return;
  setvbuf(stream, nullptr, _IONBF, 0);
  std::fflush(stderr);
  HostStderr = std::exchange(stderr, stream);
}

TProgressLine::~TProgressLine() {
  Clear();
  if (!HostStderr) return;
  std::fclose(std::exchange(stderr, HostStderr));
}

ssize_t TProgressLine::PassOn(void* line, const char* bytes, size_t size) {
  static_cast<TProgressLine*>(line)->Clear();
  return WriteAll(bytes, size) ? static_cast<ssize_t>(size) : -1;
}

void TProgressLine::Show(const std::string& stage) { Write(JobName + ": " + stage); }

void TProgressLine::ShowRows(int sent, int total) {
  // The product needs 64 bits from about 21.5 million rows on.
  const int percent = static_cast<int>(int64_t{sent} * 100 / std::max(total, 1));
  const auto now = std::chrono::steady_clock::now();
  // Requiring Shown redraws the line at once after a message has wiped it.
  if (percent == Percent && Shown && now - Drawn < std::chrono::milliseconds(100)) return;
  Percent = percent;
  Drawn = now;
  Show(std::to_string(percent) + " % (row " + std::to_string(sent) + " of " +
       std::to_string(total) + ")");
}

void TProgressLine::Clear() {
  if (!Shown) return;
  Write("");
}

// A carriage return goes back to the start of the line, and the escape clears what was longer.
void TProgressLine::Write(const std::string& text) {
  if (!Terminal) return;
  const std::string line = "\r" + text + "\033[K";
  WriteAll(line.data(), line.size());
  Shown = !text.empty();
}

}  // namespace pomvex::host
