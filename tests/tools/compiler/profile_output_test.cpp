// Writing the compiled table and profile: both or neither.
#include "profile_output.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/sandbox.h"

namespace pomvex::compiler {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Names the same table as NewProfile but has no INK_Set, so the text tells which of the two
// profiles is in place.
constexpr const char* kOldProfile = "[Lookup Tables]\nCIECAM97LUT=paper.LUT\n";

// Every name in the folder, hidden ones included.
std::vector<std::string> Names(const test::TSandbox& sandbox) {
  // A folder is listed in no set order, so the tests compare these names without regard to order.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(sandbox.Path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// The table is named without a folder, and the tests look for it beside the profile.
TIniFile NewProfile() {
  TIniFile profile;
  profile.WriteString("Lookup Tables", "CIECAM97LUT", "paper.LUT");
  profile.WriteString("Search Info", "INK_Set", "CMYK");
  return profile;
}

// Both files exist beforehand, so this covers replacing them and not just creating them. The list
// of names at the end shows that no draft stays behind.
TEST(CompiledProfile, TableAndProfileAreBothReplaced) {
  const test::TSandbox sandbox;
  const std::string profile = sandbox.Write("paper.icc", kOldProfile);
  sandbox.Write("paper.LUT", "old table");
  WriteCompiledProfile(profile, NewProfile(), "new table");
  EXPECT_EQ(sandbox.Read("paper.LUT"), "new table");
  EXPECT_THAT(sandbox.Read("paper.icc"), HasSubstr("INK_Set=CMYK"));
  EXPECT_THAT(Names(sandbox), UnorderedElementsAre("paper.icc", "paper.LUT"));
}

struct TFailureCase {
  const char* Name;
  // Makes the profile one that cannot be replaced; false where this user could replace it anyway.
  std::function<bool(const test::TSandbox&)> Protect;
};

class UnwritableProfile : public testing::TestWithParam<TFailureCase> {};

// The table is ready before the profile is saved; a profile that cannot be saved must not leave
// the new table beside the old profile.
TEST_P(UnwritableProfile, LeavesTheOldTableAndNoDrafts) {
  const test::TSandbox sandbox;
  const std::string profile = sandbox.Path("paper.icc");
  sandbox.Write("paper.LUT", "old table");
  // Protect puts paper.icc in place itself, as a file or a folder, so it must run before anything
  // looks at that path.
  if (!GetParam().Protect(sandbox)) GTEST_SKIP() << "this user may write any file";
  // With a folder in the profile's place there is no text to compare, and the check further down
  // is left out on the same condition.
  const std::string before = fs::is_regular_file(profile) ? sandbox.Read("paper.icc") : "";
  try {
    WriteCompiledProfile(profile, NewProfile(), "new table");
    // This does not leave the test, so the table and the names are still checked after an
    // unexpected success. An exception of another type is not caught below and fails the test as
    // well.
    ADD_FAILURE() << "the profile was replaced";
  } catch (const std::system_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("Cannot write " + profile));
  }
  EXPECT_EQ(sandbox.Read("paper.LUT"), "old table");
  if (fs::is_regular_file(profile)) {
    EXPECT_EQ(sandbox.Read("paper.icc"), before);
  }
  // The name paper.icc is there in both cases, be it a file or a folder; a draft left behind would
  // be a third name and break the match.
  EXPECT_THAT(Names(sandbox), UnorderedElementsAre("paper.icc", "paper.LUT"));
  fs::permissions(profile, fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableProfile,
                         testing::Values(TFailureCase{"ReadOnly",
                                                      [](const test::TSandbox& sandbox) {
                                                        const std::string path =
                                                            sandbox.Write("paper.icc", kOldProfile);
                                                        // On POSIX, renaming a draft over a read-only file
                                                        // takes rights on the folder alone. This case
                                                        // therefore demands that the profile's own mode is
                                                        // respected.
                                                        fs::permissions(path,
                                                                        fs::perms::owner_read |
                                                                            fs::perms::group_read);
                                                        // Asks the system instead of relying on the mode:
                                                        // root may write a read-only file, and the false
                                                        // answer then skips the test.
                                                        return access(path.c_str(), W_OK) != 0;
                                                      }},
                                         TFailureCase{"FolderInItsPlace",
                                                      [](const test::TSandbox& sandbox) {
                                                        // A file cannot be renamed over a folder, whoever
                                                        // the user is, so this case runs for root too.
                                                        sandbox.Folder("paper.icc");
                                                        return true;
                                                      }}),
                         [](const auto& value) { return std::string(value.param.Name); });

}  // namespace
}  // namespace pomvex::compiler
