// A real CUPS server on loopback, whose printers are listening sockets.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "support/sandbox.h"

namespace pomvex::test {

// A port that no other test is given while this object lives, though a server may listen on it.
class TPort {
 public:
  TPort();
  TPort(const TPort&) = delete;
  TPort& operator=(const TPort&) = delete;
  ~TPort();

  int Number() const;

 protected:
  int Socket;
};

class TListener : public TPort {
 public:
  TListener();

  // All the bytes of the next connection. Throws if none comes.
  std::string Receive() const;
  void Receive(const std::function<void(std::string_view)>& take) const;
};

// Becomes this thread's print server. Its queues are "alpha", "Beta" (the default), and "closed",
// which accepts no jobs.
class TPrintServer {
 public:
  // `settings` are further lines of cupsd.conf.
  explicit TPrintServer(const TSandbox& sandbox, const std::string& settings = "");
  ~TPrintServer() { Stop(); }

  void Start();
  void Stop();

  std::string Address() const { return "127.0.0.1:" + std::to_string(Port.Number()); }
  static int WaitingJobs();

  TListener Alpha;
  TListener Beta;

 private:
  void Configure(const std::string& settings) const;

  const TSandbox& Sandbox;
  TPort Port;
  pid_t Process = 0;
};

}  // namespace pomvex::test
