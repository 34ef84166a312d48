// A real CUPS server on loopback, whose printers are listening sockets.
#pragma once

#include <sys/types.h>

#include <string>

#include "support/sandbox.h"

namespace pomvex::test {

class TListener {
 public:
  TListener();
  TListener(const TListener&) = delete;
  TListener& operator=(const TListener&) = delete;
  ~TListener();

  int Port() const;

  // All the bytes of the next connection. Throws if none comes.
  std::string Receive() const;

 private:
  int Socket;
};

// Becomes this thread's print server. Its queues are "alpha", "Beta" (the default), and "closed",
// which accepts no jobs.
class TPrintServer {
 public:
  explicit TPrintServer(const TSandbox& sandbox);
  ~TPrintServer() { Stop(); }

  void Start();
  void Stop();

  TListener Alpha;
  TListener Beta;

 private:
  void Configure() const;

  const TSandbox& Sandbox;
  int Port;
  pid_t Process = 0;
};

}  // namespace pomvex::test
