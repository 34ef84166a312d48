/*
 * Exercises the store through real files in a sandbox folder: first how names, types and bytes
 * survive a round trip, then what becomes of a file that cannot be parsed, and last how several
 * processes share one store. The process tests fork children that write or hold the lock file, and
 * the parent kills or awaits them before it judges what is left. The fixture's folder does not
 * exist at the start, so the first write has to create it.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/paths.h"

#include "support/sandbox.h"

namespace pomvex {
namespace {

using namespace std::string_literals;

class Registry : public testing::Test {
 protected:
  test::TSandbox Sandbox;
  TRegistry Store{Sandbox.Path("not/there/yet/")};
};

TEST_F(Registry, KeepsTypesAndBytesUnderNamesWithoutCase) {
  // The s suffix keeps the leading zero byte; as a plain C string this value would be empty. The
  // other bytes are ones a text format must escape: invalid UTF-8, a percent sign, a quote and a
  // newline.
  const std::string bytes = "\0\xFF%41\"\n"s;
  Store.Write("\\Key", "Café", {TValueType::String, "first"});
  // Differs from the first write only in case, accented letter included, so it replaces both value
  // and type: the read below gives Binary, not "first".
  Store.Write("\\KEY", "CAFÉ", {TValueType::Binary, bytes});
  Store.Write("\\Key\\Sub", "Café", {TValueType::String, bytes});
  EXPECT_THAT(Store.Read("\\key", "café"),
              testing::Optional(testing::FieldsAre(TValueType::Binary, bytes)));
  EXPECT_THAT(Store.Read("\\key\\sub", "Café"),
              testing::Optional(testing::FieldsAre(TValueType::String, bytes)));
  EXPECT_FALSE(Store.Read("\\Key", "other"));
}

// What is set aside may be all that is left of the user's settings, so a second damaged store
// takes a name of its own.
TEST_F(Registry, ADamagedStoreIsSetAsideAndNeverOverwritten) {
  Store.Write("k", "old", {TValueType::String, "1"});
  const std::string torn = Sandbox.Read("not/there/yet/registry.json").substr(0, 40);
  Sandbox.Write("not/there/yet/registry.json", torn);
  // A torn store reads as having no values instead of throwing, and the next write starts afresh
  // after moving the torn file aside.
  EXPECT_FALSE(Store.Read("k", "old"));
  Store.Write("k", "new", {TValueType::String, "2"});
  EXPECT_TRUE(Store.Read("k", "new"));

  Sandbox.Write("not/there/yet/registry.json", "{");
  const std::optional<std::string> aside = Store.SetAsideDamaged();
  // The first call moved the file away, so nothing is left to set aside.
  EXPECT_FALSE(Store.SetAsideDamaged());
  Store.Write("k", "new", {TValueType::String, "3"});
  EXPECT_FALSE(Store.SetAsideDamaged());
  EXPECT_TRUE(Store.Read("k", "new")) << "a readable store is left alone";

  const std::string folder = Sandbox.Path("not/there/yet/");
  std::vector<std::string> damaged;
  for (const std::string& file : ListFiles(folder, "")) {
    if (file.find(".damaged-") != std::string::npos)
      damaged.push_back(Sandbox.Read(file.substr(Sandbox.Path().size())));
  }
  EXPECT_THAT(damaged, testing::UnorderedElementsAre(torn, "{"));
  ASSERT_TRUE(aside);
  EXPECT_EQ(aside->substr(0, folder.size()), folder);
  // Both files may be set aside within the same second; the later one then ends in "-2".
  EXPECT_THAT(aside->substr(folder.size()),
              testing::MatchesRegex("registry\\.json\\.damaged-2[0-9]{7}-[0-9]{6}(-2)?"));
}

TEST_F(Registry, OnlyAStoreThatIsThereAndReadableCanBeDamaged) {
  EXPECT_FALSE(Store.SetAsideDamaged());
  // A folder in the file's place is no damaged store: it stays where it is, reads find nothing,
  // and writes throw.
  Sandbox.Folder("not/there/yet/registry.json");
  EXPECT_FALSE(Store.SetAsideDamaged());
  EXPECT_FALSE(Store.Read("k", "v"));
  EXPECT_THROW(Store.Write("k", "v", {TValueType::String, ""}), std::system_error);
}

TEST_F(Registry, AHostStoppedWhileItHoldsTheLockHoldsNoOtherForever) {
  Store.Write("k", "v", {TValueType::String, "1"});
  // The child sends a byte once it has the lock; without this the parent could write before the
  // lock is taken.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int lock = open(Sandbox.Path("not/there/yet/registry.lock").c_str(), O_RDWR);
    flock(lock, LOCK_EX);
    write(ready[1], "x", 1);
    pause();
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const TRegistry impatient(Sandbox.Path("not/there/yet/"), std::chrono::milliseconds(200));
  EXPECT_THROW(impatient.Write("k", "v", {TValueType::String, "2"}), std::system_error);
  // Reading does not wait for the lock, and the failed write left the old value.
  EXPECT_EQ(impatient.Read("k", "v")->Data, "1");
  kill(holder, SIGKILL);
  // The kernel drops a flock when its holder's last descriptor closes, so the child must be gone
  // before the next write.
  waitpid(holder, nullptr, 0);
  impatient.Write("k", "v", {TValueType::String, "3"});
  EXPECT_EQ(impatient.Read("k", "v")->Data, "3");
}

// Each write is a new whole store, so a host killed in mid-write leaves every value readable.
TEST_F(Registry, AHostKilledWhileWritingLeavesTheStoreWhole) {
  // Some 1.3 MB of padding make each write last long enough for a kill to land inside it.
  for (int i = 0; i < 20; ++i)
    Store.Write("padding", std::to_string(i), {TValueType::Binary, std::string(65536, 'p')});
  for (int moment = 0; moment < 30; ++moment) {
    const pid_t writer = fork();
    if (writer == 0) {
      // A throw would go on with the rest of the tests in this copy of the process.
      try {
        for (int i = 0;; ++i) Store.Write("k", "counter", {TValueType::String, std::to_string(i)});
      } catch (...) {
      }
      _exit(1);
    }
    // The kills come from 0 to 14.5 ms after the fork, in steps of 0.5 ms, to hit different stages
    // of a write.
    usleep(500 * moment);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    ASSERT_EQ(Store.ValueNames("padding").size(), 20u) << "killed after " << 500 * moment << " us";
  }
  EXPECT_FALSE(Store.SetAsideDamaged());
}

TEST_F(Registry, TwoHostsLoseNoneOfEachOthersValues) {
  const pid_t child = fork();
  const std::string own = child == 0 ? "child" : "parent";
  // Parent and child both run this loop at once; a write based on a stale copy would drop the
  // other's values.
  for (int i = 0; i < 30; ++i) Store.Write(own, std::to_string(i), {TValueType::String, ""});
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  for (int i = 0; i < 30; ++i) {
    EXPECT_TRUE(Store.Read("child", std::to_string(i)) && Store.Read("parent", std::to_string(i)))
        << i;
  }
}

}  // namespace
}  // namespace pomvex
