/*
 * Keeps the ink sets as constant tables that share one index, the set's number from 0 to 5. An
 * ink's position in its set is the plane that carries it, and the split groups are written as such
 * plane numbers, so reordering a set means changing its groups too. The spans and views handed out
 * point to static data and stay valid for the whole run.
 */
#include "view/inks.h"

#include <array>

namespace pomvex::view {
namespace {

using enum TInk;

// Indexed by the value of TInk, so the order follows the enumeration.
constexpr std::array kInkNames{"black",       "cyan",           "magenta",    "yellow",
                               "orange",      "green",          "light cyan", "light magenta",
                               "medium cyan", "medium magenta", "red",        "blue"};

constexpr std::array kSetNames{"CMYK",           "CMYK_OrGr",      "CMYK_LCLM",
                               "CMYK_OrGr_LCLM", "CMYK_LCLM_MCMM", "CMYK_OrGrRB"};

constexpr std::array<TInk, 4> kCmyk{Black, Cyan, Magenta, Yellow};
constexpr std::array<TInk, 6> kOrGr{Black, Cyan, Magenta, Yellow, Orange, Green};
constexpr std::array<TInk, 6> kLcLm{Black, Cyan, Magenta, Yellow, LightCyan, LightMagenta};
constexpr std::array<TInk, 8> kOrGrLcLm{Black,  Cyan,  Magenta,   Yellow,
                                        Orange, Green, LightCyan, LightMagenta};
// The printer splits three levels of cyan and magenta into planes 1 and 2 (darkest), 4 and 5
// (medium) and 6 and 7 (lightest), whatever order the set's name gives them.
constexpr std::array<TInk, 8> kLcLmMcMm{Black,      Cyan,          Magenta,   Yellow,
                                        MediumCyan, MediumMagenta, LightCyan, LightMagenta};
constexpr std::array<TInk, 8> kOrGrRB{Black, Cyan, Magenta, Yellow, Orange, Green, Red, Blue};

constexpr std::array<std::span<const TInk>, kInkSetCount> kSets{kCmyk,     kOrGr,     kLcLm,
                                                                kOrGrLcLm, kLcLmMcMm, kOrGrRB};

// Cyan, then its lighter inks, lightest last; magenta likewise.
constexpr std::array kCyanAt4{1, 4}, kMagentaAt5{2, 5}, kCyanAt6{1, 6}, kMagentaAt7{2, 7};
// Plane numbers, not values of TInk: in set 4 medium cyan is plane 4, while MediumCyan has the
// value 8.
constexpr std::array kCyanIn3{1, 4, 6}, kMagentaIn3{2, 5, 7};
constexpr std::array<std::span<const int>, 2> kTwoWayAt4{kCyanAt4, kMagentaAt5};
constexpr std::array<std::span<const int>, 2> kTwoWayAt6{kCyanAt6, kMagentaAt7};
constexpr std::array<std::span<const int>, 2> kThreeWay{kCyanIn3, kMagentaIn3};

}  // namespace

std::string_view InkName(TInk ink) { return kInkNames.at(static_cast<size_t>(ink)); }

// A number outside 0 to 5 throws std::out_of_range; a negative one becomes a huge index and throws
// as well.
std::string_view InkSetName(int inkSet) { return kSetNames.at(inkSet); }

std::span<const TInk> InksOf(int inkSet) { return kSets.at(inkSet); }

std::optional<int> InkSetNamed(std::string_view name) {
  for (int set = 0; set < kInkSetCount; ++set) {
    if (kSetNames[set] == name) return set;
  }
  return std::nullopt;
}

std::span<const std::span<const int>> SplitGroupsOf(int inkSet) {
  switch (inkSet) {
    case 2:
      return kTwoWayAt4;
    // Orange and green take planes 4 and 5 here, so the light inks move up to 6 and 7.
    case 3:
      return kTwoWayAt6;
    case 4:
      return kThreeWay;
    default:
      return {};
  }
}

}  // namespace pomvex::view
