// Finding files. A path is a string of bytes in no particular encoding; a folder's ends in "/".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomvex {

// Empty for a bare name.
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);
std::string WithTrailingSlash(std::string folder);

// `extension` includes its point.
std::string WithExtension(std::string_view path, std::string_view extension);

// Puts a bare name into `folder`; any other path, the empty one too, stays as it is.
std::string InFolderIfBare(const std::string& path, const std::string& folder);

// Only a regular file counts: a pipe or a device could block whoever reads it.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// The file at `path`, or else one in the same folder whose name differs only in case.
std::optional<std::string> FindFile(const std::string& path);

// The paths of the files in `folder` that end in `extension`, in any case, sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension);

// With every missing parent. Answers whether the folder exists afterwards.
bool CreateFolder(const std::string& path);

}  // namespace pomvex
