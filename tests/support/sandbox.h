#pragma once

#include <sys/resource.h>

#include <string>
#include <string_view>

namespace pomvex::test {

// A folder in the build tree that goes when the test ends.
class TSandbox {
 public:
  TSandbox();
  TSandbox(const TSandbox&) = delete;
  TSandbox& operator=(const TSandbox&) = delete;
  ~TSandbox();

  std::string Path(const std::string& name = "") const { return Root + name; }

  // Both create the folders on the way, and answer the path.
  std::string Folder(const std::string& name) const;
  std::string Write(const std::string& name, std::string_view bytes) const;

  std::string Read(const std::string& name) const;

  // Points the process's home, configuration and temporary folders here, and takes away its display
  // and its print server.
  void TakeOverEnvironment() const;

 private:
  std::string Root;
};

// While it lives no file grows beyond `bytes`, as on a full disk.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes);
  ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &Before); }

 private:
  rlimit Before{};
};

std::string ReadWholeFile(const std::string& path);

}  // namespace pomvex::test
