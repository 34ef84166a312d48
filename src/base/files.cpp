/*
 * Owns POSIX file descriptors in a movable object and builds bounded reads and file replacement on
 * it. A failed system call surfaces as std::system_error with errno and the path, except where a
 * reader answers nullopt or a step is optional. ReplaceFile writes a draft beside the target,
 * gives it the target's rights and the label, flushes it and renames it into place; that order
 * keeps half-written content from ever carrying the target's name.
 */
#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "base/number_text.h"
#include "base/paths.h"
#include "base/quiet_writes.h"

namespace pomvex {
namespace {

constexpr const char* kNoteAttribute = "user.pomvex.note";
constexpr char kDraftPrefix[] = ".new-";

[[noreturn]] void Fail(int error, const std::string& path) {
  throw std::system_error(error, std::generic_category(), path);
}

// Repeats a system call that one of the host's signals has interrupted.
template <class TCall>
auto Uninterrupted(TCall call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

void RequireRegularFile(const struct stat& status, const std::string& path) {
  if (!S_ISREG(status.st_mode)) Fail(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, path);
}

TFileTime ToFileTime(const timespec& time) {
  // Nanoseconds hold the years 1678 to 2262; a file can carry any date.
  constexpr int64_t kMaxSeconds = 9'000'000'000;
  // The limit of 9e9 seconds is 9e18 nanoseconds, and int64_t ends near 9.22e18, so the added
  // fraction of a second cannot overflow.
  return TFileTime(
      std::chrono::seconds(std::clamp<int64_t>(time.tv_sec, -kMaxSeconds, kMaxSeconds)) +
      std::chrono::nanoseconds(time.tv_nsec));
}

void SetLabel(const TFile& file, const TFileLabel& label) {
  // The result is not checked: a file system without user attributes costs the note, not the file.
  fsetxattr(file.Descriptor(), kNoteAttribute, label.Note.data(), label.Note.size(), 0);
  const auto [seconds, nanoseconds] =
      std::ldiv(label.Modified.time_since_epoch().count(), 1'000'000'000);
  // Leaves the access time alone. The label must follow the last write, which would set the
  // modification time anew.
  const timespec times[] = {{0, UTIME_OMIT}, {seconds, nanoseconds}};
  file.Check(futimens(file.Descriptor(), times) == 0);
}

// Renaming would get past a file's write protection, and would replace a device or a pipe.
void TakeOverRights(const TFile& file, const std::string& replaced) {
  struct stat status {};
  if (stat(replaced.c_str(), &status) != 0) return;
  RequireRegularFile(status, replaced);
  if (access(replaced.c_str(), W_OK) != 0) Fail(errno, replaced);
  fchmod(file.Descriptor(), status.st_mode & 0777);  // not every file system has rights
}

// Until the folder is on the disk, a crash of the system may bring back the old name alone. Not
// every file system can flush a folder, and the new file is in place whatever this answers.
void FlushFolder(const std::string& folder) {
  const int handle =
      open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

// The drafts of hosts that died while they wrote. A draft lives for a moment, so one an hour old
// is nobody's.
void RemoveAbandonedDrafts(const std::string& folder) {
  namespace fs = std::filesystem;
  constexpr size_t kPrefixSize = sizeof kDraftPrefix - 1;
  const auto abandoned = fs::file_time_type::clock::now() - std::chrono::hours(1);
  std::error_code error;
  for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Only the prefix and exactly sixteen uppercase hexadecimal digits, 21 characters in all,
    // count as a draft.
    const bool draft = name.size() == kPrefixSize + 16 && name.starts_with(kDraftPrefix) &&
                       name.find_first_not_of("0123456789ABCDEF", kPrefixSize) == std::string::npos;
    std::error_code ignored;
    if (draft && entry->is_regular_file(ignored) && entry->last_write_time(ignored) < abandoned)
      fs::remove(entry->path(), ignored);
  }
}

// Resolves links so that the rename replaces the file a link points to, not the link. A path that
// cannot be resolved, as for a new file, stays as given.
std::string FollowLinks(const std::string& path) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

}  // namespace

TFile::TFile(std::string path, int handle) : FilePath(std::move(path)), Handle(handle) {}

TFile::TFile(TFile&& other) noexcept
    : FilePath(std::move(other.FilePath)), Handle(std::exchange(other.Handle, -1)) {}

TFile::~TFile() {
  if (Handle >= 0) close(Handle);
}

TFile TFile::Open(const std::string& path, int flags, mode_t mode) {
  if (path.find('\0') != std::string::npos) Fail(EINVAL, path);
  const int handle = Uninterrupted(
      [&] { return open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode); });
  if (handle < 0) Fail(errno, path);
  TFile file(path, handle);
  // O_NONBLOCK keeps the open from waiting on a pipe; setting the caller's flags clears it, so
  // later reads and writes can wait. The TFile exists first, so a failure here closes the handle.
  file.Check(fcntl(handle, F_SETFL, flags) == 0);
  return file;
}

TFile TFile::CreateUnique(const std::string& prefix, mode_t mode) {
  std::random_device random;
  return Open(prefix + HexText(random()) + HexText(random()), O_RDWR | O_CREAT | O_EXCL, mode);
}

// One read may deliver less than asked, so this goes on until the buffer is full or the file ends.
std::string_view TFile::Read(std::span<char> buffer) const {
  size_t filled = 0;
  while (filled < buffer.size()) {
    const ssize_t count =
        Uninterrupted([&] { return read(Handle, &buffer[filled], buffer.size() - filled); });
    Check(count >= 0);
    if (count == 0) break;
    filled += count;
  }
  return {buffer.data(), filled};
}

void TFile::Write(std::string_view bytes) const {
  const TQuietWrites quiet;
  while (!bytes.empty()) {
    const ssize_t count = Uninterrupted([&] { return write(Handle, bytes.data(), bytes.size()); });
    Check(count >= 0);
    bytes.remove_prefix(count);
  }
}

void TFile::Rewind() const { Check(lseek(Handle, 0, SEEK_SET) == 0); }

int64_t TFile::Size() const {
  struct stat status {};
  Check(fstat(Handle, &status) == 0);
  RequireRegularFile(status, FilePath);
  return status.st_size;
}

// The handle is given up before the result is known, so the destructor cannot close a reused
// number. After EINTR Linux has already released the descriptor, so that counts as closed.
void TFile::Close() { Check(close(std::exchange(Handle, -1)) == 0 || errno == EINTR); }

// Reads errno, so it must directly follow the call it judges.
void TFile::Check(bool succeeded) const {
  if (!succeeded) Fail(errno, FilePath);
}

std::optional<std::string> ReadFileStart(const std::string& path, size_t limit) {
  if (!FileExists(path)) return std::nullopt;
  const TFile file = TFile::Open(path, O_RDONLY);
  std::string bytes(std::min<size_t>(file.Size(), limit), '\0');
  // The file may have shrunk since its size was asked; the unread zeros are cut off.
  bytes.resize(file.Read(bytes).size());
  return bytes;
}

std::optional<std::string> TryReadFileStart(const std::string& path, size_t limit) {
  try {
    return ReadFileStart(path, limit);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

void ReplaceFile(const std::string& path, std::string_view bytes,
                 const std::optional<TFileLabel>& label) {
  if (path.find('\0') != std::string::npos) Fail(EINVAL, path);
  const std::string target = FollowLinks(path);
  std::string draft;
  try {
    // A rename works only within one file system, hence the draft in the target's own folder.
    TFile file = TFile::CreateUnique(FolderOf(target) + kDraftPrefix, 0666);
    draft = file.Path();
    TakeOverRights(file, target);
    file.Write(bytes);
    if (label) SetLabel(file, *label);
    // Without this flush a crash could leave the target's name on content that never reached the
    // disk.
    file.Check(fsync(file.Descriptor()) == 0);
    file.Close();
    file.Check(rename(draft.c_str(), target.c_str()) == 0);
    FlushFolder(FolderOf(target));
    RemoveAbandonedDrafts(FolderOf(target));
  } catch (const std::system_error& error) {
    if (!draft.empty()) unlink(draft.c_str());
    // The code comes from the exception because unlink may change errno, and the caller's path
    // replaces the draft's name.
    Fail(error.code().value(), path);
  }
}

std::optional<TFileLabel> ReadFileLabel(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  std::array<char, 1024> note{};
  const ssize_t size = getxattr(path.c_str(), kNoteAttribute, note.data(), note.size());
  // A missing attribute, or a note above 1024 bytes, gives -1 and so an empty note.
  return TFileLabel{ToFileTime(status.st_mtim),
                    std::string(note.data(), std::max<ssize_t>(size, 0))};
}

std::optional<TFileVersion> ReadFileVersion(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  // SetLabel can set the modification time back, but the change time still moves, so the later of
  // both reveals such an edit. Device 5, inode 12 and 1000 ns give 5:12:1000.
  const TFileTime changed = std::max(ToFileTime(status.st_mtim), ToFileTime(status.st_ctim));
  return TFileVersion{changed, std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) +
                                   ':' + std::to_string(changed.time_since_epoch().count())};
}

}  // namespace pomvex
