// A child process on one processor, timed from its start to its exit.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pomvex::bench {

struct TProcessPlan {
  std::vector<std::string> Arguments;  // the program first, found through PATH
  std::string Folder;                  // the working folder
  // Set, or with no value removed, on top of this process's own environment.
  std::map<std::string, std::optional<std::string>> Environment;
  int Cpu = 0;          // the only processor it may run on
  std::string LogStem;  // its output goes to LogStem.out and LogStem.err
};

struct TProcessResult {
  double WallSeconds = 0;
  double CpuSeconds = 0;  // user and system time of the process and its children
  std::string Output;     // what it wrote to stdout
  std::string Errors;     // and to stderr
};

// Throws std::runtime_error, with its stderr, when the process cannot start or does not exit with
// 0.
TProcessResult RunTimed(const TProcessPlan& plan);

// The values of the name=value lines in `output`.
std::map<std::string, double> MeasuredValues(const std::string& output);

// The highest-numbered processor that this process may use.
int LastAllowedCpu();

}  // namespace pomvex::bench
