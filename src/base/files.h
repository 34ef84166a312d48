// Reading and replacing files. Failures are std::system_error with the path in their text.
//
// Qt's file classes would do the same, but cannot name a file whose name is not valid UTF-8.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pomvex {

using TFileTime = std::chrono::sys_time<std::chrono::nanoseconds>;

// An open file descriptor.
class TFile {
 public:
  // Never waits for the other end of a pipe. `flags` and `mode` are those of open().
  static TFile Open(const std::string& path, int flags, mode_t mode = 0666);

  // A new file whose name starts with `prefix`, open for reading and writing.
  static TFile CreateUnique(const std::string& prefix, mode_t mode);

  TFile(TFile&& other) noexcept;
  TFile& operator=(TFile&&) = delete;
  ~TFile();

  const std::string& Path() const { return FilePath; }
  int Descriptor() const { return Handle; }

  // Fills `buffer` unless the file ends first. Answers what was read.
  std::string_view Read(std::span<char> buffer) const;
  void Write(std::string_view bytes) const;

  // Some file systems report a failed write only here.
  void Close();

  // Throws the system's last error when `succeeded` is false.
  void Check(bool succeeded) const;

 private:
  TFile(std::string path, int handle);

  std::string FilePath;
  int Handle;
};

// The first `limit` bytes of a regular file; nothing where there is none.
std::optional<std::string> ReadFileStart(const std::string& path, size_t limit);

// The same, for callers that treat an unreadable file like a missing one.
std::optional<std::string> TryReadFileStart(const std::string& path, size_t limit);

// A reader, and whoever comes after a crash, sees the old file or the new, never a mixture. A link
// is followed and the access rights are kept. The file is dated `modified` if that is given.
void ReplaceFile(const std::string& path, std::string_view bytes,
                 std::optional<TFileTime> modified = std::nullopt);

struct TFileTimes {
  TFileTime Modified;  // whoever copies or unpacks a file may set this back
  TFileTime Changed;   // the later of Modified and when the file was last written or moved here
};

std::optional<TFileTimes> ReadFileTimes(const std::string& path);

}  // namespace pomvex
