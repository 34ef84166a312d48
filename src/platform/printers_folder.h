// Shows a queue in the user's browser, on the CUPS server's own pages.
#pragma once

#include <string>

namespace pomvex {

// The case of the name does not count. False when the server is down or has no such queue, or when
// no browser can be started.
bool OpenPrinterQueue(const std::string& printerName);
bool OpenPrinterProperties(const std::string& printerName);

// The server's page for adding a printer. False when no browser can be started.
bool OpenAddPrinterPage();

}  // namespace pomvex
