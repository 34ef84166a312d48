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

// Entries as they stand in the file: strings unescape "\s" and "\\" first, and then the command
// line's quoting reads "\"", "\`", "\$" and "\\" within double quotes.
TEST_F(Desktop, TheRegisteredProgramTakesTheFileInPlaceOfItsFieldCode) {
  Choose("paint.desktop");
  const std::string entry = Sandbox.Path("data/applications/paint.desktop");
  struct TCase {
    const char* Entry;
    std::vector<std::string> Words;  // "FILE" for /tmp/a b.bmp, "ENTRY" for the entry's path
  };
  const TCase cases[] = {
      {"Name=Paint\nTryExec=ignored\nExec = \"/opt/my paint/run\" --edit %f %i \"a \\\\\"b\\\\\"\" "
       "100%%\n[Desktop Action New]\nExec=/opt/paint --new\n",
       {"/opt/my paint/run", "--edit", "FILE", "a \"b\"", "100%"}},
      {"Exec=paint --quiet\n", {"paint", "--quiet", "FILE"}},
      // A backslash the strings do not know is kept for the quoting.
      {"Exec=sh -c \"exec paint \\\"$1\\\"\" sh %f\n",
       {"sh", "-c", "exec paint \"$1\"", "sh", "FILE"}},
      {"Exec=paint \"C:\\\\\\\\x\" \"\\\\$HOME \\`\" %F\n", {"paint", "C:\\x", "$HOME `", "FILE"}},
      {"Exec=paint\\s--new\\t%u\n", {"paint", "--new", "FILE"}},
      {"Name=Paint\nIcon=brush\nExec=paint %i --title=%c %k %d %U\n",
       {"paint", "--icon", "brush", "--title=Paint", "ENTRY", "FILE"}},
      {"Exec=paint \"\" %f\n", {"paint", "", "FILE"}},
      // What the rules do not allow is not guessed at.
      {"Exec=paint ~/pictures %f\n", {}},
      {"Exec=sh -c 'paint \"$1\"' sh %f\n", {}},
      {"Exec=paint \\\\\"x\\\\\" %f\n", {}},
      {"Exec=paint $HOME %f\n", {}},
      {"Exec=paint \"open %f\n", {}},
      {"Exec=paint %x\n", {}},
      {"Exec=paint %\n", {}},
  };
  for (const TCase& c : cases) {
    Sandbox.Write("data/applications/paint.desktop", std::string("[Desktop Entry]\n") + c.Entry);
    std::vector<std::string> expected = c.Words;
    for (std::string& word : expected) {
      if (word == "FILE") word = "/tmp/a b.bmp";
      if (word == "ENTRY") word = entry;
    }
    EXPECT_EQ(RegisteredCommand("image/bmp", "/tmp/a b.bmp"), expected) << c.Entry;
  }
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
  // A path must be absolute: "-rf.bmp" would be read as an option.
  Sandbox.Write("data/applications/paint.desktop", "[Desktop Entry]\nExec=paint %f\n");
  EXPECT_THAT(RegisteredCommand("image/bmp", "/tmp/p.bmp"), ElementsAre("paint", "/tmp/p.bmp"));
  EXPECT_THAT(RegisteredCommand("image/bmp", "-rf.bmp"), IsEmpty());
  EXPECT_THAT(RegisteredCommand("image/bmp", "p.bmp"), IsEmpty());
}

}  // namespace
}  // namespace pomvex
