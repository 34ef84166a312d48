/*
 * Cuts one long text, compiled in as a character array, into lines at its newlines; anything after
 * the last newline is left out.
 */
#include "driver/builtin_swatches.h"

#include <string_view>

namespace pomvex {
namespace {

// tools/swatches makes this list.
constexpr char kSwatchList[] = {
#include "builtin_swatches.txt.inc"
};

}  // namespace

std::vector<std::string> StrSwatches() {
  std::vector<std::string> lines;
  std::string_view rest(kSwatchList, sizeof kSwatchList);
  for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
    lines.emplace_back(rest.substr(0, end));
  }
  return lines;
}

}  // namespace pomvex
