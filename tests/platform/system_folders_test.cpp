/*
 * Checks the folders derived from environment variables, and that the private temporary folder is
 * refused once its permissions or its kind are not as they were created.
 */
#include "platform/system_folders.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "support/sandbox.h"

namespace pomvex {
namespace {

namespace fs = std::filesystem;

TEST(SystemFolders, FollowTheEnvironment) {
  const test::TSandbox sandbox;
  sandbox.TakeOverEnvironment();
  EXPECT_THAT(TSystemFolders::FromEnvironment(),
              testing::FieldsAre(fs::canonical(TEST_DIR).string() + "/",
                                 sandbox.Path("config/Delvantix/"), sandbox.Path("temp/")));
  // The XDG rules ignore a relative path, so the default below the home folder applies.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(TSystemFolders::FromEnvironment().ConfigDir, sandbox.Path("home/.config/Delvantix/"));
}

TEST(SystemFolders, ATemporaryFolderThatOthersCouldFillIsRefused) {
  const test::TSandbox sandbox;
  const TSystemFolders system = {"", "", sandbox.Path()};
  const fs::path folder = fs::path(PrivateTempDir(system).value()).parent_path();
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);

  fs::permissions(folder, fs::perms::all);
  EXPECT_FALSE(PrivateTempDir(system));
  fs::remove(folder);
  // The link leads to the user's own folder, yet is refused: the entry itself must be a real
  // folder.
  fs::create_directory_symlink(sandbox.Path(), folder);
  EXPECT_FALSE(PrivateTempDir(system));
}

}  // namespace
}  // namespace pomvex
