// What ends the program early, with the line to tell the user and the exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace pomvex::host {

// Exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kDriverRefused = 1;  // a job failed, or a window changed nothing
inline constexpr int kBadRequest = 2;     // an argument or a file cannot be used
inline constexpr int kInterrupted = 130;  // as a shell reports a program ended by SIGINT

class THostError : public std::runtime_error {
 public:
  THostError(int exitCode, const std::string& line) : std::runtime_error(line), Code(exitCode) {}

  int ExitCode() const { return Code; }

 private:
  int Code;
};

}  // namespace pomvex::host
