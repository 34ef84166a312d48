// The measurements that a profile carries in its [SWATCHES] section.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/ini_file.h"
#include "color/matrix.h"

namespace pomvex::compiler {

// K, C, M, Y, orange and green, the order of a swatch line and of the ink table.
inline constexpr int kInks = 6;
inline constexpr int kOrange = 4;
inline constexpr int kGreen = 5;
inline constexpr std::array<std::string_view, kInks> kInkNames = {"black",  "cyan",   "magenta",
                                                                  "yellow", "orange", "green"};

// Each 0..255.
using TInkBytes = std::array<int, kInks>;

struct TSwatch {
  TInkBytes Inks{};
  TColorTriple Xyz{};  // as measured, Y 0..100
};

// The text names the swatch and what is wrong with it, or what is missing.
class TSwatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Six hexadecimal amounts, a type letter, X, Y and Z, and anything after them (a display
// colour). Answers nothing for a spacer, type S. Throws TSwatchError.
std::optional<TSwatch> ParseSwatchLine(std::string_view line);

// The measured swatches of the profile, in their order. Throws TSwatchError.
std::vector<TSwatch> ReadSwatches(const TIniFile& profile);

}  // namespace pomvex::compiler
