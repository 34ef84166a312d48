// The process in which the driver is a guest.
#pragma once

#include <cstdint>

namespace pomvex {

// Keeps Qt and CUPS loaded when the driver is unloaded. Both register clean-ups that run at the end
// of a thread or of the process, by when their code would be gone.
void PinSystemLibraries();

// Milliseconds since some fixed moment; wraps around.
int32_t TickCount();

// That of the locale which the host has chosen.
const char* HostDecimalSeparator();

}  // namespace pomvex
