#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/quiet_writes.h"

namespace pomvex {

struct TQueue {
  std::string Name;
  bool AcceptsJobs = true;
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

  // Sends the file as one raw job. The server keeps all of it or nothing.
  void PrintFile(const TQueue& queue, const std::string& title, const TFile& file);

 private:
  // CUPS would ask for a password on the host's terminal, where nobody may be looking, and wait.
  struct TNoPasswordPrompt {
    TNoPasswordPrompt();
    ~TNoPasswordPrompt();
  };

  std::string DefaultQueueName();

  TQuietWrites QuietWrites;
  TNoPasswordPrompt NoPasswordPrompt;
  std::unique_ptr<http_t, decltype(&httpClose)> Connection;
};

}  // namespace pomvex
