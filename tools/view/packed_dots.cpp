/*
 * Checks and compares planes in their packed form, a byte at a time, and spreads them to one code
 * a byte through a table made at compile time. The bits a dot must be 1 or 2 throughout, as the
 * divisions and masks are made for those.
 */
#include "view/packed_dots.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace pomvex::view {
namespace {

constexpr int64_t kKeptDots = 9;

// Each byte's dot codes, ready to be copied.
template <int TBits>
constexpr auto kSpreadBytes = [] {
  constexpr int kDots = 8 / TBits;
  std::array<std::array<uint8_t, kDots>, 256> spread{};
  for (int byte = 0; byte < 256; ++byte) {
    for (int dot = 0; dot < kDots; ++dot) {
      spread[byte][dot] =
          static_cast<uint8_t>(byte >> (8 - TBits * (dot + 1)) & ((1 << TBits) - 1));
    }
  }
  return spread;
}();

// The index of the last dot that has a drop, or -1.
int64_t LastDot(std::span<const uint8_t> packed, int bitsPerDot) {
  const int dotsPerByte = 8 / bitsPerDot;
  for (size_t i = packed.size(); i-- > 0;) {
    if (packed[i] == 0) continue;
    // At two bits a dot 0x20 ends in five zero bits, so in two blank dots, and its last drop is
    // dot 4 - 1 - 2 = 1.
    const int blankAfter = std::countr_zero(packed[i]) / bitsPerDot;
    return static_cast<int64_t>(i) * dotsPerByte + dotsPerByte - 1 - blankAfter;
  }
  return -1;
}

// A bit for each dot with a drop, the highest of its two where it has two.
uint8_t Drops(uint8_t byte, int bitsPerDot) {
  // The shift lifts a low bit onto its dot's high bit; the mask removes what comes over from the
  // next dot. 0x1B, codes 0 1 2 3, gives 0x2A.
  return bitsPerDot == 1 ? byte : static_cast<uint8_t>((byte | byte << 1) & 0xAA);
}

template <int TBits>
void Spread(std::span<const uint8_t> packed, std::span<uint8_t> dots) {
  constexpr size_t kDots = 8 / TBits;
  const size_t whole = std::min(packed.size(), dots.size() / kDots);
  for (size_t i = 0; i < whole; ++i) {
    std::memcpy(&dots[i * kDots], kSpreadBytes<TBits>[packed[i]].data(), kDots);
  }
  std::ranges::fill(dots.subspan(whole * kDots), 0);
  // The row may end inside a packed byte: 10 dots at one bit take one whole byte and 2 dots of the
  // second.
  if (whole < packed.size()) {
    const auto& last = kSpreadBytes<TBits>[packed[whole]];
    std::copy_n(last.begin(), dots.size() - whole * kDots, &dots[whole * kDots]);
  }
}

}  // namespace

std::optional<std::string> PackingFault(std::span<const uint8_t> packed, int32_t width,
                                        int bitsPerDot) {
  const int64_t last = LastDot(packed, bitsPerDot);
  if (last >= width) {
    return "a dot at " + std::to_string(last) + ", past the " + std::to_string(width) +
           " dots of a row";
  }
  // A blank row of 100 dots has last = -1 and so lastSent = 8, which takes 2 bytes at one bit and
  // 3 at two. A row of 5 dots is sent up to dot 4.
  const int64_t lastSent = width <= kKeptDots ? width - 1 : std::max(last, kKeptDots - 1);
  const size_t needed = lastSent / (8 / bitsPerDot) + 1;
  if (packed.size() == needed) return std::nullopt;
  return "a plane of " + std::to_string(packed.size()) + " bytes whose dots take " +
         std::to_string(needed) + " at " + std::to_string(bitsPerDot) + " bits a dot";
}

std::optional<int64_t> SharedDot(std::span<const uint8_t> a, std::span<const uint8_t> b,
                                 int bitsPerDot) {
  // Dots past the end of the shorter plane are blank there, so none can be shared.
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const uint8_t both = Drops(a[i], bitsPerDot) & Drops(b[i], bitsPerDot);
    if (both != 0) {
      return static_cast<int64_t>(i) * (8 / bitsPerDot) + std::countl_zero(both) / bitsPerDot;
    }
  }
  return std::nullopt;
}

void UnpackDots(std::span<const uint8_t> packed, int bitsPerDot, std::span<uint8_t> dots) {
  if (bitsPerDot == 1) {
    Spread<1>(packed, dots);
  } else {
    Spread<2>(packed, dots);
  }
}

}  // namespace pomvex::view
