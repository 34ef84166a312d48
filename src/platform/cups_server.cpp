#include "platform/cups_server.h"

#include <poll.h>
#include <sys/socket.h>

#include <QString>
#include <algorithm>
#include <array>
#include <system_error>

#include "base/spooler.h"
#include "base/text.h"

namespace pomvex {
namespace {

constexpr int kConnectMilliseconds = 5000;
constexpr int kAnswerWaitMilliseconds = 1000;
constexpr double kSilenceSeconds = 120;

using TMessage = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

TMessage Own(ipp_t* response) { return {response, ippDelete}; }

bool Succeeded(const TMessage& response) {
  return response && ippGetStatusCode(response.get()) <= IPP_STATUS_OK_CONFLICTING;
}

std::string BrokenConnectionText(int error) {
  return "The connection to the print server broke: " + std::generic_category().message(error);
}

// CUPS keeps no error number for a connection that was reset, and so calls that "Success".
std::string LastErrorText() {
  const char* text = cupsLastErrorString();
  const bool told = text && cupsLastError() > IPP_STATUS_OK_CONFLICTING;
  if (!told) return "The print server did not answer.";
  return text == std::generic_category().message(0) ? BrokenConnectionText(ECONNRESET) : text;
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

std::string ResourceOf(const TQueue& queue) {
  return (queue.IsClass ? "/classes/" : "/printers/") + queue.Name;
}

std::string UriOf(const TQueue& queue, const char* scheme, const char* host) {
  std::array<char, HTTP_MAX_URI> uri{};
  httpAssembleURI(HTTP_URI_CODING_ALL, uri.data(), uri.size(), scheme, nullptr, host, ippPort(),
                  ResourceOf(queue).c_str());
  return uri.data();
}

TMessage NewRequest(ipp_op_t operation, const TQueue& queue, int jobId = 0) {
  TMessage request = Own(ippNewRequest(operation));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               UriOf(queue, "ipp", "localhost").c_str());
  if (jobId != 0) ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

TMessage WithTitle(TMessage request, const std::string& title) {
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
               JobNameOf(title).c_str());
  return request;
}

TMessage WithRawFormat(TMessage request) {
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
               CUPS_FORMAT_RAW);
  return request;
}

TMessage Ask(http_t* connection, const TQueue& queue, TMessage request) {
  TMessage response = Own(cupsDoRequest(connection, request.release(), ResourceOf(queue).c_str()));
  if (!Succeeded(response)) throw TSpoolError(LastErrorText(), cupsLastError());
  return response;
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
    if (name == "printer-type")
      queues.back().IsClass = (ippGetInteger(attribute, 0) & CUPS_PRINTER_CLASS) != 0;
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
  const char* const wanted[] = {"printer-name", "printer-is-accepting-jobs", "printer-type"};
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                std::size(wanted), nullptr, wanted);
  const TMessage response = Own(cupsDoRequest(Connection.get(), request, "/"));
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
  Ask(Connection.get(), queue,
      WithRawFormat(WithTitle(NewRequest(IPP_OP_VALIDATE_JOB, queue), title)));
}

TQueueJob TCupsServer::CreateJob(const TQueue& queue, const std::string& title) {
  const TMessage response =
      Ask(Connection.get(), queue, WithTitle(NewRequest(IPP_OP_CREATE_JOB, queue), title));
  return {queue, ippGetInteger(ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER), 0)};
}

void TCupsServer::ReleaseJob(const TQueueJob& job) {
  Ask(Connection.get(), job.Queue, NewRequest(IPP_OP_CLOSE_JOB, job.Queue, job.Id));
}

void TCupsServer::CancelJob(const TQueueJob& job) {
  Ask(Connection.get(), job.Queue, NewRequest(IPP_OP_CANCEL_JOB, job.Queue, job.Id));
}

void TCupsServer::StartPart(const TQueueJob& job, std::optional<int64_t> size) {
  const TMessage request = WithRawFormat(NewRequest(IPP_OP_SEND_DOCUMENT, job.Queue, job.Id));
  ippAddBoolean(request.get(), IPP_TAG_OPERATION, "last-document", 0);
  const size_t length = size ? ippLength(request.get()) + *size : CUPS_LENGTH_VARIABLE;
  // A part of known size is first announced, so that a server that weighs a length before it takes
  // the bytes can refuse it before they are sent.
  SizedPart.reset();
  if (size) {
    httpSetExpect(Connection.get(), HTTP_STATUS_CONTINUE);
    SizedPart = TPart{ResourceOf(job.Queue), length};
  }
  const http_status_t status =
      cupsSendRequest(Connection.get(), request.get(), ResourceOf(job.Queue).c_str(), length);
  if (status != HTTP_STATUS_CONTINUE) FailTransfer();
}

// A write of no bytes would end the part.
void TCupsServer::WritePart(std::string_view bytes) {
  if (bytes.empty()) return;
  if (cupsWriteRequestData(Connection.get(), bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    FailTransfer();
  }
}

void TCupsServer::FinishPart(const TQueueJob& job) {
  if (!Succeeded(Own(cupsGetResponse(Connection.get(), ResourceOf(job.Queue).c_str())))) {
    FailTransfer();
  }
}

// A server whose disk is full says so and hangs up, often before the bytes under way have arrived,
// and sometimes its answer is lost as it hangs up.
void TCupsServer::FailTransfer() {
  http_t* connection = Connection.get();
  const int error = httpError(connection);
  const std::string reason = error != 0 ? BrokenConnectionText(error) : LastErrorText();
  // Its answer may still be on the way when the write fails; a second is long enough to wait.
  std::array<char, 64> answer{};
  pollfd waiting{.fd = httpGetFd(connection), .events = POLLIN, .revents = 0};
  if (poll(&waiting, 1, kAnswerWaitMilliseconds) > 0) {
    recv(waiting.fd, answer.data(), answer.size() - 1, MSG_DONTWAIT | MSG_PEEK);
  }
  const bool noRoom = httpGetStatus(connection) == HTTP_STATUS_REQUEST_TOO_LARGE ||
                      std::string_view(answer.data()).starts_with("HTTP/1.1 413") ||
                      (SizedPart && RefusesLength(*SizedPart));
  throw TSpoolError(noRoom ? "The print server has no room for a job of this size." : reason);
}

// Whether the server refuses a request of this length outright: asked with the headers alone, it
// answers before it has to read (and so before it can lose) anything.
bool TCupsServer::RefusesLength(const TPart& part) {
  try {
    const std::unique_ptr<http_t, decltype(&httpClose)> probe(Connect(), httpClose);
    httpClearFields(probe.get());
    httpSetField(probe.get(), HTTP_FIELD_CONTENT_TYPE, "application/ipp");
    httpSetLength(probe.get(), part.Length);
    httpSetExpect(probe.get(), HTTP_STATUS_CONTINUE);
    if (httpPost(probe.get(), part.Resource.c_str()) != 0) return false;
    // The server may say that it will take the request before it weighs its length.
    for (int answer = 0; answer < 2 && httpWait(probe.get(), kAnswerWaitMilliseconds); ++answer) {
      const http_status_t status = httpUpdate(probe.get());
      if (status != HTTP_STATUS_CONTINUE) return status == HTTP_STATUS_REQUEST_TOO_LARGE;
    }
  } catch (const TSpoolError&) {
  }
  return false;
}

// A server on a local socket serves its pages on the loopback address.
std::string TCupsServer::PageOf(const TQueue& queue) {
  const std::string server = cupsServer();
  return UriOf(queue, "http", server.starts_with('/') ? "localhost" : server.c_str());
}

}  // namespace pomvex
