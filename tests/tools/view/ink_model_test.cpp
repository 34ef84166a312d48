// The generic profiles' swatch colours are what pomvex-view draws of a large patch.
#include <gmock/gmock.h>

#include <cmath>

#include "hand_streams.h"
#include "ink_model.h"
#include "view/paper.h"

namespace pomvex::view {
namespace {

constexpr int kTile = 15;

// Black and magenta vary across the tile in fifths, cyan and yellow in thirds, each along its own
// axis, so that every combination of dots covers the share of the tile that the product of the
// amounts gives, as dots placed independently do on average.
struct TPatch {
  int Black, Cyan, Magenta, Yellow;  // fifths, thirds, fifths, thirds

  bool Dot(int plane, int x, int y) const {
    switch (plane) {
      case 0:
        return x % 5 < Black;
      case 1:
        return x / 5 < Cyan;
      case 2:
        return y % 5 < Magenta;
      default:
        return y / 5 < Yellow;
    }
  }

  swatches::TInkBytes Inks() const { return {Black * 51, Cyan * 85, Magenta * 51, Yellow * 85}; }
};

std::string PatchStream(const TPatch& patch) {
  std::string stream = test::HeaderOf(kTile, kTile, 4);
  for (int y = 0; y < kTile; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      std::string bytes(2, '\0');
      for (int x = 0; x < kTile; ++x) {
        if (patch.Dot(plane, x, y)) bytes[x / 8] = static_cast<char>(bytes[x / 8] | 0x80 >> x % 8);
      }
      stream += test::PlaneOf(test::LiteralOf(bytes), plane == 3);
    }
  }
  return stream + test::kTrailer;
}

double Linear(int byte) {
  const double encoded = byte / 255.0;
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

// The picture's colour as the swatch model measures it: the sRGB primaries, scaled so that white
// is the paper.
TColorTriple MeasuredXyz(QRgb pixel) {
  constexpr double kRgbToXyz[3][3] = {
      {0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
  constexpr double kWhite[3] = {0.9505, 1.0, 1.089};
  const double rgb[3] = {Linear(qRed(pixel)), Linear(qGreen(pixel)), Linear(qBlue(pixel))};
  TColorTriple xyz{};
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < 3; ++i) xyz[c] += kRgbToXyz[c][i] * rgb[i];
    xyz[c] *= swatches::kPaperXyz[c] / kWhite[c];
  }
  return xyz;
}

// CIELAB on the paper; the picture rounds to bytes of sRGB, which moves a dark colour by up to
// about 0.3.
std::array<double, 3> Lab(const TColorTriple& xyz) {
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  const double x = f(xyz[0] / swatches::kPaperXyz[0]), y = f(xyz[1] / swatches::kPaperXyz[1]),
               z = f(xyz[2] / swatches::kPaperXyz[2]);
  return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

TEST(InkModel, IsWhatTheViewerDrawsOfALargePatch) {
  const TPatch patches[] = {
      {0, 0, 0, 0}, {5, 0, 0, 0}, {1, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 5, 0}, {0, 0, 0, 3},
      {0, 3, 5, 3}, {2, 1, 3, 2}, {4, 3, 5, 3}, {5, 3, 5, 3}, {3, 2, 1, 1}, {0, 1, 2, 1},
  };
  for (const TPatch& patch : patches) {
    const std::string stream = PatchStream(patch);
    const QImage picture = DrawPrint(stream, ScanPrintStream(stream), {.Width = 1});
    ASSERT_EQ(picture.size(), QSize(1, 1));
    const auto drawn = Lab(MeasuredXyz(picture.pixel(0, 0)));
    const auto modelled = Lab(swatches::ModelledXyz(patch.Inks()));
    SCOPED_TRACE(testing::Message() << patch.Black << patch.Cyan << patch.Magenta << patch.Yellow);
    EXPECT_LT(std::hypot(drawn[0] - modelled[0], drawn[1] - modelled[1], drawn[2] - modelled[2]),
              0.5);
  }
}

// Black is the darkest that the printer prints: cyan, magenta and yellow in full are far lighter.
TEST(InkModel, MakesBlackDarkerThanTheOtherInksTogether) {
  const auto black = Lab(swatches::ModelledXyz({255, 0, 0, 0, 0, 0}));
  EXPECT_NEAR(black[0], 10.6, 0.1);
  EXPECT_NEAR(Lab(swatches::ModelledXyz({0, 255, 255, 255, 0, 0}))[0], 20.0, 0.1);
  // Under full black nothing else shows.
  EXPECT_EQ(swatches::ModelledXyz({255, 255, 255, 255, 0, 0}),
            swatches::ModelledXyz({255, 0, 0, 0, 0, 0}));
  // The darkest mixtures of the other five at 300 %.
  for (const swatches::TInkBytes& inks :
       std::initializer_list<swatches::TInkBytes>{{0, 255, 255, 0, 0, 255},
                                                  {0, 255, 255, 255, 0, 0},
                                                  {0, 0, 255, 0, 255, 255},
                                                  {0, 153, 153, 153, 153, 153}}) {
    EXPECT_GT(Lab(swatches::ModelledXyz(inks))[0], black[0] + 1.5);
  }
}

}  // namespace
}  // namespace pomvex::view
