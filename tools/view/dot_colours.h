// The colour of a place on the paper, from the drops that the inks put there.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "view/inks.h"

namespace pomvex::view {

// Linear light, 0..1: the share of light that comes back from the paper.
using TReflectance = std::array<float, 3>;

// Black is a pigment that hides what lies beneath it; the other inks are dyes, filters over the
// paper and each other.
bool IsOpaque(TInk ink);

// Where the printer has an ink in several strengths, the driver screens the full ink's line with
// that many times its levels and hands the lowest to the lightest strength, the next to the next,
// and the highest to the full ink. Its levels stand for even steps of the full ink, and the
// printer is made for them: its lighter inks are the full ink thinned, and their drops are sized so
// that each level prints as the full ink over its share of the place. A printer with three
// strengths of cyan thus carries a lighter light cyan than one with two.
struct TStrength {
  int Rank = 0;   // 0 the lightest
  int Count = 1;  // of the ink's strengths that the printer has
};

// Of the plane's ink among the strengths of its ink in `inks`.
TStrength StrengthOf(std::span<const TInk> inks, size_t plane);

// The share of each of red, green and blue that a full drop of the ink lets through: none for an
// opaque ink. A strength lets through what the full ink does over (Rank + 1) / Count of the place.
TReflectance Transmittance(TInk ink, TStrength strength = {});

// The light that a full drop of an opaque ink sends back itself, relative to white paper; none for
// a dye.
TReflectance OwnReflectance(TInk ink);

// Of the place that a dot stands for, what a drop covers. At two bits a dot the small and middle
// drops cover a third and two thirds of it, so that each code prints the share of the ink that the
// driver's level for it stands for; so do the drops of an ink's strengths, within their levels.
float Coverage(int code, int bitsPerDot, TStrength strength = {});

// One byte of sRGB.
uint8_t EncodeSrgb(float linear);

// The colour of every combination of dot codes on the planes, looked up by a key that holds the
// code of plane p at bit p x bits a dot. A drop covers its share of the place (Coverage): there,
// a dye multiplies what lies beneath by its transmittance, and black, on top of the dyes, shows
// its own colour. Cyan, magenta and yellow together make a dark neutral, lighter than black.
class TDotColours {
 public:
  TDotColours(std::span<const TInk> inks, int bitsPerDot);

  int BitsPerDot() const { return Bits; }
  const TReflectance& operator[](uint32_t key) const { return Colours[key]; }
  // As 0xFFRRGGBB.
  uint32_t Pixel(uint32_t key) const { return Pixels[key]; }

  // The keys of the dots of one row.
  void Keys(std::span<const std::vector<uint8_t>> planes, std::vector<uint16_t>& keys) const;

 private:
  int Bits;
  std::vector<TReflectance> Colours;
  std::vector<uint32_t> Pixels;
};

}  // namespace pomvex::view
