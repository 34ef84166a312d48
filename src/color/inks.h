#pragma once

namespace pomvex {

inline constexpr int kInkCount = 8;

// Black, cyan, magenta, yellow, orange, green, red and blue, each 0..255. In the colour engine they
// are amounts (255 is full ink); on the way to the printer, values (255 is none).
struct TInks {
  int K = 0, C = 0, M = 0, Y = 0, O = 0, G = 0, R = 0, B = 0;

  constexpr int& operator[](int channel) { return this->*MemberOf(channel); }
  constexpr int operator[](int channel) const { return this->*MemberOf(channel); }
  friend bool operator==(const TInks&, const TInks&) = default;

 private:
  static constexpr int TInks::*MemberOf(int channel) {
    constexpr int TInks::*kMembers[] = {&TInks::K, &TInks::C, &TInks::M, &TInks::Y,
                                        &TInks::O, &TInks::G, &TInks::R, &TInks::B};
    return kMembers[channel];
  }
};

// From amounts to values, or back.
constexpr TInks Inverted(TInks inks) {
  for (int channel = 0; channel < kInkCount; ++channel) inks[channel] = 255 - inks[channel];
  return inks;
}

}  // namespace pomvex
