#include "profile_output.h"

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

void WriteCompiledProfile(const std::string& profilePath, const TIniFile& profile,
                          const std::string& lutBytes) {
  ReplaceFile(LutPathOf(profilePath), lutBytes);
  profile.Save(profilePath);
}

}  // namespace pomvex::compiler
