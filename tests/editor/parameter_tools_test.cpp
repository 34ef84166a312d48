/*
 * Checks the calculations behind the editor's parameter tools on plain records, with no window.
 * Most tests start from DefaultGma, let one tool write into the anchors and read the result back
 * with Params. The boundaries are spheres with or without a bulge, so that each expected cusp can
 * be worked out by hand. A lightness J is stored as (J - 50) / 50 and a hue shift as degrees / 50.
 */
#include "ui/editor/parameter_tools.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

#include "base/angles.h"
#include "base/counted_string.h"
#include "ui/editor/gma_presets.h"

namespace pomvex {
namespace {

using testing::DoubleNear;

TGamutMapping DefaultGma() {
  TGamutMapping gma{};
  InitGmaSettings(gma);
  return gma;
}

// Anchor k at the centre of hue sector k, so that the boundary is read at its stored points.
TGamutMapping AnchorsOnSectorCentres() {
  TGamutMapping gma = DefaultGma();
  // The half puts the anchor in the middle of its sector: anchor 3 stands at 3.5 sector widths.
  // The boundary helpers place their bulges at the same hues.
  for (int k = 0; k < kHueAnchors; ++k) gma.Hues[k].Hue = (k + 0.5) * kSectorWidth;
  return gma;
}

// A sphere of radius 40 round mid grey, with elevation row 13 of some sectors pushed out to
// chroma 60 at J 70.
TGamutBoundary SphereWithBulge(std::initializer_list<int> sectors) {
  TGamutBoundary boundary;
  ResetBoundary(boundary, 40);
  for (const int h : sectors) {
    const double hue = (h + 0.5) * kSectorWidth;
    // The point lies sqrt(20 * 20 + 60 * 60) = 63.2 from mid grey, well outside the radius of 40,
    // so it becomes the cusp of its sector.
    boundary[h][13].SetPoint({70, 60 * std::cos(hue), 60 * std::sin(hue)});
  }
  return boundary;
}

// Gives all sectors the same cusp, J 70 and chroma 60, so one expected value holds for each
// anchor. The loop is repeated here because an initializer_list cannot be filled at run time.
TGamutBoundary SphereWithBulgeEverywhere() {
  TGamutBoundary boundary = SphereWithBulge({});
  for (int h = 0; h < kSegments; ++h) {
    const double hue = (h + 0.5) * kSectorWidth;
    boundary[h][13].SetPoint({70, 60 * std::cos(hue), 60 * std::sin(hue)});
  }
  return boundary;
}

// Collects one parameter in anchor order, so that index k of the result belongs to anchor k.
std::vector<double> Params(const TGamutMapping& gma, THueParam param) {
  std::vector<double> values;
  for (const TGmaHue& anchor : gma.Hues) values.push_back(anchor.Params[param]);
  return values;
}

TEST(ParameterToolsTest, HueFromTheEmptyModelKeepsOnlyShiftsBelowOne) {
  const TColorSpaces spaces;
  const TPolyModel model;
  TGamutMapping full = DefaultGma();
  // The empty model turns each hue to 0, so the full shift is minus the hue. Red gives -27.1 / 50
  // = -0.542 and is kept; Maroon would give about -3.64, which is not below one in size, and stays
  // at 0.
  SetHueShiftsFromModel(full, spaces, model, 1.0);
  std::vector<double> expected(kHueAnchors, 0.0);
  expected[1] = -0.542;  // Red at 27.1 degrees, turned to hue 0
  EXPECT_THAT(Params(full, kHueShift), testing::Pointwise(DoubleNear(1e-9), expected));

  TGamutMapping tenth = DefaultGma();
  SetHueShiftsFromModel(tenth, spaces, model, 0.1);
  EXPECT_THAT(tenth.Hues[0].Params[kHueShift], DoubleNear(-0.364, 0.0005));  // Maroon
  EXPECT_THAT(tenth.Hues[1].Params[kHueShift], DoubleNear(-0.0542, 1e-9));
  // At a tenth even a hue of 360 degrees gives only -0.72, so no anchor is left out.
  EXPECT_THAT(Params(tenth, kHueShift), testing::Each(testing::Lt(0)));

  TGamutMapping none = DefaultGma();
  none.Hues[4].Params[kHueShift] = 0.25;
  SetHueShiftsFromModel(none, spaces, model, 0);
  // An amount of 0 leaves a shift that was set earlier instead of writing 0 over it.
  EXPECT_EQ(none.Hues[4].Params[kHueShift], 0.25);
}

TEST(ParameterToolsTest, CuspToolsReadTheBoundaryAtEachAnchor) {
  const TGamutBoundary printer = SphereWithBulgeEverywhere();

  TGamutMapping target = AnchorsOnSectorCentres();
  SetTargetsAtCusp(target, printer);
  EXPECT_THAT(Params(target, kTarget), testing::Each(DoubleNear((70 - 50) / 50.0, 1e-5)));

  TGamutMapping spread = AnchorsOnSectorCentres();
  SetSpreadsFromCuspChroma(spread, printer, 0.5);
  // Half of the cusp's chroma 60 is 30, which is stored on the lightness scale as (30 - 50) / 50 =
  // -0.4.
  EXPECT_THAT(Params(spread, kTargetSpread), testing::Each(DoubleNear((30 - 50) / 50.0, 1e-5)));

  // Black at 10: the range runs from 18 up to 10 + 0.8 (70 - 10) = 58.
  TGamutMapping range = AnchorsOnSectorCentres();
  SetFocalRangesFromCusp(range, printer, 10, 0.8, 8);
  // TARGET takes the middle of the range, (18 + 58) / 2 = 38, and the spread half its width, 20 /
  // 50 = 0.40.
  EXPECT_THAT(Params(range, kTarget), testing::Each(DoubleNear((38 - 50) / 50.0, 1e-5)));
  EXPECT_THAT(Params(range, kTargetSpread), testing::Each(DoubleNear(0.40, 1e-5)));

  // An offset above the cusp's share makes the range a single lightness.
  SetFocalRangesFromCusp(range, printer, 10, 0.1, 50);
  // The lower end is 10 + 50 = 60 and the upper only 10 + 0.1 * 60 = 16, so the range shrinks to J
  // 60 with a spread of 0.
  EXPECT_THAT(Params(range, kTarget), testing::Each(DoubleNear((60 - 50) / 50.0, 1e-9)));
  EXPECT_THAT(Params(range, kTargetSpread), testing::Each(0.0));
}

TEST(ParameterToolsTest, PeakShiftTurnsOddAnchorsTowardsTheLargestChroma) {
  // The bulge in sector 4 lies 17.14 degrees beyond anchor 3 and as far before anchor 5.
  const TGamutBoundary printer = SphereWithBulge({4});
  TGamutMapping gma = AnchorsOnSectorCentres();
  // A value that no peak gives, so that the even anchors can be seen to be left alone.
  for (TGmaHue& anchor : gma.Hues) anchor.Params[kHueShift] = 0.25;
  ShiftHuesToChromaPeaks(gma, printer);
  // The 17.14 degrees are stored as whole degrees, 17 / 50 = 0.34; the sign tells on which side of
  // the anchor the peak lies.
  EXPECT_DOUBLE_EQ(gma.Hues[3].Params[kHueShift], 17 / 50.0);
  EXPECT_DOUBLE_EQ(gma.Hues[5].Params[kHueShift], -17 / 50.0);
  for (int k = 0; k < kHueAnchors; k += 2) EXPECT_EQ(gma.Hues[k].Params[kHueShift], 0.25) << k;
}

TEST(ParameterToolsTest, AnswersFallBackToTheProposalAndRejectWhatIsNoNumber) {
  EXPECT_EQ(AnsweredNumber(std::nullopt, "0.66"), 0.66);
  // A comma is read as the decimal point. An empty answer differs from a cancelled one: it is no
  // number and does not bring back the proposal.
  EXPECT_EQ(AnsweredNumber("0,5", "0.66"), 0.5);
  EXPECT_EQ(AnsweredNumber("half", "0.66"), std::nullopt);
  EXPECT_EQ(AnsweredNumber("", "0.66"), std::nullopt);
}

// On a sphere of radius 40 round J 50 with the printer's black at J 10, every cusp lies at J 50:
// "?" with its proposals 0.80 and 8 makes the range 18..42, so TARGET -0.4 and LTAR SPRD 0.24;
// "LT" makes TARGET 0, and "LS" with 0.66 LTAR SPRD (0.66 C - 50) / 50 for C at most 40.
TEST(ParameterToolsTest, PresetsBuildTheirRecordsWithoutAWindow) {
  TGamuts gamuts;
  ResetBoundary(gamuts.PrinterGamut, 40);
  gamuts.PrinterBlackJ = 10;
  struct TCase {
    const char* Caption;
    std::vector<std::string> Steps;  // "defaults", then the prompts
    int Method;
    double Target, Spread, Gamma, Contrast, Saturation, CyanShift, BlueShift;
  };
  const std::string focalAmount = "Enter the amount 0..1.0 % of Cusp L*",
                    focalOffset = "Enter the amount 0..100 +above BP L*",
                    chroma = "Enter the amount of CUSP Chroma 0-1.0";
  const TCase cases[] = {
      {"Ac", {"defaults", focalAmount, focalOffset}, 0, -0.4, 0.24, 0.37, 0.45, 0.45, 0, 0},
      {"St", {"defaults", chroma}, 1, 0, -0.475, 0.37, 0.45, 0.5, 0.4, -0.45},
      {"Ph", {"defaults", focalAmount, focalOffset}, 0, -0.4, 0.24, 0.37, 0.45, 0.45, 0.37, -0.44},
  };
  for (const TCase& c : cases) {
    // The iterator is compared with the end() of a second call, so GmaPresets() has to give the
    // same list each time.
    const auto preset =
        std::ranges::find(GmaPresets(), std::string(c.Caption), &TEditorPreset::Caption);
    ASSERT_NE(preset, GmaPresets().end());
    TGamutMapping gma = DefaultGma();
    // The record is filled with values that no case expects, so that a field the build fails to
    // reset or set shows up below.
    gma.Method = 5;
    gma.Gma[kClipping] = 0.1;
    for (TGmaHue& anchor : gma.Hues) std::ranges::fill(anchor.Params, 0.3);
    std::vector<std::string> steps;
    const auto ask = [&](const std::string& title, const std::string& prompt, const std::string&) {
      EXPECT_EQ(title, "Set KPOINT");
      steps.push_back(prompt);
      return std::optional<std::string>();  // cancelled: the proposal
    };
    // The last argument is called once the defaults are in the record. Its result decides whether
    // the build goes on, and the shared steps list proves that it comes before the prompts.
    EXPECT_TRUE(BuildPresetRecord(gma, *preset, gamuts, ask, [&] {
      steps.push_back("defaults");
      return true;
    }));
    EXPECT_EQ(steps, c.Steps) << c.Caption;
    EXPECT_EQ(gma.Method, c.Method) << c.Caption;
    EXPECT_EQ(TextOf(gma.Desc), "UNTITLED") << "the write takes the form's, " << c.Caption;
    EXPECT_EQ(gma.Gma[kClipping], 0.85) << c.Caption;
    EXPECT_EQ(gma.Gma[kBrightness], 0.5) << c.Caption;
    EXPECT_EQ(gma.Gma[kGamma], c.Gamma) << c.Caption;
    EXPECT_EQ(gma.Gma[kContrast], c.Contrast) << c.Caption;
    EXPECT_EQ(gma.Gma[kSaturation], c.Saturation) << c.Caption;
    for (int k = 0; k < kHueAnchors; ++k) {
      const double shift = k == 7 ? c.CyanShift : k == 9 ? c.BlueShift : 0;
      EXPECT_EQ(gma.Hues[k].Params[kHueShift], shift) << c.Caption << " " << k;
      EXPECT_NEAR(gma.Hues[k].Params[kTarget], c.Target, 1e-12) << c.Caption << " " << k;
      // With C at 40 the spread would be (26.4 - 50) / 50 = -0.472; the expected -0.475 belongs to
      // a C of about 39.8. The tolerance covers both.
      EXPECT_NEAR(gma.Hues[k].Params[kTargetSpread], c.Spread, 0.004) << c.Caption << " " << k;
      EXPECT_EQ(gma.Hues[k].Params[kLightnessSkew], 0) << c.Caption << " " << k;
    }
  }

  // "Df" neither resets nor asks; an editor closed as the defaults are shown ends the build.
  TGamutMapping gma = DefaultGma();
  gma.Method = 1;
  gma.Gma[kGamma] = 0.123;
  gma.Hues[4].Params[kLightnessRange] = 0.7;
  const TGamutMapping before = gma;
  const auto never = [](const std::string&, const std::string&, const std::string&) {
    ADD_FAILURE() << "asked";
    return std::optional<std::string>();
  };
  EXPECT_TRUE(BuildPresetRecord(gma, GmaPresets()[3], gamuts, never, [] {
    ADD_FAILURE() << "reset";
    return true;
  }));
  // Comparing the bytes also catches a change to a field that this test does not name.
  EXPECT_EQ(std::memcmp(&gma, &before, sizeof gma), 0);
  EXPECT_FALSE(BuildPresetRecord(gma, GmaPresets()[2], gamuts, never, [] { return false; }));
  // The defaults had already replaced 0.123 when the callback returned false. The preset's own
  // values and its prompts come later and are not reached.
  EXPECT_EQ(gma.Gma[kGamma], 0.38);
  EXPECT_EQ(gma.Hues[7].Params[kHueShift], 0);
}

// Four decimals after rounding to eight significant digits; no sign on what rounds to nought.
TEST(ParameterToolsTest, ClipboardNumbersKeepEightSignificantDigits) {
  TGamutMapping gma = DefaultGma();
  // To eight digits 12345.67891 is 12345.679, 1234567.891 is 1234567.9 and 99999.99996 is 100000;
  // four decimals are then written out. The last value would round to -0.0000 and loses its sign.
  const double values[] = {12345.67891, -12345.67891, 1234567.891, 99999.99996, 0.85, -0.00001};
  std::ranges::copy(values, gma.Gma);
  gma.Hues[3].Params[9] = 1234.56789;
  // The comma is the decimal sign here and also parts the values, so "0,8500" in the text is one
  // number.
  const std::string text = GmaClipboardText(gma, ',');
  EXPECT_NE(
      text.find("\r\nGMA=12345,6790,-12345,6790,1234567,9000,100000,0000,0,8500,0,0000,0\r\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\nH#3=0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,0,0000,"
                      "1234,5679,0\r\n"),
            std::string::npos)
      << text;
}

TEST(ParameterToolsTest, ThePointerPicksTheLastAnchorWithinFivePixels) {
  TGamutMapping gma = DefaultGma();
  // The x of an anchor is its hue in degrees and the y is 75 - 75 * TARGET, so the two stand at
  // (220, 75) and (224, 72).
  gma.Hues[7].Hue = Radians(220);
  gma.Hues[8].Hue = Radians(224);
  gma.Hues[7].Params[kTarget] = 0;     // y 75
  gma.Hues[8].Params[kTarget] = 0.04;  // y 72
  struct TCase {
    int X, Y, Anchor;
  };
  // At (222, 74) both anchors are near and the later one wins; (217, 77) is 7 pixels from anchor 8
  // and leaves 7. Five pixels still count, as at x 229, but six do not, as at x 230 or y 81.
  for (const TCase c : {TCase{222, 74, 8}, TCase{217, 77, 7}, TCase{219, 81, -1},
                        TCase{230, 72, -1}, TCase{229, 72, 8}}) {
    EXPECT_EQ(AnchorAt(gma, kTarget, c.X, c.Y), c.Anchor) << c.X << ", " << c.Y;
  }
}

}  // namespace
}  // namespace pomvex
