#include "color/gamut_mapping.h"

#include <gmock/gmock.h>

#include "base/bytes.h"
#include "base/counted_string.h"
#include "color/gamut_transform.h"
#include "color/slice_kernel.h"
#include "support/simd_targets.h"

#include <bit>
#include <random>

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

  TGamutMapping every = Read("H#0=1,2,3,4,5,6,7\nH#5=-1,0.5,-2,8,0,0.25,3\nH#11=0.3,0.3,0.3");
  every.Hues[7].Hue = every.Hues[6].Hue;  // two anchors at one hue
  for (const double hue : {-kPi, -0.1, 0.0, Radians(6.97), 1.0, every.Hues[6].Hue, 3.3, 6.2,
                           2 * kPi, 7.0, double{NAN}}) {
    const THueParams params = HueParamsAt(every, hue);
    for (int param = 0; param < kHueParamCount; ++param) {
      EXPECT_EQ(std::bit_cast<uint64_t>(params[param]),
                std::bit_cast<uint64_t>(HueParam(every, static_cast<THueParam>(param), hue)))
          << hue << " " << param;
    }
  }
}

// Each case changes one control from a plain mapping (no gamma, no contrast, saturation and
// brightness 0.5, both blacks at 0), which makes J 10 + 0.8 J. The expected values are worked out
// by hand from the steps of the adjustment.
TEST(GamutTransform, TheAdjustmentTakesEachControlInItsTurn) {
  struct TCase {
    int Control;  // of TGamutMapping::Gma, or -1 - THueParam for a per-hue parameter, or 0
    double Value;
    TLightnessChroma Color, Adjusted;
  };
  const TCase cases[] = {
      {0, 0, {75, 20}, {70, 20}},
      {0, 0, {100, 0}, {90, 0}},
      {kContrast, 0.44, {11, 0}, {10, 0}},  // the ends of the middle piece of the curve
      {kContrast, 0.44, {89, 0}, {90, 0}},
      {kSaturation, 0.75, {50, 20}, {50, 30}},
      {-1 - kLightnessRange, 0.5, {75, 20}, {74, 20}},  // 0.2 (1 + 0.4 0.5) above the middle
      {-1 - kLightnessSkew, 0.4, {50, 20}, {52, 20}},
      {-1 - kChromaRange, 0.9, {50, 20}, {50, 22}},
      {-1 - kPolarBlend, 0.2, {50, 40}, {51.69245686498628, 39.94401530893272}},
  };
  for (const auto& [control, value, color, adjusted] : cases) {
    TGamutTransform transform;
    transform.GmaReadFlag = true;
    transform.MonitorBlackJ = 0;
    transform.PrinterBlackJ = 0;
    TGamutMapping& gma = transform.CurrentGma;
    gma.Gma[kGamma] = 0;
    gma.Gma[kContrast] = 0;
    if (control > 0) gma.Gma[control] = value;
    if (control < 0) {
      for (TGmaHue& anchor : gma.Hues) anchor.Params[-1 - control] = value;
    }
    const TLightnessChroma result = AdjustLightnessChroma(transform, color, 1);
    EXPECT_NEAR(result.J, adjusted.J, 1e-9) << control << " " << color.J;
    EXPECT_NEAR(result.C, adjusted.C, 1e-9) << control << " " << color.J;
  }

  // A gamma of 1/6 takes the square root above the monitor's black J 20, and the contrast maps
  // 20..100 onto the printer's 10..100: 55 + (0.1 + 0.8 sqrt(0.2) - 0.5) 90.
  TGamutTransform transform;
  transform.GmaReadFlag = true;
  transform.MonitorBlackJ = 20;
  transform.PrinterBlackJ = 10;
  transform.CurrentGma.Gma[kGamma] = 1.0 / 6;
  transform.CurrentGma.Gma[kContrast] = 0;
  EXPECT_NEAR(AdjustLightnessChroma(transform, {36, 0}, 1).J, 51.19937887599698, 1e-9);
  transform.GmaReadFlag = false;
  EXPECT_EQ(AdjustLightnessChroma(transform, {36, 7}, 1).J, 36);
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

// A printer gamut of two cones about the grey axis, from white down to a dark cusp ring at J 25,
// C 60 and on to black at J 10, like that of a blue. Each segment holds the point where its centre
// direction meets the cones.
TGamutBoundary DarkCuspCones() {
  TGamutBoundary boundary;
  const double cuspElevation = std::atan2(25.0 - 50, 60);
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      TPolar point = SegmentCentre(h, e, 0);
      const double up = std::sin(point.Elevation), out = std::cos(point.Elevation);
      // Light cone J = 100 - 1.25 C, dark cone J = 10 + 0.25 C.
      point.Radius =
          point.Elevation >= cuspElevation ? 50 / (up + 1.25 * out) : -40 / (up - 0.25 * out);
      boundary[h][e].SetPolar(point);
      boundary[h][e].SetPoint(PolarToJab(point));
      boundary[h][e].Count = 1;
    }
  }
  return boundary;
}

