// Sending a saved print file.
#pragma once

#include <string>

#include "driver/driver.h"

namespace pomvex {

// Sends the file unchanged, as one raw job, under the spool window. Tells the user why it fails.
// The user's own Abort is no failure: the job then ends with what was sent.
bool SpoolPrintFile(TDriver& driver, const std::string& fileName, int queueIndex);

}  // namespace pomvex
