#include "view/dot_colours.h"

#include <algorithm>
#include <cmath>

namespace pomvex::view {
namespace {

struct TSrgb {
  int R, G, B;
};

// Black's own colour in linear light, sRGB about 26, 29, 32: on this paper, XYZ (0.94, 0.997,
// 0.99), the black of the swatch model.
constexpr TReflectance kBlackReflectance = {0.0102052F, 0.0124512F, 0.0142950F};

// Full drops of the full-strength dye inks on white paper. Each keeps a good share of the light
// that it absorbs, as dyes do: cyan, magenta and yellow together make a dark brownish neutral about
// L 20, clearly lighter than black.
TSrgb InkColour(TInk ink) {
  switch (ink) {
    case TInk::Black:
      return {0, 0, 0};
    case TInk::Cyan:
      return {64, 160, 227};
    case TInk::Magenta:
      return {228, 86, 124};
    case TInk::Yellow:
      return {255, 237, 106};
    case TInk::Orange:
      return {252, 165, 69};
    case TInk::Green:
      return {56, 189, 126};
    case TInk::Red:
      return {220, 40, 45};
    case TInk::Blue:
      return {40, 60, 165};
    default:
      return {255, 255, 255};
  }
}

TInk FullInkOf(TInk ink) {
  switch (ink) {
    case TInk::LightCyan:
    case TInk::MediumCyan:
      return TInk::Cyan;
    case TInk::LightMagenta:
    case TInk::MediumMagenta:
      return TInk::Magenta;
    default:
      return ink;
  }
}

// Light before medium before full.
int LightnessOrderOf(TInk ink) {
  if (ink == TInk::LightCyan || ink == TInk::LightMagenta) return 0;
  if (ink == TInk::MediumCyan || ink == TInk::MediumMagenta) return 1;
  return 2;
}

float DecodeSrgb(int byte) {
  const double encoded = byte / 255.0;
  return static_cast<float>(encoded <= 0.04045 ? encoded / 12.92
                                               : std::pow((encoded + 0.055) / 1.055, 2.4));
}

}  // namespace

bool IsOpaque(TInk ink) { return ink == TInk::Black; }

TStrength StrengthOf(std::span<const TInk> inks, size_t plane) {
  const TInk ink = inks[plane];
  TStrength strength{0, 0};
  for (const TInk other : inks) {
    if (FullInkOf(other) != FullInkOf(ink)) continue;
    ++strength.Count;
    if (LightnessOrderOf(other) < LightnessOrderOf(ink)) ++strength.Rank;
  }
  return strength;
}

TReflectance Transmittance(TInk ink, TStrength strength) {
  const TSrgb colour = InkColour(FullInkOf(ink));
  TReflectance through{DecodeSrgb(colour.R), DecodeSrgb(colour.G), DecodeSrgb(colour.B)};
  if (strength.Rank + 1 >= strength.Count) return through;
  const float share = static_cast<float>(strength.Rank + 1) / static_cast<float>(strength.Count);
  for (float& c : through) c = 1 - share * (1 - c);
  return through;
}

TReflectance OwnReflectance(TInk ink) {
  return IsOpaque(ink) ? kBlackReflectance : TReflectance{0, 0, 0};
}

// The level of drop `code` among the strengths' levels, over the levels up to the top of this
// strength's: as the full ink, a drop covers the level's share of the place, and this strength is
// the full ink thinned to the share of its top level.
float Coverage(int code, int bitsPerDot, TStrength strength) {
  if (code == 0) return 0;
  const int levels = bitsPerDot == 1 ? 1 : 3;
  return static_cast<float>(strength.Rank * levels + code) /
         static_cast<float>((strength.Rank + 1) * levels);
}

uint8_t EncodeSrgb(float linear) {
  const double clamped = std::clamp<double>(linear, 0, 1);
  const double encoded =
      clamped <= 0.0031308 ? clamped * 12.92 : 1.055 * std::pow(clamped, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::nearbyint(encoded * 255));
}

TDotColours::TDotColours(std::span<const TInk> inks, int bitsPerDot) : Bits(bitsPerDot) {
  const uint32_t codes = 1U << bitsPerDot;
  std::vector<TStrength> strengths;
  for (size_t plane = 0; plane < inks.size(); ++plane) strengths.push_back(StrengthOf(inks, plane));
  Colours.assign(size_t{1} << (inks.size() * bitsPerDot), TReflectance{1, 1, 1});
  for (uint32_t key = 0; key < Colours.size(); ++key) {
    // The dyes first, then the opaque inks on top of them.
    for (const bool opaque : {false, true}) {
      for (size_t plane = 0; plane < inks.size(); ++plane) {
        if (IsOpaque(inks[plane]) != opaque) continue;
        const int code = static_cast<int>(key >> (plane * bitsPerDot) & (codes - 1));
        const float covered = Coverage(code, bitsPerDot, strengths[plane]);
        const TReflectance through = Transmittance(inks[plane], strengths[plane]);
        const TReflectance own = OwnReflectance(inks[plane]);
        for (int c = 0; c < 3; ++c) {
          Colours[key][c] = Colours[key][c] * (1 - covered * (1 - through[c])) + covered * own[c];
        }
      }
    }
  }
  Pixels.reserve(Colours.size());
  for (const TReflectance& colour : Colours) {
    Pixels.push_back(0xFF000000U | uint32_t{EncodeSrgb(colour[0])} << 16 |
                     uint32_t{EncodeSrgb(colour[1])} << 8 | EncodeSrgb(colour[2]));
  }
}

void TDotColours::Keys(std::span<const std::vector<uint8_t>> planes,
                       std::vector<uint16_t>& keys) const {
  keys.assign(planes.empty() ? 0 : planes[0].size(), 0);
  for (size_t plane = 0; plane < planes.size(); ++plane) {
    const int shift = static_cast<int>(plane) * Bits;
    const uint8_t* codes = planes[plane].data();
    for (size_t x = 0; x < keys.size(); ++x) {
      keys[x] = static_cast<uint16_t>(keys[x] | codes[x] << shift);
    }
  }
}

}  // namespace pomvex::view
