/*
 * Tests replacing, reading and finding files against a real directory, a fresh sandbox for each
 * test. The replacement tests check what is left on disk after success, a failed write, a killed
 * process and an old crash. The drafts they look for are the files beside the target that a
 * replacement had not yet finished.
 */
#include "base/files.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

#include "base/paths.h"
#include "support/sandbox.h"

namespace pomvex {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(Files, ReplacingFollowsALinkAndKeepsTheRights) {
  const test::TSandbox sandbox;
  // The name holds a byte that is not valid UTF-8, so paths have to pass through as plain bytes.
  const std::string target = sandbox.Write("caf\xE9.icc", "old");
  // Execute rights are unusual for such a file, so a replacement made with default rights would
  // show.
  fs::permissions(target, fs::perms::owner_all);
  fs::create_symlink(target, sandbox.Path("link"));
  ReplaceFile(sandbox.Path("link"), "new");
  EXPECT_EQ(test::ReadWholeFile(target), "new");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all);
}

TEST(Files, AFailedReplacementLeavesTheOldFileAndNothingElse) {
  const test::TSandbox sandbox;
  const std::string path = sandbox.Write("file", "old");
  // The new text is 2000 bytes, so the write fails part of the way through.
  const test::TFileSizeLimit limit(1000);
  EXPECT_THROW(ReplaceFile(path, std::string(2000, 'x')), std::system_error);
  EXPECT_EQ(sandbox.Read("file"), "old");
  // The empty extension lists whatever is there, so a leftover draft would show as a second entry.
  EXPECT_THAT(ListFiles(sandbox.Path(), ""), ElementsAre(path));
}

// A host killed while it replaces a file, at any moment, leaves one version or the other whole.
TEST(Files, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNew) {
  const test::TSandbox sandbox;
  const std::string path = sandbox.Path("profile.icc");
  // The versions differ in length, letter and ending, so a cut or mixed file equals neither.
  const std::array<std::string, 2> versions = {std::string(3 << 20, 'a'),
                                               std::string(2 << 20, 'b') + "end"};
  // The file must exist before the first round, whose writer may be killed before it has done
  // anything.
  ReplaceFile(path, versions[0]);
  int caughtInMidWrite = 0;
  for (int moment = 0; moment < 40; ++moment) {
    const pid_t writer = fork();
    if (writer == 0) {
      // A throw would go on with the rest of the tests in this copy of the process.
      try {
        // Starts with versions[1], since versions[0] is already in place, and loops until it is
        // killed.
        for (int i = 1;; ++i) ReplaceFile(path, versions[i % 2]);
      } catch (...) {
      }
      _exit(1);
    }
    // The delay grows from 0 to 9750 microseconds, which spreads the kills over different stages
    // of the writing.
    std::this_thread::sleep_for(std::chrono::microseconds(250 * moment));
    kill(writer, SIGKILL);
    // Waits until the writer is really gone, so that nothing changes the file during the checks.
    waitpid(writer, nullptr, 0);
    const std::string after = test::ReadWholeFile(path);
    ASSERT_TRUE(after == versions[0] || after == versions[1])
        << "killed after " << 250 * moment << " us: " << after.size() << " bytes";
    for (const fs::directory_entry& file : fs::directory_iterator(sandbox.Path())) {
      // Removing each draft keeps it from being counted again in the next round.
      if (file.path() != path) caughtInMidWrite += fs::remove(file.path());
    }
  }
  // A draft left behind shows that the kill came in the middle of a replacement.
  EXPECT_GT(caughtInMidWrite, 10);
}

TEST(Files, TheDraftsOfHostsThatDiedLongAgoAreSweptAway) {
  const test::TSandbox sandbox;
  const std::string old = sandbox.Write(".new-0123456789ABCDEF", "draft");
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::minutes(61));
  const std::string recent = sandbox.Write(".new-FEDCBA9876543210", "draft");
  // This file is older still, but its name lacks the 16 hexadecimal digits of a draft, so age
  // alone must not condemn it.
  const std::string own = sandbox.Write(".new-notes", "the user's");
  fs::last_write_time(own, fs::file_time_type::clock::now() - std::chrono::hours(100));
  // Replacing an unrelated file in the same directory is what sets off the sweep.
  ReplaceFile(sandbox.Path("profile.icc"), "new");
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(recent) && fs::exists(own));
}

TEST(Files, APipeIsNeitherWaitedForNorReplaced) {
  const test::TSandbox sandbox;
  // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
  // the test here.
  mkfifo(sandbox.Path("pipe").c_str(), 0600);
  EXPECT_FALSE(ReadFileStart(sandbox.Path("pipe"), 10));
  EXPECT_THROW(ReplaceFile(sandbox.Path("pipe"), "x"), std::system_error);
}

TEST(Paths, NamesMatchAndSortWithoutCase) {
  const test::TSandbox sandbox;
  for (const char* name : {"B.ICC", "a.icc", "c.icc.bak", "xa.lut", "folder.icc/file"})
    sandbox.Write(name, "");
  // By bytes "B.ICC" would sort before "a.icc". The directory folder.icc is left out although its
  // name matches.
  EXPECT_THAT(ListFiles(sandbox.Path(), ".icc"),
              ElementsAre(sandbox.Path("a.icc"), sandbox.Path("B.ICC")));
  EXPECT_EQ(FindFile(sandbox.Path("xa.LUT")), sandbox.Path("xa.lut"));
  EXPECT_FALSE(FindFile(sandbox.Path("a.LUT")));
  // The dot in "v1.0" belongs to a directory and must not be taken for the start of an extension.
  EXPECT_EQ(WithExtension("/v1.0/gloss", ".LUT"), "/v1.0/gloss.LUT");
}

}  // namespace
}  // namespace pomvex
