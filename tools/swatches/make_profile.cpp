// Writes a profile from another with some keys set, and with the swatches that a printer prints of
// the built-in list. The build makes the generic profiles with it.

#include <charconv>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini_file.h"

namespace {

constexpr std::string_view kUsage =
    "usage: make-profile SOURCE TARGET [--swatches LIST [--four-inks]] [SECTION/KEY=VALUE]...\n";

struct TUsageError : std::runtime_error {
  TUsageError() : std::runtime_error(std::string(kUsage)) {}
};

// The amount in the column, 0 when it is no hexadecimal number.
int Amount(std::string_view line, int column) {
  for (int skipped = 0; skipped < column; ++skipped) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return 0;
    line.remove_prefix(comma + 1);
  }
  int amount = 0;
  std::from_chars(line.data(), line.data() + line.size(), amount, 16);
  return amount;
}

// Without orange and green a printer cannot print the swatches that ask for them.
std::vector<std::string> ReadSwatches(const std::string& path, bool fourInks) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty() || (fourInks && (Amount(line, 4) != 0 || Amount(line, 5) != 0))) continue;
    lines.push_back(line);
  }
  return lines;
}

void SetKey(pomvex::TIniFile& profile, std::string_view setting) {
  const size_t slash = setting.find('/');
  const size_t equals = setting.find('=', slash);
  if (slash == std::string_view::npos || equals == std::string_view::npos) throw TUsageError();
  profile.WriteString(setting.substr(0, slash), setting.substr(slash + 1, equals - slash - 1),
                      setting.substr(equals + 1));
}

void Run(const std::vector<std::string_view>& args) {
  if (args.size() < 2) throw TUsageError();
  pomvex::TIniFile profile = pomvex::TIniFile::Load(std::string(args[0]));
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--swatches" && i + 1 < args.size()) {
      const bool fourInks = i + 2 < args.size() && args[i + 2] == "--four-inks";
      profile.WriteCountedList("SWATCHES", ReadSwatches(std::string(args[i + 1]), fourInks));
      i += fourInks ? 2 : 1;
    } else {
      SetKey(profile, args[i]);
    }
  }
  profile.Save(std::string(args[1]));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const TUsageError& error) {
    std::cerr << error.what();
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "make-profile: " << error.what() << '\n';
    return 1;
  }
}
