// The model, in full:
//
// - The printer is the stand-in that draws print files (pomvex-view), and the model is what it
//   draws for a large patch. Each colour ink is a filter over the paper that lets through its
//   share T of red, green and blue light, and where inks overlap their shares multiply. A place on
//   the paper that an amount t (0..1) of one ink prints has that share of its area covered, so the
//   light that comes back, averaged over many dots placed independently, is the product over the
//   colour inks of (1 - t + t T) in each of linear red, green and blue. There is no dot gain and
//   no light scattered in the paper (Yule-Nielsen n = 1).
// - Black is an opaque pigment on top of the rest. It covers the share t of the area and sends
//   back there its own light, whatever lies beneath: (1 - t) times the colour inks' light plus
//   t times black's. On this paper black is XYZ (0.94, 0.997, 0.99), darker than cyan, magenta
//   and yellow together.
// - Paper: XYZ (79.48, 82.35, 70.61), a slightly blue white. The linear light is taken to XYZ by
//   the sRGB primaries and then scaled, component by component, so that bare paper gives its
//   values.

#include "ink_model.h"

#include "view/dot_colours.h"

namespace pomvex::swatches {
namespace {

// Linear sRGB (BT.709 primaries, D65) to XYZ, and the XYZ of its white.
constexpr double kRgbToXyz[3][3] = {
    {0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
constexpr TColorTriple kRgbWhite = {0.9505, 1.0, 1.089};

constexpr view::TInk kColorInks[kInks - 1] = {view::TInk::Cyan, view::TInk::Magenta,
                                              view::TInk::Yellow, view::TInk::Orange,
                                              view::TInk::Green};

// The colour inks alone, relative to the paper, in linear red, green and blue.
TColorTriple ColorInkReflectance(const TInkBytes& inks) {
  TColorTriple reflectance = {1, 1, 1};
  for (int i = 0; i < kInks - 1; ++i) {
    const double amount = inks[i + 1] / 255.0;
    const view::TReflectance through = view::Transmittance(kColorInks[i]);
    for (int c = 0; c < 3; ++c) reflectance[c] *= 1 - amount + amount * through[c];
  }
  return reflectance;
}

}  // namespace

TColorTriple ModelledXyz(const TInkBytes& inks) {
  const TColorTriple under = ColorInkReflectance(inks);
  const view::TReflectance own = view::OwnReflectance(view::TInk::Black);
  const double black = inks[kBlack] / 255.0;
  TColorTriple rgb{};
  for (int c = 0; c < 3; ++c) rgb[c] = (1 - black) * under[c] + black * own[c];
  TColorTriple xyz{};
  for (int c = 0; c < 3; ++c) {
    xyz[c] = kPaperXyz[c] *
             (kRgbToXyz[c][0] * rgb[0] + kRgbToXyz[c][1] * rgb[1] + kRgbToXyz[c][2] * rgb[2]) /
             kRgbWhite[c];
  }
  return xyz;
}

}  // namespace pomvex::swatches