TGamutTransform CuspClipOntoCones() {
  TGamutTransform transform;
  transform.PrinterGamut = DarkCuspCones();
  transform.PrinterBlackJ = 10;
  ResetBoundary(transform.AdjustedSourceGamut, 60);
  transform.CurrentGma.Method = kCuspClipMethod;
  for (TGmaHue& anchor : transform.CurrentGma.Hues) anchor.Params[kTargetSpread] = 0.3;
  return transform;
}

// With the cusp of the mapping at J 50, C 65, the line from J 99 through a dark saturated colour
// leaves these cones a few units below white, and the line from black through a light one meets
// the light cone. A colour carried past J 50 that way is clipped towards J 50 when that lands
// nearer. The expected points lie where the lines meet the cones, or the chord across the cusp.
TEST(GamutTransform, TheCuspClipKeepsDarkColoursDark) {
  const TGamutTransform transform = CuspClipOntoCones();
  const double hue = 15.5 * kSectorWidth;  // a blue, at the middle of a sector
  struct TCase {
    TLightnessChroma Color, Mapped;
  };
  for (const auto& [color, mapped] : {
           TCase{{25, 80}, {33.3937, 53.1401}},   // on the chord, 50 - 0.3125 C
           TCase{{15, 70}, {23.3333, 53.3333}},   // on the dark cone, 50 - 0.5 C
           TCase{{45, 120}, {48.2759, 41.3793}},  // beyond the cusp: 50 - C / 24 is nearer
           TCase{{55, 70}, {40.5660, 47.5472}},   // from black, 10 + 9 C / 14, still nearer
           TCase{{80, 60}, {53.4483, 37.2414}},   // from black, on the same side of J 50
       }) {
    const TJab result = MapGamut(transform, AtHue(color, hue));
    EXPECT_NEAR(result.J, mapped.J, 1e-3) << color.J << " " << color.C;
    EXPECT_NEAR(result.Chroma(), mapped.C, 1e-3) << color.J << " " << color.C;
  }
}

// On the axis, at the poles and at the cusp's own chroma the directions degenerate.
TEST(GamutTransform, EveryColourMapsToANumber) {
  TGamutTransform transform = CuspClipOntoCones();
  transform.GmaReadFlag = true;
  for (const int method : {0, kCuspClipMethod}) {
    transform.CurrentGma.Method = method;
    for (const double j : {0.0, 10.0, 50.0, 98.5, 99.0, 100.0}) {
      for (const double c : {0.0, 0.5, 1.0, 1.5, 65.0, 200.0}) {
        for (const double hue : {0.0, -kPi, 15.5 * kSectorWidth}) {
          for (const TJab& mapped :
               {MapGamut(transform, AtHue({j, c}, hue)), ApplyGma(transform, AtHue({j, c}, hue))}) {
            EXPECT_TRUE(std::isfinite(mapped.J) && std::isfinite(mapped.A) &&
                        std::isfinite(mapped.B))
                << method << " " << j << " " << c << " " << hue;
          }
        }
      }
    }
  }
}

bool SameBits(const TJab& a, const TJab& b) {
  return std::bit_cast<uint64_t>(a.J) == std::bit_cast<uint64_t>(b.J) &&
         std::bit_cast<uint64_t>(a.A) == std::bit_cast<uint64_t>(b.A) &&
         std::bit_cast<uint64_t>(a.B) == std::bit_cast<uint64_t>(b.B);
}

// A lumpy boundary whose points stray across the edges of their sectors, so that a slice meets
// points on it, crossings on either side and pairs that it passes between.
TGamutBoundary LumpyBoundary(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> radius(8, 70), stray(-0.9, 0.9);
  TGamutBoundary boundary;
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      TPolar point = SegmentCentre(h, e, radius(random));
      point.Hue += stray(random) * kSectorWidth;
      point.Elevation += stray(random) * kBandWidth / 2;
      boundary[h][e].SetPolar(point);
      boundary[h][e].SetPoint(PolarToJab(point));
      boundary[h][e].Count = 1;
    }
  }
  // A point on the slice of hue 0, and another hue's slice that passes a point's own hue.
  boundary[0][10].SetPoint({50, 30, 0});
  boundary[20][4].SetPoint(AtHue({30, 40}, -0.05));
  return boundary;
}

