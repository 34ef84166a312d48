/*
 * Stateless calls into the dynamic loader, the steady clock and the C locale.
 */
#include "platform/host_process.h"

#include <dlfcn.h>
#include <langinfo.h>

#include <chrono>

namespace pomvex {

void PinSystemLibraries() {
  for (const char* library : {"libQt6Widgets.so.6", "libcups.so.2"}) {
    // RTLD_NOLOAD pins only a library that is already loaded; an absent one stays unloaded.
    dlopen(library, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

int32_t TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so 2147483648 ms becomes -2147483648.
  return static_cast<int32_t>(std::chrono::floor<std::chrono::milliseconds>(now).count());
}

const char* HostDecimalSeparator() { return nl_langinfo(RADIXCHAR); }

}  // namespace pomvex
