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

// Full drops of the dye inks on white paper. Each keeps a good share of the light that it absorbs,
// as dyes do: cyan, magenta and yellow together make a dark brownish neutral about L 20, clearly
// lighter than black. The light and medium inks let through the same colour at a smaller density.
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
    case TInk::LightCyan:
      return {181, 212, 240};
    case TInk::LightMagenta:
      return {242, 189, 200};
    case TInk::MediumCyan:
      return {131, 186, 234};
    case TInk::MediumMagenta:
      return {235, 140, 162};
    case TInk::Red:
      return {220, 40, 45};
    case TInk::Blue:
      return {40, 60, 165};
  }
  return {255, 255, 255};
}

float DecodeSrgb(int byte) {
  const double encoded = byte / 255.0;
  return static_cast<float>(encoded <= 0.04045 ? encoded / 12.92
                                               : std::pow((encoded + 0.055) / 1.055, 2.4));
}

}  // namespace

bool IsOpaque(TInk ink) { return ink == TInk::Black; }

TReflectance Transmittance(TInk ink) {
  const TSrgb colour = InkColour(ink);
  return {DecodeSrgb(colour.R), DecodeSrgb(colour.G), DecodeSrgb(colour.B)};
}

TReflectance OwnReflectance(TInk ink) {
  return IsOpaque(ink) ? kBlackReflectance : TReflectance{0, 0, 0};
}

float Coverage(int code, int bitsPerDot) {
  constexpr std::array<float, 4> kDropSizes{0, 0.35F, 0.65F, 1};
  return bitsPerDot == 1 ? (code != 0 ? 1.0F : 0.0F) : kDropSizes.at(code);
}

uint8_t EncodeSrgb(float linear) {
  const double clamped = std::clamp<double>(linear, 0, 1);
  const double encoded =
      clamped <= 0.0031308 ? clamped * 12.92 : 1.055 * std::pow(clamped, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::nearbyint(encoded * 255));
}

TDotColours::TDotColours(std::span<const TInk> inks, int bitsPerDot) : Bits(bitsPerDot) {
  const uint32_t codes = 1U << bitsPerDot;
  Colours.assign(size_t{1} << (inks.size() * bitsPerDot), TReflectance{1, 1, 1});
  for (uint32_t key = 0; key < Colours.size(); ++key) {
    // The dyes first, then the opaque inks on top of them.
    for (const bool opaque : {false, true}) {
      for (size_t plane = 0; plane < inks.size(); ++plane) {
        if (IsOpaque(inks[plane]) != opaque) continue;
        const int code = static_cast<int>(key >> (plane * bitsPerDot) & (codes - 1));
        const float covered = Coverage(code, bitsPerDot);
        const TReflectance through = Transmittance(inks[plane]);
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
