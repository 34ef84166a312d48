#include "interruption.h"

#include <csignal>

namespace pomvex::host {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void Interrupt(int) { interrupted = 1; }

}  // namespace

void CatchInterruptions() {
  struct sigaction action = {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  // The driver's writes go on undisturbed; the handler gives way to the default after one signal.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
}

bool Interrupted() { return interrupted != 0; }

}  // namespace pomvex::host
