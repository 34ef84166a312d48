/*
 * Runs a private cupsd against sockets that play the printers. Each TPort binds a free loopback
 * port as it is constructed, so Configure can write the numbers into the server's files before
 * Start launches the process. A job sent to a queue then travels through cupsd to a TListener,
 * whose Receive collects the bytes. Stop kills the server, and Start can launch it again with the
 * same files and port.
 */
#include "support/print_server.h"

#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>

namespace pomvex::test {
namespace {

sockaddr_in Loopback(int port) {
  return {AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
}

void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

// A refused connection is how a server that is not yet up shows itself; each probe needs a fresh
// socket.
bool Answers(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  const bool answers =
      connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return answers;
}

// The kind serves as both opening and closing tag. With snmp=false the socket backend does not
// question the printer over SNMP, which a bare listener could not answer.
std::string Queue(const std::string& kind, const std::string& name, int port,
                  const char* accepting) {
  return "<" + kind + " " + name + ">\nDeviceURI socket://127.0.0.1:" + std::to_string(port) +
         "/?snmp=false\nState Idle\nAccepting " + accepting + "\n</" + kind + ">\n";
}

}  // namespace

// Close-on-exec keeps the test's sockets out of the cupsd that Start launches.
TPort::TPort() : Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const int on = 1;
  // Linux lets a second socket bind the same port while none listens on it, provided that both set
  // this option.
  setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Port 0 lets the kernel choose a free one, which Number then asks for.
  const sockaddr_in address = Loopback(0);
  Require(bind(Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0,
          "No port is free on loopback.");
}

TPort::~TPort() { close(Socket); }

int TPort::Number() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(Socket, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

// The kernel queues connections from here on, so a job may arrive before Receive is called.
TListener::TListener() { Require(listen(Socket, 4) == 0, "Cannot listen on loopback."); }

std::string TListener::Receive() const {
  std::string bytes;
  Receive([&](std::string_view block) { bytes += block; });
  return bytes;
}

void TListener::Receive(const std::function<void(std::string_view)>& take) const {
  pollfd waiting = {Socket, POLLIN, 0};
  // Waits at most 30 seconds; accept alone would block forever if no job came.
  Require(poll(&waiting, 1, 30000) == 1, "No job reached the printer.");
  const int connection = accept(Socket, nullptr, nullptr);
  std::array<char, 65536> block{};
  // Ends when the sender closes the connection or a read fails. Blocks come in whatever sizes the
  // network gives, and each view is valid only during its call.
  for (ssize_t count = 0; (count = read(connection, block.data(), block.size())) > 0;) {
    take({block.data(), static_cast<size_t>(count)});
  }
  close(connection);
}

TPrintServer::TPrintServer(const TSandbox& sandbox, const std::string& settings)
    : Sandbox(sandbox) {
  Configure(settings);
  Start();
  cupsSetServer(Address().c_str());
}

void TPrintServer::Configure(const std::string& settings) const {
  std::string files = "ServerRoot " + Sandbox.Folder("cups");
  for (const std::string file : {"ErrorLog", "AccessLog", "PageLog", "Printcap"}) {
    files += "\n" + file + " " + Sandbox.Path("cups/" + file);
  }
  // Filters and backends run as "lp", who can get into the sandbox only by starting there.
  for (const std::string folder : {"RequestRoot", "TempDir", "CacheDir", "StateDir"}) {
    Sandbox.Folder("cups/" + folder);
    // The link leads each process to its own working folder: Start enters the cups folder, and
    // child processes inherit that.
    files += "\n" + folder + " /proc/self/cwd/" + folder;
  }
  Sandbox.Write("cups/cups-files.conf", files + "\n");
  Sandbox.Write("cups/cupsd.conf", settings + "\nListen " + Address() + R"(
Browsing No
<Policy default>
<Limit All>
Order deny,allow
</Limit>
</Policy>
)");
  // Nothing needs to listen on the closed queue's port, as it takes no jobs.
  Sandbox.Write("cups/printers.conf", Queue("DefaultPrinter", "Beta", Beta.Number(), "Yes") +
                                          Queue("Printer", "alpha", Alpha.Number(), "Yes") +
                                          Queue("Printer", "closed", 1, "No"));
}

void TPrintServer::Start() {
  const std::string settings = Sandbox.Path("cups/cupsd.conf");
  const std::string files = Sandbox.Path("cups/cups-files.conf");
  const std::string folder = Sandbox.Path("cups");
  Process = fork();
  if (Process == 0) {
    // Has the kernel kill the server if the thread that forked it dies, even when Stop is never
    // reached; the setting survives execl.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(folder.c_str()) != 0) _exit(127);
    // Kept in the foreground by -f, cupsd retains the forked process's id, which Stop needs.
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", settings.c_str(), "-s", files.c_str(), nullptr);
    // Reached only if execl fails. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  // Up to 1500 waits of 20 ms, so about 30 seconds.
  for (int tries = 0; tries < 1500 && !Answers(Port.Number()); ++tries) usleep(20000);
  Require(Answers(Port.Number()), "cupsd did not start:\n" + Sandbox.Read("cups/ErrorLog"));
}

int TPrintServer::WaitingJobs() {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs(&jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(count, jobs);
  return count;
}

void TPrintServer::Stop() {
  // Also covers a failed fork: kill with -1 would signal every process it may reach.
  if (Process <= 0) return;
  kill(Process, SIGKILL);
  // Reaps the process, so that it is truly gone before a new Start.
  waitpid(Process, nullptr, 0);
  Process = 0;
}

}  // namespace pomvex::test
