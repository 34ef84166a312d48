#include "profile_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/bytes.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/rounding.h"
#include "color/boundary_storage.h"
#include "color/ink_lut.h"

namespace pomvex::compiler {

std::string LutFileBytes(const std::vector<TInkSolution>& table) {
  const TLutFileHeader header{kLutFileMark, {}};
  std::string bytes(BytesOf(header));
  bytes.reserve(sizeof header + sizeof(TLutNode) * table.size());
  for (const TInkSolution& node : table) {
    TLutNode stored{};
    for (int ink = 0; ink < kInks; ++ink) stored[ink] = RoundToByte(255 * node.Amounts[ink]);
    bytes.append(BytesOf(stored));
  }
  return bytes;
}

std::string LutPathOf(const std::string& profilePath) { return WithExtension(profilePath, ".LUT"); }

void DescribeTable(TIniFile& profile, const std::string& lutPath, const TColorTriple& paper,
                   const TPrinterGamut& gamut) {
  profile.WriteString("Lookup Tables", "CIECAM97LUT", FileNameOf(lutPath));
  constexpr std::string_view kKeys[] = {"Xn", "Yn", "Zn"};
  for (int i = 0; i < 3; ++i) profile.WriteFloat("WhitePoint", kKeys[i], paper[i] / 100);
  SaveGbd(profile, gamut.Boundary, gamut.BlackJ);
}

namespace {

[[noreturn]] void Fail(int error, const std::string& path) {
  throw std::system_error(error, std::generic_category(), "Cannot write " + path);
}

// The file that a path leads to, through any links.
std::string TargetOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

// A new file beside the one that it is to replace, with that one's rights. The replaced file must
// be one that its user may write: renaming would get past its protection.
class TDraft {
 public:
  TDraft(const std::string& path, std::string_view bytes) : Target(TargetOf(path)) {
    struct stat status {};
    const bool exists = stat(Target.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) Fail(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, path);
    if (exists && access(Target.c_str(), W_OK) != 0) Fail(errno, path);
    try {
      TFile file = TFile::CreateUnique(FolderOf(Target) + ".new-", 0666);
      Path = file.Path();
      if (exists) fchmod(file.Descriptor(), status.st_mode & 0777);
      file.Write(bytes);
      file.Check(fsync(file.Descriptor()) == 0);
      file.Close();
    } catch (const std::system_error& error) {
      Discard();
      Fail(error.code().value(), path);
    }
  }
  TDraft(const TDraft&) = delete;
  TDraft& operator=(const TDraft&) = delete;
  ~TDraft() { Discard(); }

  // Puts the draft in the place of its file; afterwards there is no draft to discard.
  bool Install() {
    if (rename(Path.c_str(), Target.c_str()) != 0) return false;
    Path.clear();
    return true;
  }

 private:
  void Discard() {
    if (!Path.empty()) unlink(Path.c_str());
    Path.clear();
  }

  std::string Target, Path;
};

}  // namespace

void WriteCompiledProfile(const std::string& profilePath, const TIniFile& profile,
                          const std::string& lutBytes) {
  const std::string lutPath = LutPathOf(profilePath);
  TDraft lut(lutPath, lutBytes);
  TDraft text(profilePath, profile.Text());
  // Both are complete before either takes its place, the profile last: until then a failure
  // leaves the old table and the old profile, and the drafts go with it.
  if (!lut.Install()) Fail(errno, lutPath);
  if (!text.Install()) Fail(errno, profilePath);
}

}  // namespace pomvex::compiler
