// Times that a test holds to are those of the release build: the sanitizers slow every step
// several times over, and a slow build proves nothing about the code.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>

namespace pomvex::test {

#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kTimesCount = false;
#else
inline constexpr bool kTimesCount = true;
#endif

// The time that the calling thread has spent on the processor. Unlike the wall clock it does not
// grow while a busy machine, or a parallel test run, holds the thread back.
template <clockid_t Clock>
struct TCpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<TCpuClock>;
  static constexpr bool is_steady = true;

  static time_point now() noexcept {
    timespec time{};
    clock_gettime(Clock, &time);
    return time_point(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
  }
};

using TThreadClock = TCpuClock<CLOCK_THREAD_CPUTIME_ID>;

// The time that all the process's threads together have spent on the processor.
using TProcessClock = TCpuClock<CLOCK_PROCESS_CPUTIME_ID>;

// The least processor time that `run` takes in `times` runs: a busy machine slows a run through
// the caches that it shares, never speeds one.
template <class Run>
TThreadClock::duration FastestOf(int times, Run&& run) {
  auto fastest = TThreadClock::duration::max();
  for (int time = 0; time < times; ++time) {
    const auto started = TThreadClock::now();
    run();
    fastest = std::min(fastest, TThreadClock::now() - started);
  }
  return fastest;
}

inline double Milliseconds(TThreadClock::duration time) {
  return std::chrono::duration<double, std::milli>(time).count();
}

}  // namespace pomvex::test
