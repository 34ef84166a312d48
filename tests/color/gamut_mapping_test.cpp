#include "color/gamut_mapping.h"

#include <gmock/gmock.h>

#include "base/bytes.h"
#include "base/counted_string.h"
#include "color/gamut_transform.h"

namespace pomvex {
namespace {

using testing::ElementsAre;

TGamutMapping Read(const std::string& keys) {
  TGamutMapping gma{};
  ReadGmaSection(gma, TIniFile("[S]\n" + keys), "S");
  return gma;
}

TEST(GmaSection, IsWrittenInItsExactFormAndReadBack) {
  const TGamutMapping gma = Read("RI#=3\nH#1=-0.25");
  TIniFile file;
  WriteGmaSection(gma, file, "S");
  EXPECT_THAT(file.Text(), testing::StartsWith("[S]\r\nDESC=UNTITLED\r\nRI#=3\r\nM#=0\r\nGMA=0."
                                               "0000,0.8500,0.4400,0.5000,0.5000,0.3800,0\r\n"
                                               "H#0=0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0."
                                               "0000,0.0000,0.0000,0.0000,0\r\nH#1=-0.2500,"));
  TGamutMapping back{};
  ReadGmaSection(back, file, "S");
  EXPECT_EQ(BytesOf(back), BytesOf(gma));
}

TEST(GmaSection, BadAnchorItemsAreZeroButABadControlIsAFault) {
  EXPECT_THAT(Read("GMA=1,2,3,4,5").Gma, ElementsAre(0, 0.85, 0.44, 0.5, 0.5, 0.38));
  EXPECT_THAT(Read("H#3=0.1,abc,0.3").Hues[3].Params,
              ElementsAre(0.1, 0, 0.3, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(Read("DISSABLED=1").Disabled);
  EXPECT_THROW(Read("GMA=1,2,nan,4,5,6"), std::runtime_error);
}

TEST(GmaSection, AnIntentSelectsItsFirstSectionElseTheDefault) {
  const TIniFile profile(
      "[GMA_0]\nDESC=default\nRI#=0\n[GMA_20]\nDESC=last\nRI#=2\n"
      "[GMA_9]\nDESC=second\nRI#=3\n[GMA_4]\nDESC=first\nRI#=3\n[GMA_21]\nRI#=5");
  for (const auto& [intent, desc] :
       {std::pair{3, "first"}, {2, "last"}, {5, "default"}, {-1, "UNTITLED"}}) {
    TGamutMapping gma{};
    SelectGmaForIntent(gma, profile, intent);
    EXPECT_EQ(TextOf(gma.Desc), desc);
  }
}

TEST(GmaSection, AWindowsNumberReplacesTheOldOne) {
  EXPECT_EQ(NumberedWindowName(NumberedWindowName("Photo[a]", 2), 5), "Photo[a] [5]");
}

TEST(GamutTransform, HueParametersRunRoundTheCircle) {
  const TGamutMapping gma = Read("H#11=1");
  EXPECT_DOUBLE_EQ(HueParam(gma, kHueShift, Radians(336.81)), 1);
  EXPECT_NEAR(HueParam(gma, kHueShift, Radians(-5)), (6.97 + 5) / (6.97 + 360 - 336.81), 1e-12);
  EXPECT_EQ(HueParam(gma, kHueShift, NAN), 0);
}

// Between spheres of 60 and 30, the knee at 0.85 * 30 leaves what is inside and squeezes the rest.
TEST(GamutTransform, TheSourceBoundaryLandsOnThePrinters) {
  TGamutTransform transform;
  ResetBoundary(transform.AdjustedSourceGamut, 60);
  ResetBoundary(transform.PrinterGamut, 30);
  for (const auto& [chroma, mapped] :
       {std::pair{20.0, 20.0}, {42.75, 27.75}, {60.0, 30.0}, {90.0, 30.0}}) {
    EXPECT_NEAR(ApplyGma(transform, AtHue({50, chroma}, kSectorWidth / 2)).Chroma(), mapped, 1e-4);
  }
}

}  // namespace
}  // namespace pomvex
