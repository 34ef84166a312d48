/*
 * Gives each test a folder of its own and steers the process towards it. Every path is the root
 * with a name appended, so the root must end in a slash, and Write creates missing folders through
 * Folder.
 */
#include "support/sandbox.h"

#include <cups/cups.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/paths.h"

namespace pomvex::test {

// mkdtemp replaces the X's in place and needs them last, so the slash is added only afterwards.
TSandbox::TSandbox() : Root(TEST_DIR "/sandbox-XXXXXX") {
  if (!mkdtemp(Root.data())) throw std::runtime_error("Cannot make " + Root);
  Root += '/';
}

TSandbox::~TSandbox() {
  // Taking an error code keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(Root, ignored);
}

std::string TSandbox::Folder(const std::string& name) const {
  std::filesystem::create_directories(Path(name));
  return WithTrailingSlash(Path(name));
}

std::string TSandbox::Write(const std::string& name, std::string_view bytes) const {
  Folder(FolderOf(name));
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // path is answered.
  std::ofstream(Path(name), std::ios::binary) << bytes;
  return Path(name);
}

std::string TSandbox::Read(const std::string& name) const { return ReadWholeFile(Path(name)); }

void TSandbox::TakeOverEnvironment() const {
  setenv("HOME", Folder("home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
  setenv("TMPDIR", Folder("temp").c_str(), 1);
  setenv("CUPS_SERVERROOT", Folder("client").c_str(), 1);
  setenv("CUPS_SERVER", "127.0.0.1:1", 1);
  setenv("DBUS_SESSION_BUS_ADDRESS",
         "disabled:", 1);  // the desktop's bus is none of a test's business
  cupsSetServer("127.0.0.1:1");
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LPDEST", "PRINTER"}) {
    unsetenv(name);
  }
}

TFileSizeLimit::TFileSizeLimit(rlim_t bytes) {
  getrlimit(RLIMIT_FSIZE, &Before);
  // Only the soft limit drops; the hard one stays, so the destructor can raise it again.
  const rlimit limited = {bytes, Before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limited);
}

std::string ReadWholeFile(const std::string& path) {
  std::ostringstream bytes;
  // A file that cannot be opened gives an empty string, not an error.
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

}  // namespace pomvex::test
