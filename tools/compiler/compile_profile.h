// The whole of the compiler's work on one profile.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/ini_file.h"

namespace pomvex::compiler {

// One line for the user at a time.
using TReport = std::function<void(const std::string& line)>;

// K, C, M and Y, with orange and green where the profile's ink set prints them.
std::vector<int> InksOf(const TIniFile& profile);

// Fits the printer model to the profile's swatches, inverts it into the ink table, and writes the
// table beside the profile and its description into it. Throws TSwatchError, and std::system_error
// for a file that cannot be read or written; then no file has changed.
void CompileProfile(const std::string& profilePath, const TReport& report);

}  // namespace pomvex::compiler
