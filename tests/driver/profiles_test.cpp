/*
 * Writes small profiles into the sandbox and checks how they are scored, chosen, applied to
 * Settings and described. Choosing goes through the folder host/Profiles, while applying and
 * describing take the path of a file. Scores rank a candidate against the wanted search info, and
 * SelectClosestProfile takes the best even if it fits badly.
 */
#include "driver/profile_choice.h"
#include "driver/profile_library.h"
#include "support/driver_test.h"

namespace pomvex {
namespace {

using testing::FieldsAre;

class Profiles : public test::TDriverTest {
 protected:
  // The caller's lines come before the fixed ones because the first of two equal keys is the one
  // read: XResolution=740 wins over the 720 below it. DESC carries the file name, so a test can
  // tell from the gamut mapping which profile was taken.
  std::string Write(const std::string& name, const std::string& search,
                    const std::string& printed) {
    return Sandbox.Write("host/Profiles/" + name,
                         "[Search Info]\n" + search +
                             "\nProfile_Catagory=CLR\nPRN_Catagory=POMVEX_INK\n"
                             "[PrintedSettings]\n" +
                             printed + "\nXResolution=720\n[GMA_0]\nDESC=" + name);
  }

  auto Printing() const {
    return std::tuple(Settings.ResolutionX, Settings.ResolutionY, Settings.InkSet, Settings.Passes);
  }
};

TEST_F(Profiles, TheFirstDifferenceDecidesTheScore) {
  // Both infos of a comparison come from the same p.icc. That works because each call writes the
  // file and reads it before the other call starts.
  const auto info = [&](const std::string& search, const std::string& printed) {
    return ReadProfileSearchInfo(Write("p.icc", search, printed), {});
  };
  // Rows two to four all differ in INK_Catagory, but a difference found earlier hides it: Inkset
  // gives 0, and a resolution 20 away from 720 gives 1. At 19 away the resolution counts as equal,
  // and the ink category gives 2.
  const std::tuple<const char*, const char*, int> cases[] = {
      {"Profile_Catagory=clr", "Inkset=1", -1},
      {"INK_Catagory=dye", "Inkset=1", 0},
      {"INK_Catagory=dye", "XResolution=740", 1},
      {"INK_Catagory=dye", "XResolution=739", 2},
      {"MEDIA_Catagory=film", "", 3},
      {"Output_Catagory=DRAFT", "", 4},
      {"INK_Set=other", "", 5}};
  for (const auto& [search, printed, score] : cases) {
    EXPECT_EQ(ScoreProfileMatch(info("", ""), info(search, printed)), score) << search << printed;
  }
}

TEST_F(Profiles, TheClosestIsTheFirstOfTheBestHoweverPoor) {
  Write("a.icc", "PRN_Catagory=OTHER", "");
  SelectClosestProfile(Driver);
  EXPECT_EQ(TextOf(Settings.GamutMapping.Desc), "a.icc");

  // These two tie, so the first by name wins, and its upper-case extension must not keep it out.
  for (const char* name : {"b.ICC", "c.icc"}) Write(name, "INK_Set=CMYK_OrGr", "Inkset=1");
  Settings.InkSet = 1;
  SelectClosestProfile(Driver);
  EXPECT_EQ(TextOf(Settings.ProfilePath), Sandbox.Path("host/Profiles/b.ICC"));
}

TEST_F(Profiles, ApplyingTakesOverWhatTheProfileWasMadeFor) {
  ApplyProfile(Driver, Write("p.icc", "INK_Set=CMYK_OrGr",
                             "XResolution=360\nUCR_X1=0.1\nUCR_MaxInk=700\nUCR_MODE=0"));
  EXPECT_THAT(Printing(), FieldsAre(360, 360, 1, 4));
  EXPECT_THAT(Settings.BlackGeneration, FieldsAre(0.1F, 0, 1, 1, 700, 1));
  // HIRES brings its own 720 dpi and 8 passes, which override the XResolution of 360 in the file.
  // Without an INK_Set the ink set becomes 2.
  ApplyProfile(Driver, Write("p.icc", "Output_Catagory=HIRES", "XResolution=360"));
  EXPECT_THAT(Printing(), FieldsAre(720, 720, 2, 8));
}

TEST_F(Profiles, WhatNoProfileStatesStaysAsItWas) {
  Settings.ResolutionY = 1440;
  Settings.InkSet = 3;
  Assign(Settings.ProfilePath, "gone.icc");
  // With no profile to choose from, the stale path is cleared and the print settings stay.
  SelectClosestProfile(Driver);
  EXPECT_EQ(TextOf(Settings.ProfilePath), "");
  EXPECT_THAT(Printing(), FieldsAre(720, 1440, 3, 4));
  ApplyProfile(Driver, Sandbox.Write("bare.icc", "[Search Info]\nINK_Set=CMYK"));
  EXPECT_THAT(Printing(), FieldsAre(720, 1440, 0, 4));
}

TEST_F(Profiles, TheInfoTextHasTwelveLines) {
  EXPECT_THAT(
      ReadProfileInfoText(Sandbox.Write("p.icc", "[Profile Info]\nInk_Code=E7")),
      testing::ElementsAre("Desc\tGeneric", "", "Name\tp.icc", "Ink\tCMYK ???", "\tUnknown", "\tE7",
                           "\t?", "Media\tUnknown", "\t?", "\t?", "DPI\tNormal", "\t?"));
}

TEST_F(Profiles, OnlyOneThatNamesOrHasATableGetsAGamutPicture) {
  const auto width = [&](const std::string& text) {
    return MakeGamutPreview(Driver.Color, Sandbox.Write("p.icc", text)).width();
  };
  EXPECT_EQ(width(""), 0);
  EXPECT_EQ(width("[Lookup Tables]\nCIECAM97LUT=missing.LUT"), 150);
  EXPECT_FALSE(Driver.Color.ProfileLoaded);
  // The format is named because Qt cannot tell it from the suffix prvbmp.
  NewBitmap(7, 7).save(QString::fromStdString(Sandbox.Path("notfound.prvbmp")), "BMP");
  EXPECT_EQ(width(""), 7);
  // A stored picture that cannot be read gives way to one of the usual width of 150.
  Sandbox.Write("notfound.prvbmp", "no picture");
  EXPECT_EQ(width(""), 150);
}

}  // namespace
}  // namespace pomvex
