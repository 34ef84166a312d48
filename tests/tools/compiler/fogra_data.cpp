/*
 * Turns the measurement file into patches, and patches into the swatches on which a model is
 * fitted. ReadFogra keeps the file's percentages, Amounts makes fractions of them in ink order,
 * and Swatch rounds these to bytes. TrainingSwatches selects by IsTraining, so the patches that it
 * refuses can judge the fit.
 */
#include "fogra_data.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "base/number_text.h"
#include "base/rounding.h"
#include "support/sandbox.h"

namespace pomvex::compiler::test {
namespace {

constexpr int kFields = 11;  // id, C, M, Y, K, X, Y, Z, L, a, b

std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

}  // namespace

TInkAmounts TMeasuredPatch::Amounts() const {
  // Black moves from last to first: C 40 with K 100 gives 1, 0.4, 0, 0, 0, 0. The last two places
  // are orange and green, which these patches do not have.
  return {Cmyk[3] / 100, Cmyk[0] / 100, Cmyk[1] / 100, Cmyk[2] / 100, 0, 0};
}

TSwatch TMeasuredPatch::Swatch() const {
  TSwatch swatch{.Xyz = Xyz};
  const TInkAmounts amounts = Amounts();
  for (int ink = 0; ink < kInks; ++ink) swatch.Inks[ink] = RoundToByte(255 * amounts[ink]);
  return swatch;
}

std::vector<TMeasuredPatch> ReadFogra() {
  std::istringstream text(pomvex::test::ReadWholeFile(kFograPath));
  std::vector<TMeasuredPatch> patches;
  bool inData = false;
  for (std::string line; std::getline(text, line);) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    // Whole words are compared, so BEGIN_DATA_FORMAT does not open the data. A marker line is
    // itself dropped below for its number of words.
    if (words[0] == "BEGIN_DATA" || words[0] == "END_DATA") inData = words[0] == "BEGIN_DATA";
    if (!inData || words.size() != kFields) continue;
    TMeasuredPatch patch;
    for (int i = 0; i < 4; ++i) patch.Cmyk[i] = ParseNumber(words[1 + i]).value();
    for (int i = 0; i < 3; ++i) patch.Xyz[i] = ParseNumber(words[5 + i]).value();
    patches.push_back(patch);
  }
  return patches;
}

bool IsTraining(const TMeasuredPatch& patch) {
  const auto inked = std::ranges::count_if(patch.Cmyk, [](double v) { return v > 0; });
  const bool onLevels =
      std::ranges::all_of(patch.Cmyk, [](double v) { return v == 0 || v == 40 || v == 100; });
  // Bare paper and C 55 alone pass by the first test, C 40 with M 100 by the second; C 40 with M
  // 55 fails both.
  return inked <= 1 || onLevels;
}

std::vector<TSwatch> TrainingSwatches(const std::vector<TMeasuredPatch>& patches) {
  std::vector<TSwatch> swatches;
  for (const TMeasuredPatch& patch : patches) {
    if (IsTraining(patch)) swatches.push_back(patch.Swatch());
  }
  return swatches;
}

std::string SwatchLine(const TSwatch& swatch) {
  const auto& [k, c, m, y, o, g] = swatch.Inks;
  char line[96];
  std::snprintf(line, sizeof line, "%02X,%02X,%02X,%02X,%02X,%02X, C,%.2f,%.2f,%.2f", k, c, m, y, o,
                g, swatch.Xyz[0], swatch.Xyz[1], swatch.Xyz[2]);
  return line;
}

}  // namespace pomvex::compiler::test
