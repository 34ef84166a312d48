/*
 * Turns ink amounts into printed ink values by black generation, ink limit and curves, in that
 * order. For a coded pixel the low seven bits of the code choose the way: plain process colour,
 * black alone, or a mask that RouteCodedChannels deals the amounts out by.
 */
#include "driver/ink_coding.h"

#include <bit>
#include <stdexcept>

namespace pomvex {
namespace {

constexpr int kProcessCode = 0;
constexpr int kBlackCode = 1;
constexpr int kTableBit = 64;
constexpr int kSpotColorCode = 127;

// Every choice of three inks out of eight, in ascending order; the last eight entries choose none.
constexpr auto RoutingTable = [] {
  std::array<unsigned, 64> masks{};
  for (unsigned mask = 0, count = 0; mask < 256; ++mask) {
    // Entry 0 is 7 (inks 0, 1, 2) and entry 1 is 11 (inks 0, 1, 3); 56 masks qualify.
    if (std::popcount(mask) == 3) masks[count++] = mask;
  }
  return masks;
}();

int CodeOf(const TCodedPixel& pixel) { return pixel.Code & 127; }

TInks ThroughCurves(const TColorEngine& color, const TInks& amounts) {
  TInks values = Inverted(amounts);
  ApplyInkCurveTables(color.Curves, values);
  return values;
}

}  // namespace

TInks PrintedValues(const TColorEngine& color, TInks amounts) {
  GenerateBlack(color.CurrentBlackGen, color.Curves, amounts);
  LimitInk(color.CurrentBlackGen, amounts);
  return ThroughCurves(color, amounts);
}

TInks PrintedValues(const TColorEngine& color, const TBlackGenerator& black, TInks amounts) {
  black(color.Curves, amounts);
  LimitInk(color.CurrentBlackGen, amounts);
  return ThroughCurves(color, amounts);
}

TInks RouteCodedChannels(const TCodedPixel& pixel) {
  const int code = CodeOf(pixel);
  if (code == kSpotColorCode) {
    throw std::runtime_error(R"(z=63, Spot Color? (Drivers\upluginform, line 1544))");
  }
  // A code below 64 is itself the mask: 6 means inks 1 and 2. Code 65 takes table entry 1.
  unsigned mask = code >= kTableBit ? RoutingTable[code - kTableBit] : code;
  TInks amounts;
  for (int slot = 0; slot < 3 && mask != 0; ++slot) {
    // The first two slots take the lowest inks left, the third the highest. Mask 63 thus fills
    // inks 0, 1 and 5.
    const unsigned ink = slot < 2 ? mask & -mask : std::bit_floor(mask);
    amounts[std::countr_zero(ink)] = pixel.Amounts[slot];
    mask &= ~ink;
  }
  return amounts;
}

TInks ConvertCodedPixel(const TColorEngine& color, const TCodedPixel& pixel) {
  const auto [first, second, third] = pixel.Amounts;
  if (CodeOf(pixel) == kProcessCode)
    return PrintedValues(color, {.C = first, .M = second, .Y = third});
  // Tested before routing, where code 1 would mean ink 0. Black alone skips black generation and
  // the limit.
  if (CodeOf(pixel) == kBlackCode) return ThroughCurves(color, {.K = first});
  return PrintedValues(color, RouteCodedChannels(pixel));
}

}  // namespace pomvex
