// The CUPS queues, as the driver counts them.
#pragma once

#include <cstdint>
#include <string>

namespace pomvex::host {

// The settings' printer index of the queue `name`: its position among the print server's queues
// sorted by name, where the case of ASCII letters does not count. A name is found without regard
// to case, though one of the same case is preferred. Throws THostError when there is none.
int32_t QueueIndex(const std::string& name);

}  // namespace pomvex::host
