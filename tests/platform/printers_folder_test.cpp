/*
 * Checks which page of the print server is opened for a queue and for its properties, with a test
 * server and desktop programs that record the address they were given.
 */
#include "platform/printers_folder.h"

#include <gtest/gtest.h>

#include "support/desktop_programs.h"
#include "support/print_server.h"

namespace pomvex {
namespace {

TEST(PrintersFolder, OpensTheServersPageOfAQueueWhateverTheCaseOfItsName) {
  const test::TSandbox sandbox;
  sandbox.TakeOverEnvironment();
  const test::TDesktopPrograms desktop(sandbox);
  test::TPrintServer server(sandbox);
  const std::string pages = "http://" + server.Address() + "/printers/";

  ASSERT_TRUE(OpenPrinterQueue("BETA"));
  EXPECT_EQ(desktop.Opened(), pages + "Beta?which_jobs=not-completed");
  ASSERT_TRUE(OpenPrinterProperties("Alpha"));
  EXPECT_EQ(desktop.Opened(), pages + "alpha");

  EXPECT_FALSE(OpenPrinterQueue("") || OpenPrinterProperties("gamma"));
  // Beta opened while the server ran, so this refusal comes from the stopped server.
  server.Stop();
  EXPECT_FALSE(OpenPrinterQueue("Beta"));
}

}  // namespace
}  // namespace pomvex
