/*
 * Checks the steps behind the preview: fitting and averaging a picture, reducing it to a palette
 * with an index per pixel, and drawing it again from these, in RGB or as CIELAB packed into bytes.
 * Small synthetic pictures make each expected colour computable by hand.
 */
#include "color/preview.h"

#include <gmock/gmock.h>

#include "color/quantizer.h"
#include "color/resample.h"

namespace pomvex {
namespace {

using testing::Each;
using testing::ElementsAre;

QImage Flat(int width, int height, TRgb color) {
  return MakeBitmap(width, height, [=](int, int) { return color; });
}

// The quantizer has to scan the picture before it can build a palette from it.
std::vector<TRgb> PaletteOf(const QImage& image, int maxColors) {
  TColorQuantizer quantizer(maxColors, 6);
  quantizer.ScanBitmap(image);
  return quantizer.BuildPalette();
}

TEST(Resample, FitsWithoutEnlargingOrVanishing) {
  EXPECT_EQ(FitSize({640, 480}, {320, 320}), QSize(320, 240));
  EXPECT_EQ(FitSize({200, 100}, {320, 320}), QSize(200, 100));
  // The width would shrink to 320 / 5000 of a pixel, so it is held at 1.
  EXPECT_EQ(FitSize({1, 5000}, {320, 320}), QSize(1, 320));
}

TEST(Resample, AveragesAVeryWidePicture) {
  // Each result pixel averages 128 columns. In the last, red alternates between 0 and 200, and
  // blue is 253 in 62 columns and 254 in 66; the mean of 253.5 is cut to 253.
  const QImage stripes = MakeBitmap(40'960, 1, [](int x, int) {
    return TRgb{x % 2 * 200, 7, x / 161};
  });
  EXPECT_EQ(ColorAt(ResampleBitmap(stripes, {320, 1}), 319, 0), (TRgb{100, 7, 253}));
}

TEST(Quantizer, ListsMeanColoursInTheOrderOfItsTree) {
  const TRgb colors[] = {{200, 0, 0}, {0, 0, 200}, {203, 2, 0}, {0, 200, 0}};
  const QImage image = MakeBitmap(4, 1, [&](int x, int) { return colors[x]; });
  // The two reds are merged, and their mean red of 201.5 is cut to 201.
  EXPECT_THAT(PaletteOf(image, 3), ElementsAre(TRgb{0, 0, 200}, TRgb{0, 200, 0}, TRgb{201, 1, 0}));
  EXPECT_THAT(PaletteOf(image, 1), ElementsAre(TRgb{100, 50, 50}));
  EXPECT_THROW(PaletteOf(image, 0), std::invalid_argument);
}

TEST(Quantizer, TotalsHoldALargePicture) {
  // Nine million pixels of 255 add up to 2,295,000,000, more than a signed 32-bit total can hold.
  EXPECT_THAT(PaletteOf(Flat(3000, 3000, {255, 255, 255}), 1), ElementsAre(TRgb{255, 255, 255}));
}

TEST(Preview, AFlatPictureHasOneEntryAndPureRedHasItsOwn) {
  const TColorSpaces spaces;
  const TPreview preview = MakePreview(spaces, Flat(5, 4, {10, 120, 30}), 0);
  EXPECT_EQ(preview.PreviewPalette.size(), 502);
  EXPECT_THAT(preview.PreviewIndexMap, Each(2));
  EXPECT_EQ(RenderPreview(preview, 1, 0), Flat(1, 4, {10, 120, 30}));
  EXPECT_THAT(MakePreview(spaces, Flat(1, 1, {255, 0, 0}), 9).PreviewIndexMap, ElementsAre(0));
}

TEST(Preview, LabCodingPutsLightnessInTheBlueByte) {
  TColorSpaces spaces;
  spaces.ProfileWhite = {0.9, 1, 0.7};
  const QImage white = Flat(2, 2, {255, 255, 255});
  const QImage paper = Flat(2, 2, {128, 128, 255});
  EXPECT_EQ(BitmapToLab(spaces, white), paper);
  EXPECT_EQ(RenderMappedLab(MakePreview(spaces, white, 1), spaces), paper);
  // The red of sRGB is CIELAB (53.2, 80.1, 67.2).
  EXPECT_EQ(BitmapToLab(spaces, Flat(1, 1, {255, 0, 0})), Flat(1, 1, {195, 208, 136}));
  // b goes to the red byte and a to the green, each raised by 128 and held within 0..255: 130.5
  // rounds to the even 130, and -2 becomes 0.
  EXPECT_EQ(LabCoded({20, -130, 2.5}), (TRgb{130, 0, 51}));
}

// 50 x 255 / 100 is 127.5 exactly, which goes to the even 128; the double nearest 2.55 lies
// below it, so 2.55 x 50 falls short of the half and gives 127.
TEST(Preview, ToolPicturesCodeLightnessAsAPercentOf255) {
  EXPECT_EQ(LabCodedFromPercent({50, -0.5, 127.6}), (TRgb{255, 128, 128}));
  // 229.5 goes to the even 230, while 2.55 x 90 again falls just short and gives 229.
  EXPECT_EQ(LabCodedFromPercent({90, 0, 0}).B, 230);
  EXPECT_EQ(LabCoded({50, 0, 0}).B, 127);
  EXPECT_EQ(LabCoded({90, 0, 0}).B, 229);
}

}  // namespace
}  // namespace pomvex
