// The commands of the host.
#pragma once

#include "command_line.h"

namespace pomvex::host {

// Answers the exit status. Throws THostError when the command cannot be done.
int RunRequest(const TRequest& request);

}  // namespace pomvex::host
