/*
 * Runs a program pinned to one processor, measures its wall and processor time, and reads back
 * what it printed. RunTimed prepares the argument and environment arrays, forks and waits, while
 * BecomeChild redirects the streams, changes folder and replaces itself with the program. The two
 * log files carry the output between the processes, so they are read only after the child has
 * ended.
 */
#include "timed_process.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace pomvex::bench {
namespace {

// Changed names are left out of the inherited entries first, so that none appears twice: with A=1
// inherited, a change of A to 2 leaves only A=2, and a change without a value leaves no A.
std::vector<std::string> ChildEnvironment(
    const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + '=' + *value);
  }
  return entries;
}

// The pointers lead into `texts`, which must outlive them unchanged; the closing null marks the
// end of the array for exec.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Between fork and exec only calls that are safe there; a failure ends the child with 127.
[[noreturn]] void BecomeChild(const TProcessPlan& plan, char** arguments, char** environment) {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  CPU_SET(plan.Cpu, &cpus);
  const std::string out = plan.LogStem + ".out";
  const std::string err = plan.LogStem + ".err";
  // The logs are opened before chdir, so a relative LogStem counts from the parent's folder, where
  // RunTimed looks for them.
  const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int nothing = open("/dev/null", O_RDONLY);
  if (sched_setaffinity(0, sizeof cpus, &cpus) != 0 || outFile < 0 || errFile < 0 || nothing < 0 ||
      dup2(outFile, 1) < 0 || dup2(errFile, 2) < 0 || dup2(nothing, 0) < 0 ||
      chdir(plan.Folder.c_str()) != 0) {
    _exit(127);
  }
  // A name without a slash is looked up through the calling process's PATH, not the one in
  // `environment`.
  execvpe(arguments[0], arguments, environment);
  _exit(127);
}

}  // namespace

TProcessResult RunTimed(const TProcessPlan& plan) {
  std::vector<std::string> arguments = plan.Arguments;
  std::vector<std::string> environment = ChildEnvironment(plan.Environment);
  std::vector<char*> argumentPointers = Pointers(arguments);
  std::vector<char*> environmentPointers = Pointers(environment);

  // The clock starts once the arrays are built, so the wall time covers the fork, the child's
  // setup and the program's run.
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start " + arguments[0]);
  if (child == 0) BecomeChild(plan, argumentPointers.data(), environmentPointers.data());
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
  }
  const auto end = std::chrono::steady_clock::now();

  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  TProcessResult result{std::chrono::duration<double>(end - start).count(),
                        seconds(usage.ru_utime) + seconds(usage.ru_stime),
                        FileText(plan.LogStem + ".out"), FileText(plan.LogStem + ".err")};
  // The logs are already in `result`, so the exception can quote stderr. A status of 127 can also
  // come from BecomeChild, before the program ran.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    const std::string how = WIFEXITED(status)
                                ? "exited with " + std::to_string(WEXITSTATUS(status))
                                : "was killed by signal " + std::to_string(WTERMSIG(status));
    throw std::runtime_error(arguments[0] + " " + how + ":\n" + result.Errors);
  }
  return result;
}

// Each line is split at its first '=', and lines without one are skipped. A repeated name keeps
// its last value, and std::stod throws where no number follows.
std::map<std::string, double> MeasuredValues(const std::string& output) {
  std::map<std::string, double> values;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos)
      values[line.substr(0, equals)] = std::stod(line.substr(equals + 1));
  }
  return values;
}

int LastAllowedCpu() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 0;
  // Counting down, the first hit is the highest: with 0, 2 and 3 allowed, the answer is 3.
  for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
    if (CPU_ISSET(cpu, &cpus)) return cpu;
  }
  return 0;
}

}  // namespace pomvex::bench
