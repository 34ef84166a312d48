/*
 * Checks the settings code behind the windows: presets, profile check and choice, paper sizes,
 * help topics, the catalog, the compiler lookup and the dither preview. A test writes its files
 * into Sandbox, changes Settings, calls a function and compares what comes back or what Settings
 * holds afterwards. Functions that take Driver work on those same Settings, so the order of
 * assignments and calls matters. DitherPreview adds helpers that screen a sample of one colour and
 * count its dots.
 */
#include <filesystem>

#include "drawing/dither_sample.h"
#include "driver/dither_preview.h"
#include "driver/help_topics.h"
#include "driver/paper_sizes.h"
#include "driver/printer.h"
#include "driver/profile_catalog.h"
#include "driver/profile_check.h"
#include "driver/profile_choice.h"
#include "driver/settings_presets.h"
#include "support/driver_test.h"

namespace pomvex {
namespace {

using testing::ElementsAre;

class SettingsLogic : public test::TDriverTest {
 protected:
  // The search lines open [Search Info] and PRN_Catagory follows them. What Sandbox.Write returns
  // is passed on and serves as the profile's path.
  std::string Profile(const std::string& name, const std::string& search,
                      const std::string& printed = "XResolution=720") {
    return Sandbox.Write("host/Profiles/" + name, "[Search Info]\n" + search +
                                                      "\nPRN_Catagory=POMVEX_INK\n"
                                                      "[PrintedSettings]\n" +
                                                      printed + "\n");
  }

