// The colour engine's working space and its polar form.
#pragma once

#include <cmath>

namespace pomvex {

// Lightness J, 0..100, with the chroma C and the hue h as A = C cos h and B = C sin h.
struct TJab {
  double J = 0, A = 0, B = 0;

  double Chroma() const { return std::sqrt(A * A + B * B); }
};

// Both at once, each with the same result as std::cos and std::sin.
struct TCosSin {
  double Cos = 1, Sin = 0;
};

inline TCosSin CosSin(double angle) {
  TCosSin turn;
  ::sincos(angle, &turn.Sin, &turn.Cos);
  return turn;
}

// A point in the half-plane of one hue.
struct TLightnessChroma {
  double J = 0, C = 0;
};

// Seen from mid grey, (50, 0, 0). Angles are radians.
struct TPolar {
  double Hue = 0;        // -pi..pi
  double Elevation = 0;  // -pi/2 towards black, pi/2 towards white
  double Radius = 0;

  double Chroma() const { return Radius * std::cos(Elevation); }
  double Lightness() const { return 50 + Radius * std::sin(Elevation); }
  // Lightness() and Chroma() together.
  TLightnessChroma InHalfPlane() const {
    const TCosSin turn = CosSin(Elevation);
    return {50 + Radius * turn.Sin, Radius * turn.Cos};
  }
};

inline TJab AtHue(TLightnessChroma color, double hue) {
  const TCosSin turn = CosSin(hue);
  return {color.J, color.C * turn.Cos, color.C * turn.Sin};
}

inline TPolar JabToPolar(const TJab& color) {
  const double chroma = color.Chroma();
  const double height = color.J - 50;
  return {std::atan2(color.B, color.A), std::atan2(height, chroma),
          std::sqrt(chroma * chroma + height * height)};
}

inline TJab PolarToJab(const TPolar& polar) {
  return AtHue({polar.Lightness(), polar.Chroma()}, polar.Hue);
}

}  // namespace pomvex
