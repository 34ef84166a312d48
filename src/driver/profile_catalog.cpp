/*
 * Builds the list of colour profiles the user can choose from, and looks after the files around
 * them. ReadCatalog takes each .icc file in the profile folder through ReadCatalogEntry, which
 * reads it as INI text and drops those that lack a required entry. The other functions locate and
 * start the compiler, copy a new profile into the folder and clear cached files. Folder arguments
 * are joined to file names directly, so they must end in a separator.
 */
#include "driver/profile_catalog.h"

#include <QProcess>
#include <QString>
#include <filesystem>
#include <system_error>

#include "base/files.h"
#include "base/ini_file.h"
#include "base/paths.h"
#include "color/color_engine.h"

namespace pomvex {
namespace {

constexpr size_t kMaxProfileSize = size_t{64} << 20;

bool StartsWord(char before) {
  return before == ' ' || before == '"' || before == '\'' || before == '(' || before == '-' ||
         before == '.';
}

// Changes ASCII letters alone, whatever the locale, so the bytes of a UTF-8 character pass through
// whole.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = Upper(c);
  return result;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // Gives false when the comparison fails, for instance because the target does not exist yet;
  // IntroduceProfile then goes on to copy.
  return std::filesystem::equivalent(a, b, error);
}

std::string WhyNot(const std::string& what, const std::string& path, const std::error_code& code) {
  return what + " " + path + ": " + code.message();
}

}  // namespace

std::string ProperCase(std::string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    // Looks at the original text, not the result: "MATTE-FINE art" becomes "Matte-Fine Art".
    const bool first = i == 0 || StartsWord(text[i - 1]);
    result += first ? Upper(text[i]) : Lower(text[i]);
  }
  return result;
}

std::optional<TCatalogEntry> ReadCatalogEntry(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  const std::optional<std::string> text = TryReadFileStart(path, kMaxProfileSize);
  if (!text) return std::nullopt;
  const TIniFile profile(*text);
  if (profile.ReadString("Search Info", "Profile_Catagory", "") != "CLR") return std::nullopt;
  const auto category = [&](std::string_view key) {
    return profile.ReadString("Search Info", key, "");
  };
  TCatalogEntry entry = {.Path = path,
                         .Printer = ProperCase(category("PRN_Catagory")),
                         .Media = ProperCase(category("MEDIA_Catagory")),
                         .Ink = ProperCase(category("INK_Catagory")),
                         .InkSet = UpperCase(category("INK_Set")),
                         .Output = ProperCase(category("Output_Catagory")),
                         .Description = profile.ReadString("Profile Info", "Profile_Desc",
                                                           WithExtension(FileNameOf(path), "")),
                         .Generic = profile.ReadBool("Search Info", "Generic_Profile", true)};
  for (const std::string* value :
       {&entry.Printer, &entry.Media, &entry.Ink, &entry.InkSet, &entry.Output}) {
    // One empty category is enough to leave the profile out; the description is not tested and
    // defaults to the file name without its extension.
    if (value->empty()) return std::nullopt;
  }
  return entry;
}

std::vector<TCatalogEntry> ReadCatalog(const std::string& profileDir) {
  std::vector<TCatalogEntry> entries;
  for (const std::string& path : ListFiles(profileDir, ".icc")) {
    if (std::optional<TCatalogEntry> entry = ReadCatalogEntry(path)) entries.push_back(*entry);
  }
  return entries;
}

bool IsCompiled(const std::string& profilePath) {
  const std::optional<std::string> text = TryReadFileStart(profilePath, kMaxProfileSize);
  if (!text) return false;
  const std::string table = InkLutPathOf(TIniFile(*text), profilePath);
  // A profile counts as compiled when it names an ink table and that file exists.
  return !table.empty() && FileExists(table);
}

std::optional<std::string> FindCompiler(const std::string& profileDir, const std::string& hostDir) {
  // The profile folder is searched first, so a compiler there wins over one in the host's folder.
  for (const std::string& folder : {profileDir, hostDir}) {
    if (std::optional<std::string> compiler = FindFile(folder + "Tessovar.exe")) return compiler;
  }
  return std::nullopt;
}

bool StartCompiler(const std::string& compiler, const std::string& profilePath) {
  // True means that the process was started, not that the compiler has finished or succeeded.
  return QProcess::startDetached(QString::fromStdString(compiler),
                                 {QString::fromStdString(profilePath)});
}

std::string IntroductionTarget(const std::string& source, const std::string& profileDir) {
  return profileDir + FileNameOf(source);
}

TIntroduction IntroduceProfile(const std::string& source, const std::string& profileDir) {
  TIntroduction result = {.Target = IntroductionTarget(source, profileDir), .Failure = {}};
  const std::string& target = result.Target;
  // Introducing a profile that is already in place is a success with nothing to do: Failure stays
  // empty, and no backup is made.
  if (SameFile(source, target)) return result;
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileStart(source, kMaxProfileSize);
  } catch (const std::exception& error) {
    result.Failure = error.what();
    return result;
  }
  if (!bytes) {
    result.Failure = "Cannot read " + source;
    return result;
  }
  std::error_code code;
  if (std::filesystem::exists(target, code)) {
    // A copy, so that the profile stays in place should anything that follows fail.
    const std::string backup = WithExtension(target, ".bak");
    // An earlier backup is overwritten, so one copy is kept for a target. If the copy cannot be
    // made, the function leaves before ReplaceFile touches the existing profile.
    std::filesystem::copy_file(target, backup, std::filesystem::copy_options::overwrite_existing,
                               code);
    if (code) {
      result.Failure = WhyNot("Cannot keep a copy of", target, code);
      return result;
    }
  }
  try {
    ReplaceFile(target, *bytes);
  } catch (const std::exception& error) {
    result.Failure = error.what();
  }
  return result;
}

void FlushCachedData(const std::string& profileDir) {
  for (const std::string_view extension : {".~fa", ".PrvBmp"}) {
    for (const std::string& path : ListFiles(profileDir, extension)) {
      std::error_code ignored;
      // The error code overload does not throw for a file that cannot be removed, so the remaining
      // ones still get their turn.
      std::filesystem::remove(path, ignored);
    }
  }
}

}  // namespace pomvex
