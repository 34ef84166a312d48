#include "platform/printers_folder.h"

#include <optional>

#include "base/spooler.h"
#include "base/text.h"
#include "platform/cups_server.h"
#include "platform/desktop.h"

namespace pomvex {
namespace {

// The address of the queue's page.
std::optional<std::string> FindPrinterItem(const std::string& printerName) {
  try {
    for (const TQueue& queue : TCupsServer().Queues()) {
      if (SameText(queue.Name, printerName)) return TCupsServer::PageOf(queue);
    }
  } catch (const TSpoolError&) {
  }
  return std::nullopt;
}

}  // namespace

bool OpenPrinterQueue(const std::string& printerName) {
  const std::optional<std::string> page = FindPrinterItem(printerName);
  return page && OpenOnDesktop(*page + "?which_jobs=not-completed");
}

// The server opens its form for the options only from this page, which shows them and leads there.
bool OpenPrinterProperties(const std::string& printerName) {
  const std::optional<std::string> page = FindPrinterItem(printerName);
  return page && OpenOnDesktop(*page);
}

bool OpenAddPrinterPage() {
  const std::string server = cupsServer();
  const std::string host = server.starts_with('/') ? "localhost" : server;
  return OpenOnDesktop("http://" + host + ":" + std::to_string(ippPort()) + "/admin/");
}

}  // namespace pomvex