  TSettingsPresets Presets{Driver.Registry};
};

TEST_F(SettingsLogic, APresetIsTheWholeBlockAndOnlyAWholeBlockIsTaken) {
  Settings.DitherMethod = 3;
  Presets.Store("Glossy", Settings);
  Settings.DitherMethod = 1;
  Presets.Store("GLOSSY", Settings);  // the same name, in other letters
  // Neither stored value is 0, so the 1 expected after Load must come from the preset. The second
  // Store replaced the 3, while Names keeps the first spelling.
  Settings.DitherMethod = 0;
  EXPECT_THAT(Presets.Names(), ElementsAre("Glossy"));
  EXPECT_TRUE(Presets.Load("glossy", Settings));
  EXPECT_EQ(Settings.DitherMethod, 1);

  const TPrinterSettings before = Settings;
  // Neither length is taken for a settings block. The whole block is compared afterwards, so even
  // a partial copy made before the refusal would show.
  for (const size_t size : {100, 3000}) {
    Driver.Registry.Write(kPresetKey, "odd", {TValueType::Binary, std::string(size, '\x7f')});
    EXPECT_FALSE(Presets.Load("odd", Settings));
    EXPECT_EQ(std::memcmp(&before, &Settings, sizeof Settings), 0) << size;
  }
  EXPECT_FALSE(Presets.Load("missing", Settings));

  Presets.Remove("GLOSSY");
  // Removing an unknown name changes nothing. The entry "odd" stays listed although Load refuses
  // it, as Names does not judge the contents.
  Presets.Remove("never stored");
  EXPECT_THAT(Presets.Names(), ElementsAre("odd"));
}

TEST_F(SettingsLogic, TheProfileCheckNamesTheLastFaultFound) {
  Settings.ResolutionX = Settings.ResolutionY = 720;
  Settings.InkSet = 2;
  // Against 720 dpi, 712 and 730 pass, being 8 and 10 away, while 709 is 11 away and is reported.
  // The last case has a wrong resolution, another ink set and a lower-case category at once; only
  // the category's text comes out, since a later fault replaces an earlier one.
  const std::tuple<const char*, const char*, bool, const char*> cases[] = {
      {"Profile_Catagory=CLR\nGeneric_Profile=0", "XResolution=712\nInkset=2", false,
       "Custom Profile"},
      {"Profile_Catagory=CLR", "XResolution=730\nInkset=2", false, "Generic Profile"},
      {"Profile_Catagory=CLR", "XResolution=709\nInkset=2", true,
       "Profile Resolution (709x709) does not match current: 720x720."},
      {"Profile_Catagory=CLR\nINK_Set=CMYK_OrGr", "XResolution=720\nInkset=1", true,
       "Profile is designed for a different Ink Set (CMYK_OrGr), not CMYK_LCLM"},
      {"Profile_Catagory=clr", "XResolution=360\nInkset=1", true, "Incorrect/Missing Profile"}};
  for (const auto& [search, printed, error, text] : cases) {
    // The cases share one file name, so the check has to read the file again on each call.
    Assign(Settings.ProfilePath, Profile("p.icc", search, printed));
    const TProfileCheck check = CheckProfile(Driver);
    EXPECT_EQ(check.Error, error) << text;
    EXPECT_EQ(check.Text, text);
  }
  Assign(Settings.ProfilePath, "missing.icc");
  const TProfileCheck missing = CheckProfile(Driver);
  EXPECT_EQ(missing.Text, "Incorrect/Missing Profile");
  // With no file to read, the profile's side falls back to 1 x 1 dpi and ink set 0, beside the
  // current 720 and 2.
  EXPECT_EQ(missing.ProfileLine + "|" + missing.CurrentLine + "|" + missing.InkSetLine,
            "Profile CUSTOM (1 x 1 dpi.)|Current 720 x 720 dpi.|Inkset P: 0  C: 2");
}

TEST_F(SettingsLogic, APrintModeFindsAProfileOfThatMode) {
  for (const char* mode : {"NORMAL", "HIRES"}) {
    Profile(std::string(mode) + ".icc",
            "Profile_Catagory=CLR\nINK_Set=CMYK\nOutput_Catagory=" + std::string(mode),
            "XResolution=720\nInkset=0");
  }
  Assign(Settings.ProfilePath, Sandbox.Path("host/Profiles/NORMAL.icc"));
  Settings.InkSet = 0;
  SelectPrintMode(Settings, "HIRES");
  SelectClosestProfile(Driver, "HIRES");
  EXPECT_EQ(TextOf(Settings.ProfilePath), Sandbox.Path("host/Profiles/HIRES.icc"));
  EXPECT_EQ(Settings.Passes, 8);
  // Without a mode the search keeps the current profile's.
  SelectClosestProfile(Driver);
  EXPECT_EQ(TextOf(Settings.ProfilePath), Sandbox.Path("host/Profiles/HIRES.icc"));
}

TEST_F(SettingsLogic, PaperSizesAreInMillimetresAndTurnWithTheOrientation) {
  // Items are positions in StandardPaperSizes, so a row inserted there shifts the expectations
  // below. A size without sides becomes -1 by -1.
  const auto size = [](int item, bool portrait) {
    const std::optional<QSizeF> sides = PaperSizeOf(StandardPaperSizes[item], portrait);
    return sides ? std::pair(sides->width(), sides->height()) : std::pair(-1.0, -1.0);
  };
  EXPECT_EQ(size(0, true), std::pair(8.5 * 25.4, 11 * 25.4));  // ANSI A: 215.9 by 279.4
  EXPECT_DOUBLE_EQ(size(0, false).first, 279.4);
  EXPECT_EQ(size(8, true), std::pair(594.0, 841.0));    // ISO A1
  EXPECT_EQ(size(15, true), std::pair(881.0, 1229.0));  // DIN A0, larger than ISO A0
  EXPECT_EQ(size(41, true), std::pair(-1.0, -1.0));     // Custom
  EXPECT_EQ(PaperSizeName(StandardPaperSizes[36]), "GA 10");
}

TEST_F(SettingsLogic, HelpTopicsAreReadLineByLine) {
  // The wanted section comes second and in capitals, so the search must pass over another body and
  // ignore case. Inside the braces a Key= line is plain text, and only a bare } ends the body: the
  // one followed by a space is kept as a line.
  const std::string file = Sandbox.Write(
      "help.ini",
      "[Other]\nTitle=Other\n{\nnot this\n}\n[DITHER]\nTitle=Screening\nKey=Alt + D\n{\n"
      "Key=shown as text\n} \nlast line\n}\nafter\n[Empty]\nTitle=Nothing to read\n");
  const std::optional<THelpTopic> dither = ReadHelpTopic(file, "Dither");
  ASSERT_TRUE(dither);
  EXPECT_EQ(dither->Title, "Screening");
  EXPECT_EQ(dither->Key, "Alt + D");
  EXPECT_EQ(dither->Pdf, "");
  EXPECT_THAT(dither->Body, ElementsAre("Key=shown as text", "} ", "last line"));
  // A topic without braces is found with an empty body; an unknown topic or a missing file gives
  // no topic.
  EXPECT_TRUE(ReadHelpTopic(file, "Empty")->Body.empty());
  EXPECT_FALSE(ReadHelpTopic(file, "Profiles"));
  EXPECT_FALSE(ReadHelpTopic(Sandbox.Path("missing.ini"), "Dither"));
}

TEST_F(SettingsLogic, TheShippedHelpFileHasEveryTopicTheDialogAsksFor) {
  const std::string file = SOURCE_DIR "/data/Pomvex_CJ.ini";
  for (const char* topic : {"Printer Info", "Printer mode", "Printer Que", "RIP to File",
                            "Profiles", "Dither", "UCR Settings"}) {
    const std::optional<THelpTopic> help = ReadHelpTopic(file, topic);
    ASSERT_TRUE(help) << topic;
    EXPECT_GE(help->Body.size(), 3u) << topic;
  }
}

TEST_F(SettingsLogic, TheHelpFileOfTheDataFolderComesFirst) {
  const std::string host = Driver.System.HostDir;
  // The host folder's path is the answer while the data folder has no such file. Even an empty
  // file there takes precedence.
  EXPECT_EQ(HelpFilePathOf(Driver.Folders, host), host + "Pomvex_CJ.ini");
  const std::string inData = Sandbox.Write("host/Data/Pomvex_CJ.ini", "");
  EXPECT_EQ(HelpFilePathOf(Driver.Folders, host), inData);
}

TEST_F(SettingsLogic, ProperCaseStartsAWordAfterTheSeparatorsOnly) {
  // A space, hyphen, apostrophe, opening bracket or full stop starts a new word; an underscore
  // does not. Letters inside a word are lowered.
  const std::pair<const char*, const char*> cases[] = {{"POMVEX_INK", "Pomvex_ink"},
                                                       {"glossy PHOTO-paper", "Glossy Photo-Paper"},
                                                       {"o'neil (x.y)", "O'Neil (X.Y)"},
                                                       {"", ""}};
  for (const auto& [text, proper] : cases) EXPECT_EQ(ProperCase(text), proper);
}

TEST_F(SettingsLogic, TheCatalogHoldsColourProfilesWithAllFiveCategories) {
  const std::string all =
      "MEDIA_Catagory=GLOSSY\nINK_Catagory=dye\nINK_Set=cmyk\nOutput_Catagory=NORMAL";
  Profile("a.icc", "Profile_Catagory=CLR\n" + all);
  Profile("b.icc", "Profile_Catagory=clr\n" + all);
  Profile("c.icc", "Profile_Catagory=CLR\nMEDIA_Catagory=GLOSSY\nINK_Catagory=dye\nINK_Set=cmyk");
  Sandbox.Write("host/Profiles/d.icc", "[Search Info]\nProfile_Catagory=CLR\nPRN_Catagory=x\n" +
                                           all + "\n[Profile Info]\nProfile_Desc=Described\n");
  const std::vector<TCatalogEntry> catalog = ReadCatalog(Driver.Folders.GetProfileDir());
  // Only a.icc and d.icc remain: b.icc has its category in small letters and c.icc lacks
  // Output_Catagory. The ink set comes out in capitals, the other categories in proper case, and
  // without Profile_Desc the file name less its extension is the description.
  ASSERT_EQ(catalog.size(), 2u);
  const TCatalogEntry& a = catalog[0];
  EXPECT_EQ(std::tuple(a.Printer, a.Media, a.Ink, a.InkSet, a.Output, a.Description),
            std::tuple("Pomvex_ink", "Glossy", "Dye", "CMYK", "Normal", "a"));
  EXPECT_EQ(catalog[1].Description, "Described");
}

TEST_F(SettingsLogic, IntroducingAProfileLosesNoFile) {
  const std::string source = Sandbox.Write("download/p.icc", "new");
  Sandbox.Write("host/Profiles/p.icc", "old");
  Sandbox.Write("host/Profiles/p.bak", "older");
  const std::string folder = Driver.Folders.GetProfileDir();

  // The file already there moves to p.bak, in place of "older", and the new content takes its
  // name.
  TIntroduction introduced = IntroduceProfile(source, folder);
  EXPECT_EQ(introduced.Failure, "");
  EXPECT_EQ(introduced.Target, folder + "p.icc");
  EXPECT_EQ(Sandbox.Read("host/Profiles/p.icc"), "new");
  EXPECT_EQ(Sandbox.Read("host/Profiles/p.bak"), "old");

  // The profile folder's own file is already where it belongs.
  introduced = IntroduceProfile(folder + "p.icc", folder);
  EXPECT_EQ(introduced.Failure, "");
  EXPECT_EQ(Sandbox.Read("host/Profiles/p.icc"), "new");

  // A source that cannot be read leaves the target as it was, and says why.
  introduced = IntroduceProfile(Sandbox.Folder("download/q.icc"), folder);
  EXPECT_NE(introduced.Failure, "");
  Sandbox.Write("host/Profiles/q.icc", "kept");
  introduced = IntroduceProfile(Sandbox.Folder("download/q.icc"), folder);
  EXPECT_NE(introduced.Failure, "");
  EXPECT_EQ(Sandbox.Read("host/Profiles/q.icc"), "kept");
}

TEST_F(SettingsLogic, TheCompilerIsLookedForInTheProfileFolderFirst) {
  const std::string host = Driver.System.HostDir;
  // The host folder's file is added first, so the last lookup proves that the profile folder wins,
  // not just that it is searched.
  EXPECT_FALSE(FindCompiler(Driver.Folders.GetProfileDir(), host));
  const std::string beside = Sandbox.Write("host/Tessovar.exe", "");
  EXPECT_EQ(FindCompiler(Driver.Folders.GetProfileDir(), host), beside);
  const std::string inProfiles = Sandbox.Write("host/Profiles/Tessovar.exe", "");
  EXPECT_EQ(FindCompiler(Driver.Folders.GetProfileDir(), host), inProfiles);
}

TEST_F(SettingsLogic, ACompiledProfileHasItsTable) {
  const std::string named =
      Sandbox.Write("host/Profiles/named.icc", "[Lookup Tables]\nCIECAM97LUT=shared.lut\n");
  // This profile names no table, so the file with its own base name, own.LUT, counts. The other
  // one names shared.lut, found beside the profile. Even empty files will do.
  const std::string own = Sandbox.Write("host/Profiles/own.icc", "[Search Info]\n");
  EXPECT_FALSE(IsCompiled(named));
  EXPECT_FALSE(IsCompiled(own));
  Sandbox.Write("host/Profiles/shared.lut", "");
  Sandbox.Write("host/Profiles/own.LUT", "");
  EXPECT_TRUE(IsCompiled(named));
  EXPECT_TRUE(IsCompiled(own));
}

class DitherPreview : public SettingsLogic {
 protected:
  // QImage leaves new pixels unset, so the fill must come before the sample is screened.
  QImage Preview(QColor color, bool singleChannel) {
    QImage sample(kDitherSampleSize, QImage::Format_RGB32);
    sample.fill(color);
    return ScreenDitherPreview(Settings, Driver.Screens, Driver.Folders, sample, singleChannel);
  }

