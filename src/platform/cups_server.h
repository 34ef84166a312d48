#pragma once

#include <cups/cups.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/quiet_writes.h"

namespace pomvex {

struct TQueue {
  std::string Name;
  bool AcceptsJobs = true;
  bool IsClass = false;  // a group of printers
};

struct TQueueJob {
  TQueue Queue;
  int Id = 0;
};

// A connection to the user's CUPS server, for the length of one task: the server drops one that
// idles. Every operation throws TSpoolError, with the server's reason, when it fails.
class TCupsServer {
 public:
  TCupsServer();

  // Sorted by name.
  std::vector<TQueue> Queues();

  // By its position in Queues; -1 is the user's default queue.
  TQueue FindQueue(int index);

  // Asks whether the queue would take a raw job from this user now.
  void CheckJob(const TQueue& queue, const std::string& title);

  // The server holds a job, and the raw parts that are added to it, until it is released.
  TQueueJob CreateJob(const TQueue& queue, const std::string& title);
  void ReleaseJob(const TQueueJob& job);
  void CancelJob(const TQueueJob& job);

  // A part whose size is told is kept whole or not at all. The connection can do nothing else
  // before FinishPart, and nothing at all once one of the three has failed.
  void StartPart(const TQueueJob& job, std::optional<int64_t> size);
  void WritePart(std::string_view bytes);
  void FinishPart(const TQueueJob& job);

  // The address of the server's web page for the queue.
  static std::string PageOf(const TQueue& queue);

 private:
  // CUPS would ask for a password on the host's terminal, where nobody may be looking, and wait.
  struct TNoPasswordPrompt {
    TNoPasswordPrompt();
    ~TNoPasswordPrompt();
  };

  struct TPart {
    std::string Resource;
    size_t Length = 0;
  };

  std::string DefaultQueueName();
  [[noreturn]] void FailTransfer();
  static bool RefusesLength(const TPart& part);

  TQuietWrites QuietWrites;
  TNoPasswordPrompt NoPasswordPrompt;
  std::unique_ptr<http_t, decltype(&httpClose)> Connection;
  std::optional<TPart> SizedPart;
};

}  // namespace pomvex
