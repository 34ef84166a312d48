#include "base/paths.h"

#include <algorithm>
#include <filesystem>

#include "base/text.h"

namespace pomvex {
namespace {

namespace fs = std::filesystem;

// The system would stop at a zero byte, and so reach another file than the one that is named.
bool HasType(const std::string& path, fs::file_type type) {
  std::error_code ignored;
  return path.find('\0') == std::string::npos && fs::status(path, ignored).type() == type;
}

}  // namespace

std::string FolderOf(std::string_view path) {
  return std::string(path.substr(0, path.rfind('/') + 1));
}

std::string FileNameOf(std::string_view path) {
  return std::string(path.substr(path.rfind('/') + 1));
}

std::string WithTrailingSlash(std::string folder) {
  while (folder.ends_with('/')) folder.pop_back();
  return folder + '/';
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  const std::string name = FileNameOf(path);
  return FolderOf(path).append(name, 0, name.rfind('.')).append(extension);
}

std::string InFolderIfBare(const std::string& path, const std::string& folder) {
  return !path.empty() && FolderOf(path).empty() ? folder + path : path;
}

bool FileExists(const std::string& path) { return HasType(path, fs::file_type::regular); }

bool FolderExists(const std::string& path) { return HasType(path, fs::file_type::directory); }

std::optional<std::string> FindFile(const std::string& path) {
  if (FileExists(path)) return path;
  if (path.empty()) return std::nullopt;
  for (std::string& candidate : ListFiles(FolderOf(path), FileNameOf(path))) {
    if (candidate.size() == path.size()) return std::move(candidate);
  }
  return std::nullopt;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension) {
  std::vector<std::string> paths;
  std::error_code error;
  for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename();
    const size_t stem = name.size() - std::min(name.size(), extension.size());
    if (SameText(name.substr(stem), extension) && FileExists(folder + name)) {
      paths.push_back(folder + name);
    }
  }
  std::ranges::sort(paths, [](const std::string& a, const std::string& b) {
    return SameText(a, b) ? a < b : TextBefore(a, b);
  });
  return paths;
}

bool CreateFolder(const std::string& path) {
  std::error_code ignored;
  fs::create_directories(path, ignored);
  return FolderExists(path);
}

}  // namespace pomvex