  // A red of 0 marks a black dot as well as a cyan one. With 25 such pixels in a 10 x 10 picture
  // the share is 0.25; the picture must not be empty.
  static double DotShare(const QImage& picture) {
    int64_t dots = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) dots += qRed(picture.pixel(x, y)) == 0;
    }
    return static_cast<double>(dots) / (picture.width() * picture.height());
  }
};

// Noise may take a dot from full ink, as it does in a job.
TEST_F(DitherPreview, WhiteIsBlankAndBlackIsSolidInEveryMethod) {
  Settings.Noise = 0;
  QImage white(kDitherSampleSize, QImage::Format_RGB32);
  white.fill(Qt::white);
  for (int method = 0; method <= 5; ++method) {
    Settings.DitherMethod = method;
    EXPECT_EQ(Preview(Qt::white, false), white) << method;
    EXPECT_EQ(DotShare(Preview(Qt::black, true)), 1.0) << method;
  }
}

// Red carries the cyan channel: a value of 128 asks for about half the dots.
TEST_F(DitherPreview, AMiddleValueSetsAboutHalfTheDots) {
  for (int method = 0; method <= 3; ++method) {
    Settings.DitherMethod = method;
    // Cyan is asked for at (255 - 128) / 255, about 0.498, and a share from 0.47 to 0.53 passes.
    // Green and blue at 255 ask for no other ink.
    EXPECT_NEAR(DotShare(Preview(QColor(128, 255, 255), false)), 0.5, 0.03) << method;
  }
}

}  // namespace
}  // namespace pomvex
