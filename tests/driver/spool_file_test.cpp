/*
 * Sends saved print files to a queue as raw documents and checks progress, result and error text.
 * The file and the queue are checked before a document starts, and success is reported only after
 * the spooler has closed it without error.
 */
#include "driver/spool_file.h"

#include <sys/stat.h>

#include "support/driver_test.h"

namespace pomvex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using SpoolFile = test::TDriverTest;

TEST_F(SpoolFile, GoesInBlocksAsOneDocument) {
  const std::string bytes(40'000, 'x');
  EXPECT_TRUE(SpoolPrintFile(Driver, Sandbox.Write("saved.prn", bytes), 2));
  // The values are running totals: two blocks of 16,384 bytes and a last one of 7,232.
  EXPECT_THAT(User.DataSent, ElementsAre(16'384, 32'768, 40'000));
  EXPECT_EQ(Spooler.Bytes, bytes);
  EXPECT_EQ(Spooler.Info.DocName, "Delvantix");
  EXPECT_EQ(Spooler.Info.QueueIndex, 2);
  EXPECT_EQ(Spooler.HandedOver, 1);
}

TEST_F(SpoolFile, NoDocumentIsStartedWithoutAReadableFileAndAQueue) {
  // Opening a pipe that has no writer can block for ever, so it has to be refused rather than
  // waited on.
  mkfifo(Sandbox.Path("pipe").c_str(), 0600);
  const std::tuple<std::string, int, const char*> cases[] = {
      {Sandbox.Path("missing"), 0, "No such file"},
      {Sandbox.Folder("folder"), 0, "Is a directory"},
      {Sandbox.Path("pipe"), 0, "Invalid argument"},
      {Sandbox.Write("saved.prn", "x"), -1, "No print queue"}};
  for (const auto& [file, queue, reason] : cases) {
    EXPECT_FALSE(SpoolPrintFile(Driver, file, queue));
    // The exchange empties the list, so each case sees its own message alone.
    EXPECT_THAT(std::exchange(User.Messages, {}),
                ElementsAre(AllOf(StartsWith("Unable to Print!\r\r"), HasSubstr(reason))));
  }
  EXPECT_EQ(Spooler.Info.DocName, "");
}

TEST_F(SpoolFile, ARefusalAtTheVeryEndIsAFailureToo) {
  Spooler.CloseFails = true;
  // The user retries once and then gives up, which makes two questions for one message.
  User.Retries = 1;
  EXPECT_FALSE(SpoolPrintFile(Driver, Sandbox.Write("saved.prn", "x"), 0));
  EXPECT_EQ(User.Questions, 2);
  EXPECT_THAT(User.Messages, ElementsAre("Printing Error:server gone"));
}

}  // namespace
}  // namespace pomvex
