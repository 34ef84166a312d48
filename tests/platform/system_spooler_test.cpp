/*
 * Sends documents through the spooler to a test print server, or to a named pipe, and compares
 * what arrives byte for byte. A document is started, written to and closed; flushing or delivering
 * in between must not change the printed whole. Errors are expected at the start or at the close,
 * depending on when the server or the reader goes away.
 */
#include "platform/system_spooler.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "support/print_server.h"

namespace pomvex {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Spooler : public testing::Test {
 protected:
  Spooler() { Sandbox.TakeOverEnvironment(); }

  auto Starting(int queue, const std::string& file = "") {
    // Returns a callable rather than a document, so that the throwing matchers can make the call
    // themselves.
    return [=, this] { return System.StartDocument({queue, "test", file}); };
  }

  test::TSandbox Sandbox;
  TSystemSpooler System{[this] { return Sandbox.Folder("spool"); }};
};

TEST_F(Spooler, QueuesAreCountedByNameAndMinusOneIsTheDefault) {
  const test::TPrintServer server(Sandbox);
  for (const auto& [queue, printer] :
       {std::pair{0, &server.Alpha}, {1, &server.Beta}, {-1, &server.Beta}}) {
    const auto document = Starting(queue)();
    document->Write("for queue " + std::to_string(queue));
    document->Close();
    EXPECT_EQ(printer->Receive(), "for queue " + std::to_string(queue));
  }
  // Queue 2 exists but takes no jobs, while 3 is past the last one; the messages tell them apart.
  EXPECT_THAT(Starting(2), ThrowsMessage<TSpoolError>(HasSubstr("closed is not accepting")));
  EXPECT_THAT(Starting(3), ThrowsMessage<TSpoolError>(HasSubstr("no print queue number 3")));
  // signal() returns the previous handler, which shows that printing left the host's SIGPIPE
  // handling alone.
  EXPECT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL);
}

TEST_F(Spooler, APausedJobHoldsNothingOnTheServerThatCouldTimeOut) {
  test::TPrintServer server(Sandbox);
  std::string half;
  // A period of 251 does not divide the usual block sizes, so a lost or swapped block would show.
  for (int i = 0; i < 700'000; ++i) half += static_cast<char>(i % 251);
  const auto document = Starting(0)();
  document->Write(half);
  document->Flush();
  EXPECT_TRUE(std::filesystem::is_empty(Sandbox.Path("spool")));

  // The restart would break any connection or unfinished job kept open since the flush.
  server.Stop();
  server.Start();
  document->Write(half);
  document->Close();
  // Compared with == so that a failure does not print 1.4 MB.
  EXPECT_TRUE(server.Alpha.Receive() == half + half);
}

TEST_F(Spooler, AServerThatIsDownIsReportedAtTheStartOrAtTheHandOver) {
  test::TPrintServer server(Sandbox);
  const auto document = Starting(0)();
  document->Write("job");
  server.Stop();
  EXPECT_THAT([&] { document->Close(); },
              ThrowsMessage<TSpoolError>(HasSubstr("cannot be reached")));
  EXPECT_THAT(Starting(0), ThrowsMessage<TSpoolError>(HasSubstr("cannot be reached")));
}

// Cuts may follow the trailer, and must not be parted from their print by someone else's job.
TEST_F(Spooler, WhatIsDeliveredWaitsForTheRestAndGoesWithADocumentThatIsGivenUp) {
  const test::TPrintServer server(Sandbox);
  auto document = Starting(0)();
  document->Write("given up");
  document->Deliver();
  EXPECT_EQ(server.WaitingJobs(), 1);
  // The new document starts first, and the assignment then destroys the old one, which takes its
  // waiting job off the server.
  document = Starting(0)();
  EXPECT_EQ(server.WaitingJobs(), 0);

  document->Write("a long print, ");
  document->Deliver();
  document->Write("cuts");
  document->Close();
  EXPECT_EQ(server.Alpha.Receive(), "a long print, cuts");
}

TEST_F(Spooler, AServerWithoutRoomSaysSoAndKeepsNothing) {
  const test::TPrintServer server(Sandbox, "MaxRequestSize 1m");
  for (const bool streamed : {false, true}) {
    const auto send = [&] {
      const auto document = System.StartDocument({0, "large", "", streamed});
      // 30 MiB against a limit of 1 MiB.
      for (int block = 0; block < 30; ++block) document->Write(std::string(1 << 20, 'x'));
      document->Close();
    };
    EXPECT_THAT(send, ThrowsMessage<TSpoolError>(HasSubstr("no room"))) << streamed;
    EXPECT_EQ(server.WaitingJobs(), 0);
  }
}

TEST_F(Spooler, APipeWithoutAReaderFailsInsteadOfBlockingOrKillingTheHost) {
  const std::string pipe = Sandbox.Path("pipe");
  mkfifo(pipe.c_str(), 0600);
  EXPECT_THROW(Starting(0, pipe)(), TSpoolError);

  // Opened without blocking, the read end needs no writer; closing it after the start leaves the
  // document with a broken pipe, reported at the close.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  const auto document = Starting(0, pipe)();
  close(reader);
  document->Write("job");
  EXPECT_THAT([&] { document->Close(); }, ThrowsMessage<std::exception>(HasSubstr("Broken pipe")));
}

}  // namespace
}  // namespace pomvex
