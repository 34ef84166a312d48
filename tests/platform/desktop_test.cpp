#include "platform/desktop.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "support/sandbox.h"

namespace pomvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The desktop's settings name `entry` for every type; its entries lie under XDG_DATA_HOME.
class Desktop : public testing::Test {
 protected:
  Desktop() {
    setenv("XDG_DATA_HOME", Sandbox.Path("data").c_str(), 1);
    setenv("PATH", (Sandbox.Path("bin:") + Before).c_str(), 1);
  }
  ~Desktop() override {
    setenv("PATH", Before.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }

  void Choose(const std::string& entry) {
    const std::string query = Sandbox.Write(
        "bin/xdg-mime",
        "#!/bin/sh\n[ \"$*\" = 'query default image/bmp' ] && echo '" + entry + "'\nexit 0\n");
    std::filesystem::permissions(query, std::filesystem::perms::owner_all);
  }

  test::TSandbox Sandbox;
  std::string Before = std::getenv("PATH");
};

TEST_F(Desktop, TheRegisteredProgramTakesTheFileInPlaceOfItsFieldCode) {
  Choose("paint.desktop");
  Sandbox.Write(
      "data/applications/paint.desktop",
      "[Desktop Entry]\nName=Paint\nTryExec=ignored\nExec = \"/opt/my paint/run\" --edit %f %i "
      "\"a \\\\\"b\\\\\"\" 100%%\n"
      "[Desktop Action New]\nExec=/opt/paint --new\n");
  EXPECT_THAT(RegisteredCommand("image/bmp", "/tmp/x/~temp.bmp"),
              ElementsAre("/opt/my paint/run", "--edit", "/tmp/x/~temp.bmp", "a \"b\"", "100%"));

  Sandbox.Write("data/applications/paint.desktop", "[Desktop Entry]\nExec=paint --quiet\n");
  EXPECT_THAT(RegisteredCommand("image/bmp", "/tmp/a b.bmp"),
              ElementsAre("paint", "--quiet", "/tmp/a b.bmp"));
}

TEST_F(Desktop, NoProgramWithoutAnEntryOrItsFile) {
  Choose("");
  EXPECT_THAT(RegisteredCommand("image/bmp", "/tmp/p.bmp"), IsEmpty());
  Choose("missing.desktop");
  EXPECT_THAT(RegisteredCommand("image/bmp", "/tmp/p.bmp"), IsEmpty());
  Choose("paint.desktop");
  EXPECT_THAT(RegisteredCommand("image/png", "/tmp/p.bmp"), IsEmpty());
  Sandbox.Write("data/applications/paint.desktop", "[Desktop Entry]\nName=Paint\n");
  EXPECT_THAT(RegisteredCommand("image/bmp", "/tmp/p.bmp"), IsEmpty());
}

}  // namespace
}  // namespace pomvex
