// Ctrl-C asks the job to stop; it then ends properly. A second Ctrl-C ends the program at once.
#pragma once

namespace pomvex::host {

void CatchInterruptions();

bool Interrupted();

}  // namespace pomvex::host
