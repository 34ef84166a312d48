/*
 * Reads measured colours out of a profile and refuses the whole set at the first bad line.
 * ReadSwatches hands the lines one by one to ParseSwatchLine, which checks the ink amounts, then
 * the type, then the XYZ. Errors thrown on the way say only what is wrong, and ReadSwatches adds
 * the text of the line.
 */
#include "swatches.h"

#include <charconv>

#include "base/number_text.h"
#include "base/text.h"

namespace pomvex::compiler {
namespace {

constexpr std::string_view kSection = "SWATCHES";
constexpr size_t kTypeField = kInks;
constexpr size_t kFirstValueField = kTypeField + 1;

std::optional<int> ParseAmount(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value, 16);
  // "1F" gives 31. "100" is too long, "0x" stops at the x, and "-1" parses but falls to the sign
  // check below.
  const bool whole = error == std::errc{} && end == text.end() && text.size() <= 2;
  return whole && value >= 0 ? std::optional(value) : std::nullopt;
}

// Y is a percentage of a perfect white; X and Z lie near it, whatever the illuminant.
bool IsMeasurement(const TColorTriple& xyz) {
  return xyz[1] >= 0 && xyz[1] <= 100 && xyz[0] >= 0 && xyz[2] >= 0 && xyz[0] <= 200 &&
         xyz[2] <= 200;
}

TSwatch ParseFields(const std::vector<std::string>& fields) {
  // Six amounts and the type must be there, so that ParseSwatchLine can read the type field
  // without a check of its own.
  if (fields.size() < kFirstValueField) throw TSwatchError("it has fewer than seven fields");
  TSwatch swatch;
  for (int ink = 0; ink < kInks; ++ink) {
    const auto amount = ParseAmount(fields[ink]);
    if (!amount)
      throw TSwatchError("the " + std::string(kInkNames[ink]) + " amount \"" + fields[ink] +
                         "\" is not hexadecimal 00..FF");
    swatch.Inks[ink] = *amount;
  }
  return swatch;
}

}  // namespace

std::optional<TSwatch> ParseSwatchLine(std::string_view line) {
  const std::vector<std::string> fields = SplitList(line);
  TSwatch swatch = ParseFields(fields);
  const std::string& type = fields[kTypeField];
  if (type.size() != 1 || !std::isalpha(static_cast<unsigned char>(type[0]))) {
    throw TSwatchError("its type \"" + type + "\" is not a letter");
  }
  // A spacer leaves before the XYZ is looked for, so it may lack one, but its ink amounts must
  // still be good.
  if (type == "S" || type == "s") return std::nullopt;
  if (fields.size() < kFirstValueField + 3) throw TSwatchError("it lacks X, Y or Z");
  for (int i = 0; i < 3; ++i) {
    const auto value = ParseNumber(fields[kFirstValueField + i]);
    if (!value) throw TSwatchError("\"" + fields[kFirstValueField + i] + "\" is not a number");
    swatch.Xyz[i] = *value;
  }
  if (!IsMeasurement(swatch.Xyz)) throw TSwatchError("its XYZ is not a measurement (Y 0..100)");
  return swatch;
}

std::vector<TSwatch> ReadSwatches(const TIniFile& profile) {
  if (profile.ReadString(kSection, "COUNT").empty()) {
    throw TSwatchError("The profile has no [SWATCHES] with a COUNT");
  }
  std::vector<TSwatch> swatches;
  const std::vector<std::string> lines = profile.ReadCountedList(kSection);
  for (size_t i = 0; i < lines.size(); ++i) {
    try {
      // Spacers are dropped here, so the result can be shorter than the list of lines.
      if (const auto swatch = ParseSwatchLine(lines[i])) swatches.push_back(*swatch);
    } catch (const TSwatchError& error) {
      throw TSwatchError("Swatch line \"" + lines[i] + "\" is malformed: " + error.what());
    }
  }
  return swatches;
}

}  // namespace pomvex::compiler
