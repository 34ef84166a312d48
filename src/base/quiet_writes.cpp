#include "base/quiet_writes.h"

namespace pomvex {
namespace {

constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

sigset_t SetOf(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  return set;
}

}  // namespace

TQuietWrites::TQuietWrites() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int signal : kWriteSignals) sigaddset(&blocked, signal);
  pthread_sigmask(SIG_BLOCK, &blocked, &HostMask);
  sigaction(SIGPIPE, nullptr, &HostPipeAction);
}

TQuietWrites::~TQuietWrites() {
  for (const int signal : kWriteSignals) {
    const sigset_t raised = SetOf(signal);
    const timespec noWait{};
    if (sigismember(&HostMask, signal) == 0) sigtimedwait(&raised, nullptr, &noWait);
  }
  // CUPS sets the whole process to ignore SIGPIPE when it first connects.
  sigaction(SIGPIPE, &HostPipeAction, nullptr);
  pthread_sigmask(SIG_SETMASK, &HostMask, nullptr);
}

}  // namespace pomvex
