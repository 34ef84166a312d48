#include "queues.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "host_error.h"

namespace pomvex::host {
namespace {

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool NameBefore(const std::string& a, const std::string& b) {
  return std::ranges::lexicographical_compare(a, b, {}, LowerCase, LowerCase);
}

bool SameName(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, {}, LowerCase, LowerCase);
}

constexpr int kConnectMilliseconds = 5000;

// As the user would write it: CUPS keeps the port apart, and a local socket has none.
std::string ServerName() {
  const std::string server = cupsServer();
  return server.starts_with('/') ? server : server + ':' + std::to_string(ippPort());
}

[[noreturn]] void CannotList(const std::string& reason) {
  throw THostError(kDriverRefused,
                   "cannot list the queues of the print server " + ServerName() + ": " + reason);
}

// Connected here: CUPS keeps no reason for a connection that failed, and would later report one
// from a stale error number.
std::unique_ptr<http_t, decltype(&httpClose)> Connect() {
  http_t* connection = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                    1, kConnectMilliseconds, nullptr);
  if (!connection) CannotList("it cannot be reached");
  return {connection, httpClose};
}

// Asked directly: the list of destinations would also look for printers on the network.
std::vector<std::string> QueueNames() {
  cupsSetPasswordCB2([](auto...) -> const char* { return nullptr; }, nullptr);
  const auto connection = Connect();
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-name");
  const std::unique_ptr<ipp_t, decltype(&ippDelete)> response(
      cupsDoRequest(connection.get(), request, "/"), ippDelete);
  if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return {};
  if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    CannotList(cupsLastErrorString());
  }
  std::vector<std::string> names;
  for (ipp_attribute_t* name = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME); name;
       name = ippFindNextAttribute(response.get(), "printer-name", IPP_TAG_NAME)) {
    names.emplace_back(ippGetString(name, 0, nullptr));
  }
  std::ranges::sort(names, NameBefore);
  return names;
}

}  // namespace

int32_t QueueIndex(const std::string& name) {
  const std::vector<std::string> names = QueueNames();
  auto found = std::ranges::find(names, name);
  if (found == names.end()) {
    found = std::ranges::find_if(names,
                                 [&](const std::string& queue) { return SameName(queue, name); });
  }
  if (found == names.end()) {
    throw THostError(kBadRequest,
                     "the print server " + ServerName() + " has no queue named " + name);
  }
  return static_cast<int32_t>(found - names.begin());
}

}  // namespace pomvex::host