// Alone and in pairs at two hues (the second 0.3 past the first), the second boundary with a point
// that is no number and one far out, which no bound holds; rays from foci far off and nearly
// straight up or down among them.
TEST(GamutTransform, TheSliceKernelPlacesEveryBandAsThePlainQueryDoes) {
  const TGamutBoundary boundary = LumpyBoundary(1163);
  TGamutBoundary other = LumpyBoundary(1164);
  other[3][7].SetPoint({NAN, 10, 10});
  other[12][15].SetPoint({60, 1e30f, -4});
  // Three candidates in one place, the farthest point of their slices, between two bands above it:
  // a ray that passes it within 0.1 meets it there, though it lies clearly to one side.
  for (const int h : {20, 0, 1}) {
    other[h][9].SetPoint({60, 140, 0});
    other[h][10].SetPoint({50, 150, 0});
    other[h][11].SetPoint({70, 130, 0});
  }
  const TBoundaryColumns columns(boundary), otherColumns(other);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> hue(-kPi, kPi), lightness(-5, 105), chroma(0, 150);
  struct TCase {
    double Hue, J, C, FocusJ;
  };
  std::vector<TCase> cases = {{0, 50, 30, 50},        {-0.05, 30, 40, 50},   {2 * kPi, 50, 1.5, 50},
                              {1, 80, 1.5000001, 20}, {-kPi, 100, 60, 1},    {3, 0, 90, 99},
                              {0.6, 50, 40, 1e9},     {2, 99, 1.6, -3e5},    {-2, 1e6, 2, 50},
                              {-0.2, 49.95, 150, 50}, {-0.2, 50.05, 150, 50}};
  while (cases.size() < 4000) {
    cases.push_back({hue(random), lightness(random), chroma(random), lightness(random)});
  }
  const auto same = [](double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  };
  test::ForEachTarget([&](const char* target) {
    int differ = 0;
    for (const auto& [h, j, c, focusJ] : cases) {
      const TFocusRay ray(c, j, focusJ);
      const TTurn first(h), second(h + 0.3);
      const double plain = BoundaryDistanceFromFocus(boundary, first, ray, 12);
      const double otherPlain = BoundaryDistanceFromFocus(other, second, ray, 30);
      differ += !same(plain, SliceDistanceFromFocus(columns, first, ray, 12));
      const auto pair =
          SliceDistancesFromFocus({{{columns, first, 12}, {otherColumns, second, 30}}}, ray);
      differ += !same(plain, pair[0]) + !same(otherPlain, pair[1]);
    }
    EXPECT_EQ(differ, 0) << target;
  });
}

TEST(GamutTransform, TheMapperGivesThePlainMappingsBits) {
  TGamutTransform transform = CuspClipOntoCones();
  transform.GmaReadFlag = true;
  transform.AdjustedSourceGamut = LumpyBoundary(5);
  transform.PrinterGamut = LumpyBoundary(6);
  // Shifted hues on one side of the circle only, so that both kinds of ray occur.
  for (int i = 0; i < 5; ++i) transform.CurrentGma.Hues[i].Params[kHueShift] = 0.2 * i - 0.3;
  transform.CurrentGma.Hues[8].Params[kPolarBlend] = 0.6;

  std::mt19937 random(11);
  std::uniform_real_distribution<double> hue(-kPi, kPi), lightness(-5, 105), chroma(0, 150);
  std::vector<TJab> colors = {{50, 0, 0}, {100, 0, 0}, {0, 0, 0}, {40, 0.5, 0.5}, {60, -1, 0}};
  while (colors.size() < 3000)
    colors.push_back(AtHue({lightness(random), chroma(random)}, hue(random)));
  test::ForEachTarget([&](const char* target) {
    for (const int method : {0, kCuspClipMethod}) {
      transform.CurrentGma.Method = method;
      const TGamutMapper mapper(transform);
      int differ = 0;
      for (const TJab& color : colors) {
        differ += !SameBits(mapper.Map(color), MapGamut(transform, color));
        differ += !SameBits(mapper.Apply(color), ApplyGma(transform, color));
      }
      EXPECT_EQ(differ, 0) << target << " method " << method;
    }
  });
}

}  // namespace
}  // namespace pomvex
