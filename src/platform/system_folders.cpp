#include "platform/system_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "base/paths.h"

namespace pomvex {
namespace {

// A relative folder would move with the host's working folder, so it counts as not set.
std::optional<std::string> FolderFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || value[0] != '/') return std::nullopt;
  return WithTrailingSlash(value);
}

std::string HomeDir() {
  if (const auto home = FolderFromEnvironment("HOME")) return *home;
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
  return WithTrailingSlash(found ? found->pw_dir : "");
}

std::string ConfigHome() {
  const auto configured = FolderFromEnvironment("XDG_CONFIG_HOME");
  return configured ? *configured : HomeDir() + ".config/";
}

}  // namespace

TSystemFolders TSystemFolders::FromEnvironment() {
  std::error_code error;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", error);
  return {.HostDir = error ? "./" : FolderOf(program),
          .ConfigDir = ConfigHome() + "Delvantix/",
          .TempRoot = FolderFromEnvironment("TMPDIR").value_or("/tmp/")};
}

std::optional<std::string> PrivateTempDir(const TSystemFolders& folders) {
  const std::string path = folders.TempRoot + "pomvex-" + std::to_string(geteuid());
  mkdir(path.c_str(), 0700);
  struct stat status {};
  const bool isPrivate = lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
                         status.st_uid == geteuid() && (status.st_mode & 077) == 0;
  return isPrivate ? std::optional(path + '/') : std::nullopt;
}

uint64_t FreeBytes(const std::string& folder) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  return error ? 0 : space.free;
}

}  // namespace pomvex
