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
  void Rewind() const;

  // Throws for anything but a regular file.
  int64_t Size() const;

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

// What a file carries beside its bytes.
struct TFileLabel {
  TFileTime Modified;
  std::string Note;  // a few hundred bytes; lost on a file system without extended attributes
};

// A reader, and whoever comes after a crash, sees the old file or the new, never a mixture. A link
// is followed and the access rights are kept.
void ReplaceFile(const std::string& path, std::string_view bytes,
                 const std::optional<TFileLabel>& label = std::nullopt);

std::optional<TFileLabel> ReadFileLabel(const std::string& path);

struct TFileVersion {
  TFileTime Changed;     // a copy that keeps the date of its original still counts as a change
  std::string Identity;  // differs once the path leads to another file, however old
};

std::optional<TFileVersion> ReadFileVersion(const std::string& path);

}  // namespace pomvex
