/*
 * Gives a fuzz harness one temporary folder per process and sets up what its readers find at a
 * path.
 */
#include "fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pomvex::fuzz {

const std::string& PrivateFolder() {
  // Never destroyed: the folder is removed when the program exits, after the statics are gone.
  static const std::string& folder = *new std::string([] {
    // Read only on the first call, so changing TMPDIR later does not move the folder; a relative
    // value is passed over for /tmp.
    const char* root = std::getenv("TMPDIR");
    std::string pattern =
        std::string(root && root[0] == '/' ? root : "/tmp") + "/pomvex-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no private folder");
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(PrivateFolder(), error);
    });
    return pattern + "/";
  }());
  return folder;
}

void Place(const std::string& path, std::string_view bytes, int kind) {
  std::error_code error;
  // Clearing comes first because mkfifo fails on a path that exists.
  std::filesystem::remove_all(path, error);
  switch (kind) {
    case 0: {
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      break;
    }
    case 2:
      std::filesystem::create_directories(path + "/inside", error);
      break;
    case 3:
      mkfifo(path.c_str(), 0600);
      break;
    // Kind 1, like any unlisted number, leaves the path empty.
    default:
      break;
  }
}

}  // namespace pomvex::fuzz
