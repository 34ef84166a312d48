// The soft proof's arithmetic and files, without its window.
#include <gmock/gmock.h>

#include <QLocale>

#include "base/angles.h"
#include "base/counted_string.h"
#include "color/gamut_mapping.h"
#include "support/sandbox.h"
#include "ui/proof/color_selection.h"
#include "ui/proof/gma_files.h"
#include "ui/proof/proof_picture.h"

namespace pomvex {
namespace {

// Value-initialised first, so a field that InitGmaSettings might not set is zero rather than
// indeterminate. Each call builds a fresh record, which lets a test edit its own copy freely.
TGamutMapping DefaultRecord() {
  TGamutMapping gma{};
  InitGmaSettings(gma);
  return gma;
}

// Distance is the plain difference of the two angles, not the way round the circle. 359 degrees
// lies 7.97 from Maroon across zero, but 352.03 by subtraction, so Magenta wins with 22.19.
TEST(SoftProofColors, TheNearestAnchorIsFoundWithoutWrappingAround) {
  const TGamutMapping defaults = DefaultRecord();
  // The expected index 11 below means Magenta only while the default table keeps this order.
  ASSERT_EQ(TextOf(defaults.Hues[11].Name), "Magenta");
  // Anchors at exact binary angles, so that a tie is a tie.
  TGamutMapping even = defaults;
  // Anchors stand at 0, 0.5, 1.0 up to 5.5, all exact in binary. 0.75 is therefore exactly 0.25
  // from both anchors 1 and 2, and 6.2 stays with 5.5 although 0 is nearer round the circle.
  for (int i = 0; i < kHueAnchors; ++i) even.Hues[i].Hue = 0.5 * i;
  const struct {
    const TGamutMapping& Gma;
    double Hue;
    int Anchor;
  } cases[] = {
      {defaults, Radians(359), 11},  // Magenta at 336.81, not Maroon at 6.97
      {defaults, Radians(0.5), 0},
      {defaults, defaults.Hues[5].Hue, 5},
      {even, 0.25, 0},  // halfway: the lower one
      {even, 0.75, 1},
      {even, 0.76, 2},
      {even, 6.2, 11},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(NearestAnchor(item.Gma, item.Hue), item.Anchor) << item.Hue;
  }
}

// The name in brackets comes from the Anchor field and is not worked out again from Hue: 1.23 is
// nowhere near Magenta.
TEST(SoftProofColors, TheStatusLineShowsTheColourInTheLocalesNumbers) {
  const TGamutMapping gma = DefaultRecord();
  TColorSelection selection;
  selection.Color = {10, 20, 30};
  selection.Hue = 1.234567;
  selection.Anchor = 11;
  selection.PrintedLab = {50.04, -3.26, 7.96};
  EXPECT_EQ(SelectionStatusText(selection, gma).toStdString(),
            "RGB 10,20,30  Hue: 1.23\u00A8 (Magenta)  L*a*b* 50.0,-3.3,8.0");
  // A default-constructed QLocale holds the current default. That default belongs to the whole
  // process, so it must be put back at the end or later tests would format with commas. EXPECT
  // lets the test run on to that line after a mismatch; an ASSERT in between would skip it.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(SelectionStatusText(selection, gma).toStdString(),
            "RGB 10,20,30  Hue: 1,23\u00A8 (Magenta)  L*a*b* 50,0,-3,3,8,0");
  // The argument counts hundredths.
  EXPECT_EQ(ShiftLabel(-35).toStdString(), "-0,35");
  QLocale::setDefault(before);
}

TEST(SoftProofColors, LabelsAndHints) {
  // A copy, since its name is replaced below. The default name's hue of 336.81 degrees is shown
  // rounded, as 337.
  TGmaHue anchor = DefaultRecord().Hues[11];
  EXPECT_EQ(HueStripHint(anchor).toStdString(), "Hue: Magenta (337 Deg)");
  EXPECT_EQ(AnchorHint(anchor).toStdString(), "Current Hue: Magenta");
  // Of these 33 characters the hint shows the first 20.
  Assign(anchor.Name, "A very long name for a purple hue");
  EXPECT_EQ(AnchorHint(anchor).toStdString(), "Current Hue: A very long name for");
  // The percentages fit 25 + 1.5 x position with the fraction dropped: 99 gives 173.5 and shows
  // 173. Position 0 is the exception: it reads 100, like the middle, instead of 25.
  const struct {
    int Position;
    const char* Gamma;
  } gammas[] = {{0, "100 %"}, {1, "26 %"}, {50, "100 %"}, {99, "173 %"}, {100, "175 %"}};
  for (const auto& item : gammas) EXPECT_EQ(GammaLabel(item.Position), item.Gamma);
  EXPECT_EQ(IntentStatusText(3), "Intent: 3 Photo");
  EXPECT_EQ(IntentStatusText(9), "Intent: 9 (unknown)");
  // Halves are the edge here: 37.5 becomes 38 and -12.5 becomes -12, where std::round would give
  // -13.
  EXPECT_EQ(SliderPosition(0.375), 38);
  EXPECT_EQ(SliderPosition(-0.125), -12);
}

// The result is held within 0 to 100. AtEnd is also set when a step lands exactly on an end, as 4
// - 4 does, and when the slider was there already.
TEST(SoftProofColors, ANudgeStopsAtTheEndsAndSaysSo) {
  const struct {
    int Position, Step, Result;
    bool AtEnd;
  } cases[] = {{98, 4, 100, true}, {3, -4, 0, true},     {50, 4, 54, false},
               {4, -4, 0, true},   {100, 10, 100, true}, {10, -1, 9, false}};
  for (const auto& item : cases) {
    const TNudge nudged = Nudge(item.Position, item.Step);
    EXPECT_EQ(nudged.Position, item.Result) << item.Position << " " << item.Step;
    EXPECT_EQ(nudged.AtEnd, item.AtEnd) << item.Position << " " << item.Step;
  }
}

// Four columns and sixteen rows of 20-pixel patches give all 64 mixes of the levels 0, 85, 170 and
// 255. The column sets red, and the row is 4 * j + k, with j for green and k for blue. Points such
// as (39, 220) and (40, 259) sit on patch edges, so a shift by one pixel shows.
TEST(SoftProofPicture, TheTestPictureHoldsTheCubesCorners) {
  const QImage picture = SoftProofTestPicture();
  ASSERT_EQ(picture.size(), QSize(80, 320));
  const struct {
    QPoint At;
    QColor Color;
  } cases[] = {{{0, 0}, {0, 0, 0}},
               {{79, 319}, {255, 255, 255}},
               {{65, 25}, {255, 0, 85}},     // column 3, row 1: j 0, k 1
               {{39, 220}, {85, 170, 255}},  // column 1, row 11: j 2, k 3
               {{40, 259}, {170, 255, 0}}};  // column 2, row 12: j 3, k 0
  for (const auto& item : cases) {
    EXPECT_EQ(picture.pixelColor(item.At), item.Color) << item.At.x() << "," << item.At.y();
  }
}

TEST(SoftProofPicture, AClickPicksOnlyOnThePicture) {
  TPreview preview;
  preview.PreviewWidth = 3;
  preview.PreviewHeight = 2;
  for (const TRgb source : {TRgb{255, 0, 0}, TRgb{0, 0, 0}, TRgb{1, 2, 3}, TRgb{4, 5, 6}}) {
    preview.PreviewPalette.push_back({source, {}, {}, {}});
  }
  // Indices run row by row without padding: 2, 3, 2 above 3, 2, 7. The point (4, 3) is the last
  // pixel, at column 2 of row 1.
  preview.PreviewIndexMap = {2, 3, 2, 3, 2, 7};  // 7 is out of the palette and wraps to 3
  // The margins are (8 - 3) / 2 and (7 - 2) / 2, both cut to 2. The last four cases lie one pixel
  // outside each side.
  const QSize box(8, 7);                         // the picture at (2, 2)
  const struct {
    QPoint At;
    std::optional<TRgb> Color;
  } cases[] = {{{2, 2}, TRgb{1, 2, 3}}, {{3, 2}, TRgb{4, 5, 6}}, {{4, 3}, TRgb{4, 5, 6}},
               {{5, 3}, std::nullopt},  {{4, 4}, std::nullopt},  {{1, 2}, std::nullopt},
               {{2, 1}, std::nullopt}};
  for (const auto& item : cases) {
    EXPECT_EQ(PickPreviewColor(preview, box, item.At), item.Color)
        << item.At.x() << "," << item.At.y();
  }
  // Index 2 now has no entry. Reducing it by the palette's size would pick the red of entry 0, but
  // no colour is expected.
  preview.PreviewPalette.resize(1);
  EXPECT_EQ(PickPreviewColor(preview, box, {2, 2}), std::nullopt);
  // A picture larger than its box starts outside it, and -1.5 is cut towards zero.
  EXPECT_EQ(PictureOrigin({5, 5}, {8, 8}), QPoint(-1, -1));
  // Either width prints just under two inches wide: 320 / 163 is 1.96 and 80 / 41 is 1.95.
  EXPECT_EQ(ThumbnailDpi(320), 163);
  EXPECT_EQ(ThumbnailDpi(80), 41);
}

TEST(SoftProofFiles, PresetsAreFoundByExactDescriptionAndByIntent) {
  // The gap between 3 and 20 does not end the reading, while section 21 is past the last number
  // read. GMA_0 has no RI# and gets the intent -1.
  const TIniFile profile(
      "[GMA_0]\r\nDESC=Plain\r\n[GMA_1]\r\nRI#=1\r\n[GMA_2]\r\nDESC=Photo\r\nRI#=3\r\n"
      "[GMA_3]\r\nDESC=photo\r\nRI#=1\r\n[GMA_20]\r\nDESC=Last\r\nRI#=3\r\n[GMA_21]\r\nDESC="
      "Beyond\r\n");
  const std::vector<TGmaPreset> presets = ReadGmaPresets(profile);
  ASSERT_EQ(presets.size(), 4u);
  EXPECT_EQ(presets[0].Intent, -1);
  EXPECT_EQ(presets[3].Number, 20);
  EXPECT_EQ(PresetByDesc(presets, "photo")->Number, 3);
  EXPECT_EQ(PresetByDesc(presets, "PHOTO"), nullptr);
  EXPECT_EQ(PresetByIntent(presets, 3)->Number, 2);
  EXPECT_EQ(PresetByIntent(presets, 1)->Number, 3);  // the section without a name is no preset
  EXPECT_EQ(PresetByIntent(presets, 2), nullptr);
}

// A quick button takes the name of the first preset of its intent and then chooses by that name,
// as the list does; names are compared byte for byte, whatever their code page.
TEST(SoftProofFiles, AQuickButtonChoosesByTheNameOfTheFirstPresetOfItsIntent) {
  // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
  // and the e would become part of it.
  const TIniFile profile(
      "[GMA_0]\r\nDESC=Plain\r\n[GMA_1]\r\nRI#=2\r\n[GMA_2]\r\nDESC=Kn\xE9"
      "e\r\nRI#=3\r\n[GMA_3]\r\nDESC=Plain\r\nRI#=0\r\n[GMA_4]\r\nDESC=Vivid\r\nRI#=2\r\n");
  const std::vector<TGmaPreset> presets = ReadGmaPresets(profile);
  // For intent 0 the button ends on GMA_0, which carries no intent of its own.
  const struct {
    int32_t Intent;
    int Number;         // -1: none
  } cases[] = {{0, 0},  // GMA_3 names it, GMA_0 of the same name is chosen
               {3, 2},
               {2, 4},  // GMA_1 has no name
               {1, -1}};
  for (const auto& item : cases) {
    const TGmaPreset* preset = QuickPreset(presets, item.Intent);
    EXPECT_EQ(preset ? preset->Number : -1, item.Number) << item.Intent;
  }
  const std::string windows1252 =
      "Kn\xE9"
      "e";
  ASSERT_NE(PresetByDesc(presets, windows1252), nullptr);
  EXPECT_EQ(PresetByDesc(presets, windows1252)->Number, 2);
  EXPECT_EQ(PresetByDesc(presets, "Kn\u00E9e"), nullptr);  // the same text in UTF-8
}

TEST(SoftProofFiles, AGmaFileIsAWindowFileOfOneWindow) {
  test::TSandbox sandbox;
  const std::string path = sandbox.Write("Proof.gma", "[Notes]\r\nKEEP=yes\r\n");
  TGamutMapping gma = DefaultRecord();
  Assign(gma.Desc, "Edited");
  gma.Gma[kContrast] = 0.61;
  // Saving changes the caller's record too: its description becomes the file's name. Sections
  // already in the file survive, and the profile is noted without its folder.
  SaveGmaFile(path, gma, "/profiles/Gloss.icc");
  EXPECT_EQ(TextOf(gma.Desc), "Proof.gma");
  const TIniFile saved = TIniFile::Load(path);
  EXPECT_EQ(saved.ReadString("Notes", "KEEP"), "yes");
  EXPECT_EQ(saved.ReadString("GMA WINDOWS", "PROFILENAME"), "Gloss.icc");
  EXPECT_EQ(saved.ReadInteger("GMA WINDOWS", "COUNT", 0), 1);

  TGamutMapping read = DefaultRecord();
  // Only the profile's file name counts, in either case, so another folder still matches.
  TOpenedGmaFile opened = OpenGmaFile(path, "/elsewhere/GLOSS.ICC", read);
  EXPECT_EQ(opened.State, TGmaFileState::Matches);
  EXPECT_EQ(TextOf(read.Desc), "Proof.gma");
  EXPECT_EQ(read.Gma[kContrast], 0.61);

  // A fresh record proves that the contrast is read from the file even when the profile differs;
  // the state merely reports it.
  read = DefaultRecord();
  opened = OpenGmaFile(path, "/profiles/Matte.icc", read);
  EXPECT_EQ(opened.State, TGmaFileState::OtherProfile);
  EXPECT_EQ(read.Gma[kContrast], 0.61);
  EXPECT_EQ(OtherProfileMessage(opened.MadeFor, "/profiles/Matte.icc"),
            "This GMA file was created for a different profile!\r\rGloss.icc\rMatte.icc");

  // COUNT decides: with 0 the existing GMW_0 section is ignored and the record keeps its
  // description.
  const std::string empty =
      sandbox.Write("Empty.gma", "[GMA WINDOWS]\r\nCOUNT=0\r\n[GMW_0]\r\nDESC=X\r\n");
  read = DefaultRecord();
  EXPECT_EQ(OpenGmaFile(empty, "/profiles/Gloss.icc", read).State, TGmaFileState::Empty);
  EXPECT_EQ(TextOf(read.Desc), TextOf(DefaultRecord().Desc));
}

TEST(SoftProofFiles, TheSampleFileTakesTheFirstFreeNumber) {
  test::TSandbox sandbox;
  const std::string folder = sandbox.Folder("host");
  EXPECT_EQ(NextWindowFileName(folder), folder + "GMW0001.GMW");
  sandbox.Write("host/GMW0001.GMW", "");
  sandbox.Write("host/GMW0002.GMW", "");
  sandbox.Write("host/GMW0004.GMW", "");
  EXPECT_EQ(NextWindowFileName(folder), folder + "GMW0003.GMW");
  // Names are compared without regard to case, so this file occupies number 3 even on a
  // case-sensitive file system. With 4 taken as well, 5 is next.
  sandbox.Write("host/gmw0003.Gmw", "");
  EXPECT_EQ(NextWindowFileName(folder), folder + "GMW0005.GMW");
}

}  // namespace
}  // namespace pomvex
