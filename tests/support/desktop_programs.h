#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/sandbox.h"

namespace pomvex::test {

// Stands in for the desktop's way of opening files and web pages.
class TDesktopPrograms {
 public:
  explicit TDesktopPrograms(const TSandbox& sandbox) : Sandbox(sandbox) {
    const std::string opener = Sandbox.Write(
        "bin/xdg-open", "#!/bin/sh\nprintf %s \"$*\" >\"$0.new\" && mv \"$0.new\" \"$0.opened\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("PATH", (Sandbox.Path("bin:") + Before).c_str(), 1);
  }
  ~TDesktopPrograms() { setenv("PATH", Before.c_str(), 1); }

  // Waits for the next thing to be opened.
  std::string Opened() const {
    const std::string record = Sandbox.Path("bin/xdg-open.opened");
    for (int tries = 0; tries < 1000 && !std::filesystem::exists(record); ++tries) usleep(10000);
    std::string target = ReadWholeFile(record);
    std::filesystem::remove(record);
    return target;
  }

 private:
  const TSandbox& Sandbox;
  std::string Before = std::getenv("PATH");
};

}  // namespace pomvex::test
