#include "platform/cups_server.h"

#include <unistd.h>

#include <QString>
#include <algorithm>
#include <array>

#include "base/spooler.h"
#include "base/text.h"

namespace pomvex {
namespace {

constexpr int kConnectMilliseconds = 5000;
constexpr double kSilenceSeconds = 120;

using TResponse = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

TResponse Own(ipp_t* response) { return {response, ippDelete}; }

bool Succeeded(const TResponse& response) {
  return response && ippGetStatusCode(response.get()) <= IPP_STATUS_OK_CONFLICTING;
}

std::string LastErrorText() {
  const char* text = cupsLastErrorString();
  const bool told = text && cupsLastError() > IPP_STATUS_OK_CONFLICTING;
  return told ? text : "The print server did not answer.";
}

http_t* Connect() {
  const std::string server = cupsServer();
  http_t* connection = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                    1, kConnectMilliseconds, nullptr);
  if (!connection) {
    throw TSpoolError("The print server " + server + " cannot be reached: " + LastErrorText());
  }
  httpSetTimeout(connection, kSilenceSeconds, nullptr, nullptr);
  return connection;
}

// The protocol wants up to 255 bytes of UTF-8 without control characters.
std::string JobNameOf(const std::string& title) {
  QString name = DisplayText(title);
  std::ranges::replace_if(
      name, [](QChar c) { return c.category() == QChar::Other_Control; }, u' ');
  while (name.toUtf8().size() > 255) name.chop(name.back().isLowSurrogate() ? 2 : 1);
  return name.isEmpty() ? "Untitled" : name.toStdString();
}

std::string ResourceOf(const TQueue& queue) { return "/printers/" + queue.Name; }

ipp_t* NewRequest(ipp_op_t operation, const std::string& resource) {
  std::array<char, HTTP_MAX_URI> uri{};
  httpAssembleURI(HTTP_URI_CODING_ALL, uri.data(), uri.size(), "ipp", nullptr, "localhost",
                  ippPort(), resource.c_str());
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.data());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

ipp_t* NewJobRequest(ipp_op_t operation, const TQueue& queue, const std::string& title) {
  const std::string name = JobNameOf(title);
  ipp_t* request = NewRequest(operation, ResourceOf(queue));
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, name.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
               CUPS_FORMAT_RAW);
  return request;
}

// The response holds one group of attributes for each queue, with a nameless one between two
// groups.
std::vector<TQueue> ReadQueues(ipp_t* response) {
  std::vector<TQueue> queues(1);
  for (auto* attribute = ippFirstAttribute(response); attribute;
       attribute = ippNextAttribute(response)) {
    const std::string_view name = ippGetName(attribute) ? ippGetName(attribute) : "";
    const char* text = ippGetString(attribute, 0, nullptr);
    if (name.empty()) queues.emplace_back();
    if (name == "printer-name" && text) queues.back().Name = text;
    if (name == "printer-is-accepting-jobs")
      queues.back().AcceptsJobs = ippGetBoolean(attribute, 0) != 0;
  }
  std::erase_if(queues, [](const TQueue& queue) { return queue.Name.empty(); });
  std::ranges::sort(queues, TextBefore, &TQueue::Name);
  return queues;
}

}  // namespace

TCupsServer::TNoPasswordPrompt::TNoPasswordPrompt() {
  cupsSetPasswordCB2([](auto...) -> const char* { return nullptr; }, nullptr);
}

TCupsServer::TNoPasswordPrompt::~TNoPasswordPrompt() { cupsSetPasswordCB2(nullptr, nullptr); }

TCupsServer::TCupsServer() : Connection(Connect(), httpClose) {}

// Asked directly, since cupsGetDests would also browse the network, which takes seconds.
std::vector<TQueue> TCupsServer::Queues() {
  const char* const wanted[] = {"printer-name", "printer-is-accepting-jobs"};
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                wanted);
  const TResponse response = Own(cupsDoRequest(Connection.get(), request, "/"));
  if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return {};
  if (!Succeeded(response)) throw TSpoolError(LastErrorText());
  return ReadQueues(response.get());
}

std::string TCupsServer::DefaultQueueName() {
  cups_dest_t* destination = cupsGetNamedDest(Connection.get(), nullptr, nullptr);
  std::string name = destination ? destination->name : "";
  cupsFreeDests(destination ? 1 : 0, destination);
  return name;
}

TQueue TCupsServer::FindQueue(int index) {
  const std::vector<TQueue> queues = Queues();
  if (index >= 0 && index < std::ssize(queues)) return queues[index];
  if (index != -1)
    throw TSpoolError("There is no print queue number " + std::to_string(index) + ".");
  const std::string name = DefaultQueueName();
  for (const TQueue& queue : queues) {
    if (SameText(queue.Name, name)) return queue;
  }
  throw TSpoolError("There is no default print queue.");
}

void TCupsServer::CheckJob(const TQueue& queue, const std::string& title) {
  if (!queue.AcceptsJobs) {
    throw TSpoolError("The print queue " + queue.Name + " is not accepting jobs.",
                      IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS);
  }
  ipp_t* request = NewJobRequest(IPP_OP_VALIDATE_JOB, queue, title);
  if (!Succeeded(Own(cupsDoRequest(Connection.get(), request, ResourceOf(queue).c_str())))) {
    throw TSpoolError(LastErrorText(), cupsLastError());
  }
}

void TCupsServer::PrintFile(const TQueue& queue, const std::string& title, const TFile& file) {
  file.Check(lseek(file.Descriptor(), 0, SEEK_SET) == 0);
  ipp_t* request = NewJobRequest(IPP_OP_PRINT_JOB, queue, title);
  if (!Succeeded(Own(cupsDoIORequest(Connection.get(), request, ResourceOf(queue).c_str(),
                                     file.Descriptor(), -1)))) {
    throw TSpoolError(LastErrorText());
  }
}

}  // namespace pomvex
