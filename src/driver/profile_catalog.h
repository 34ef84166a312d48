// The colour profiles of the profile folder as the profile manager sorts them, and bringing a new
// one into the folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomvex {

// Lower case, with a capital at the start and after a space, quote, parenthesis, hyphen or point.
std::string ProperCase(std::string_view text);

struct TCatalogEntry {
  std::string Path;
  std::string Printer;  // these five in proper case but the ink set, in capitals
  std::string Media;
  std::string Ink;
  std::string InkSet;
  std::string Output;
  std::string Description;
  bool Generic = true;
};

// Nothing unless the file is a colour profile that states all five categories.
std::optional<TCatalogEntry> ReadCatalogEntry(const std::string& path);

// In the order of the folder's listing.
std::vector<TCatalogEntry> ReadCatalog(const std::string& profileDir);

// Whether the profile's ink table exists.
bool IsCompiled(const std::string& profilePath);

// The compiler in the profile folder, else beside the host program.
std::optional<std::string> FindCompiler(const std::string& profileDir, const std::string& hostDir);

// Starts the compiler on the profile without waiting for it.
bool StartCompiler(const std::string& compiler, const std::string& profilePath);

// Copies `source` into the profile folder under its own name. A profile of that name is kept as
// ".bak", in place of an older one. Nothing is lost when a step fails: the target then stays as it
// was, and the text tells the user why. Answers the target.
struct TIntroduction {
  std::string Target;
  std::string Failure;  // empty when the copy succeeded
};
std::string IntroductionTarget(const std::string& source, const std::string& profileDir);
TIntroduction IntroduceProfile(const std::string& source, const std::string& profileDir);

// Deletes the folder's cached pictures and gamut data.
void FlushCachedData(const std::string& profileDir);

}  // namespace pomvex
