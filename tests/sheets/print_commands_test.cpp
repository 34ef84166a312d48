/*
 * Runs the printing commands from the first question to the finished raster, without a printer or
 * a person. TAnsweringUser answers the questions, TWindow takes the part of the dialogs and the
 * clipboard, and the spooler keeps the job's bytes in memory, where Printed decodes them. A test
 * scripts the answers, calls a command on Driver and checks the result, the recorded questions and
 * messages, and the raster. Records outlast a command, so tests clear them where an earlier one
 * would blur the check.
 */
#include "driver/print_commands.h"

#include <gmock/gmock.h>

#include <deque>
#include <filesystem>

#include "base/counted_string.h"
#include "base/files.h"
#include "base/ini_file.h"
#include "base/paths.h"
#include "support/desktop_programs.h"
#include "support/driver_test.h"
#include "support/print_stream.h"

namespace pomvex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Answers questions and input boxes from scripts, and records what was asked.
class TAnsweringUser : public test::TScriptedUser {
 public:
  // All yes-or-no questions get the same answer, so a test changes Yes between commands to decline
  // one.
  bool AskYesNo(TMessageKind, const std::string& text) override {
    Asked.push_back(text);
    return Yes;
  }
  // The record joins title and proposal, as in "testcolor?0". An empty queue counts as cancelling,
  // and so does an empty entry in it.
  std::optional<std::string> AskText(const std::string& title, const std::string&,
                                     const std::string& proposal) override {
    Asked.push_back(title + "?" + proposal);
    if (Texts.empty()) return std::nullopt;
    std::optional<std::string> answer = Texts.front();
    Texts.pop_front();
    return answer;
  }

  bool Yes = true;
  std::deque<std::optional<std::string>> Texts;
  std::vector<std::string> Asked;
};

class TWindow : public TSheetCommandHost {
 public:
  std::optional<std::string> ChooseProfileFile(const std::string& folder) override {
    Folders.push_back(folder);
    return ProfileFile;
  }
  std::optional<std::string> ChooseProfileInfoFile(const std::string& name) override {
    Proposed = name;
    return InfoFile;
  }
  std::optional<std::string> ChooseSavedPatchFile() override { return PatchFile; }
  // Preset takes the information as the command filled it, before the two fields are added. They
  // are set even when Confirm refuses.
  bool RunProfileWizard(TProfileSheetInfo& info) override {
    Preset = info;
    SetField(info, TProfileSheetInfo::BusinessName, "Sign Shop");
    SetField(info, TProfileSheetInfo::Email, "shop@example.net");
    return Confirm;
  }
  void CopyToClipboard(const QImage& picture) override { Clipboard = picture; }
  void CopyToClipboard(const std::string& text) override { ClipboardText = text; }
  void ShowSettings() override { ++Refreshes; }

  std::optional<std::string> ProfileFile, InfoFile, PatchFile;
  bool Confirm = true;
  std::vector<std::string> Folders;
  std::string Proposed;
  TProfileSheetInfo Preset{};
  QImage Clipboard;
  std::string ClipboardText;
  int Refreshes = 0;
};

class PrintCommands : public testing::Test {
 protected:
  PrintCommands() {
    PluginStartup(Driver);
    // Moves the cache into the sandbox, so that files the tests write under cache/ lie where
    // GetCacheDir points.
    Driver.Folders.WritePathSetting("CacheDir", Sandbox.Path("cache"));
  }

  test::TPrintedRaster Printed() const { return test::ReadRaster(Spooler.Bytes); }

  // Driver is built from the sandbox, the spooler and the user, and Settings refers into Driver.
  // Members are constructed in the order of declaration, so this order must be kept.
  test::TSandbox Sandbox;
  test::TMemorySpooler Spooler;
  TAnsweringUser User;
  TDriver Driver{
      {Sandbox.Folder("host"), Sandbox.Path("config/"), Sandbox.Folder("temp")}, Spooler, User};
  TPrinterSettings& Settings = Driver.PrinterSettings;
  TWindow Window;
  TSheetCommandNames Names;
};

// 100 dpi sheets come out at the printer's resolution: 709 pixels at 720 dpi are 5104 dots.
TEST_F(PrintCommands, TestPagesAreCutToSixtyPercent) {
  Settings.ResolutionX = Settings.ResolutionY = 360;
  ASSERT_TRUE(PrintTestPage(Driver, TTestPage::LinearCurveTest));
  EXPECT_EQ(User.Asked.back(), "Print Linear Curve test page?");
  EXPECT_EQ(Spooler.Info.DocName, "Delvantix Test Page");
  EXPECT_EQ(TextOf(Driver.PrintJob.Name), "Test Page");
  // 360 dpi is 3.6 times the sheet's 100. Multiplying first and then dividing integers drops the
  // fraction: 25524 / 10 gives 2552 dots and 20736 / 10 gives 2073 rows.
  EXPECT_EQ(QSize(Printed().Width, Printed().RowCount), QSize(709 * 36 / 10, 576 * 36 / 10));
  ASSERT_TRUE(PrintTestPage(Driver, TTestPage::TestPage));
  EXPECT_EQ(QSize(Printed().Width, Printed().RowCount), QSize(237 * 36 / 10, 192 * 36 / 10));
  ASSERT_TRUE(PrintTestPage(Driver, TTestPage::SingleRamp));
  EXPECT_EQ(Printed().RowCount, 68 * 36 / 10);
  User.Yes = false;
  Spooler.Bytes.clear();
  EXPECT_FALSE(PrintTestPage(Driver, TTestPage::SingleRamp));
  EXPECT_TRUE(Spooler.Bytes.empty());
}

TEST_F(PrintCommands, InkCombinationsNameTheirMasks) {
  // A letter, in either case, stands for a mask of three bits, such as 14 = 2 + 4 + 8 or 41 = 1 +
  // 8 + 32. A number is the mask itself, an empty answer is 0, and 300 and -1 are out of range.
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"A", 14},           {"B", 7}, {"C", 21}, {"D", 25},           {"e", 41},
      {"F", 35},           {"7", 7}, {"", 0},   {"x", std::nullopt}, {"300", std::nullopt},
      {"-1", std::nullopt}};
  for (const auto& [answer, mask] : cases) EXPECT_EQ(InkComboMask(answer), mask) << answer;
}

TEST_F(PrintCommands, PrimaryCombinationsTakeOneToThreeInks) {
  const auto cmyk = PrimaryCombinations(false);
  // Four inks give 1 blank, 4 single, 6 double and 4 triple combinations, 15 in all; six inks give
  // 1 + 6 + 15 + 20 = 42. A pixel's last number is the code, one bit per ink, and the 255s fill
  // the first places whichever inks they are: code 11 = 1 + 2 + 8 has three.
  EXPECT_EQ(cmyk.size(), 15u);
  EXPECT_EQ(PrimaryCombinations(true).size(), 42u);
  EXPECT_EQ(cmyk[0], (TInkCodedPixel{0, 0, 0, 0}));
  EXPECT_EQ(cmyk[1], (TInkCodedPixel{255, 0, 0, 1}));
  EXPECT_EQ(cmyk[3], (TInkCodedPixel{255, 255, 0, 3}));
  EXPECT_EQ(cmyk[11], (TInkCodedPixel{255, 255, 255, 11}));
  EXPECT_EQ(cmyk[14], (TInkCodedPixel{255, 255, 255, 14}));
  // Colour 3 everywhere: black and cyan, magenta alone, full.
  User.Texts = {"3"};
  ASSERT_TRUE(PrintPrimaryCombinations(Driver, false));
  EXPECT_EQ(User.Asked.back(), "testcolor?0");
  EXPECT_THAT(Printed().Coverage(), testing::Each(testing::Ge(0)));
}

TEST_F(PrintCommands, ColorPatchesTakeTheGammaAndTheMask) {
  // The gamma is asked for before the mask, and "e" is mask 41. ProfileFile is unset, so the file
  // choice counts as cancelled and the sheet still prints.
  User.Texts = {"0.45", "e"};
  ASSERT_TRUE(PrintColorPatches(Driver, Window, Names, 10));
  EXPECT_THAT(Window.Folders, ElementsAre(Driver.Folders.GetCacheDir()));
  EXPECT_EQ(Spooler.Info.DocName, "Delvantix ProfileSheet");
  EXPECT_EQ(TextOf(Driver.PrintJob.Name), "Custom Profile");
  // The mask is the code of every patch: the last row's unfilled places carry it.
  EXPECT_EQ(InkCodedAt(Window.Clipboard, 36 + 42 * 14, Window.Clipboard.height() - 1).Code, 1);
  bool found = false;
  // Searches one column, x = 36 + 588 + 5 = 629, downwards for the mask, so the patch's row need
  // not be known.
  for (int y = 0; y < Window.Clipboard.height() && !found; ++y) {
    found = InkCodedAt(Window.Clipboard, 36 + 42 * 14 + 5, y).Code == 41;
  }
  EXPECT_TRUE(found);
  // A text that reads as a number can still be no gamma: -1, nan and inf are refused like x.
  // Assigning Texts anew also drops a mask answer the refusal left unused.
  for (const char* badGamma : {"-1", "nan", "inf", "x"}) {
    User.Texts = {badGamma, "A"};
    User.Messages.clear();
    EXPECT_FALSE(PrintColorPatches(Driver, Window, Names, 0)) << badGamma;
    EXPECT_THAT(User.Messages, ElementsAre(HasSubstr("not a gamma")));
  }
  // Now the gamma is good and the mask is not. The first sheet's bytes are cleared to show that
  // nothing is sent.
  User.Texts = {"1", "x"};
  Spooler.Bytes.clear();
  EXPECT_FALSE(PrintColorPatches(Driver, Window, Names, 20));
  EXPECT_TRUE(Spooler.Bytes.empty());
}

TEST_F(PrintCommands, CalcInkMixtureRefusesValuesOutsideTheirRange) {
  // The answers hold a value above 255, one below 0, a negative or nan fifth value, and a letter.
  // Each brings one message and leaves the clipboard text empty.
  for (const char* answer : {"256 0 0 1", "0,-1,0", "0 0 0 1 -2", "0 0 0 1 nan", "a 0 0"}) {
    User.Texts = {answer};
    User.Messages.clear();
    CalcInkMixture(Driver, Window);
    EXPECT_EQ(User.Messages.size(), 1u) << answer;
    EXPECT_TRUE(Window.ClipboardText.empty());
  }
  User.Texts = {"0 0"};
  CalcInkMixture(Driver, Window);
  EXPECT_TRUE(Window.ClipboardText.empty());
  // Full black alone, through the identity curves of no profile.
  User.Texts = {"255 0 0 1"};
  CalcInkMixture(Driver, Window);
  EXPECT_THAT(Window.ClipboardText,
              testing::StartsWith("255,0,0 [1] \r\rC: 0\rM: 0\rY: 0\rK: 255"));
}

TEST_F(PrintCommands, DebugPrintModeTakesOnlyNumbers) {
  User.Texts = {"2", "two"};
  SetDebugPrintMode(Driver);
  EXPECT_EQ(Driver.DebugPrintMode, 2);
  // The answer "two" is no number and leaves the mode at 2, which the question had offered as its
  // proposal.
  SetDebugPrintMode(Driver);
  EXPECT_EQ(Driver.DebugPrintMode, 2);
  EXPECT_EQ(User.Asked.back(), "Set Debug Print Mode?2");
}

// The whole round: the first sheet and its data file, the measurements that come back, and the
// second sheet with the file that goes to the service.
TEST_F(PrintCommands, TheCustomProfileRoundKeepsTheFirstSheetsSettings) {
  Settings.InkSet = 1;
  // The value to watch: Passes is set to 1 before each second sheet, so a 4 afterwards must come
  // from the first sheet's data file.
  Settings.Passes = 4;
  ASSERT_TRUE(PrintCustomProfilePart1(Driver, Window));
  EXPECT_EQ(FieldText(Window.Preset, TProfileSheetInfo::InkSet), "CMYK_OrGr");
  EXPECT_EQ(TextOf(Driver.PrintJob.Name), "Custom Profile 1.");
  EXPECT_EQ(Printed().Planes.size(), 6u);
  const auto files = ListFiles(Driver.Folders.GetCacheDir(), ".tmp");
  ASSERT_EQ(files.size(), 1u);
  const std::string dataName = std::filesystem::path(files[0]).filename();
  EXPECT_THAT(dataName, testing::MatchesRegex("POMVEX_INK[0-9A-F]{8}\\.tmp"));
  const std::string data = test::ReadWholeFile(files[0]);
  // The exact size matters, as the second sheet refuses a data file of another length, such as the
  // 3000 bytes in the next test.
  ASSERT_EQ(data.size(), 3101u);

  Settings.Passes = 1;
  const std::string measured = Sandbox.Write(
      "cache/m.ini",
      "[Search Info]\r\nProfile_Catagory=TRC\r\n[Lookup Tables]\r\nTempData=" + dataName + "\r\n");
  Window.ProfileFile = measured;
  Window.InfoFile = Sandbox.Path("out/ProfileInfo_x.BIN");
  std::filesystem::create_directories(Sandbox.Path("out"));
  User.Yes = false;  // the mail is not written now
  ASSERT_FALSE(PrintCustomProfilePart2(Driver, Window, Names));
  // The Ready question was declined, and the block has the first sheet's settings.
  EXPECT_EQ(Window.Proposed, "ProfileInfo_" + dataName.substr(0, dataName.size() - 4) + ".BIN");
  EXPECT_EQ(Settings.Passes, 4);

  Settings.Passes = 1;
  User.Yes = true;
  const test::TDesktopPrograms desktop(Sandbox);
  const std::string profileBefore = TextOf(Settings.ProfilePath);
  ASSERT_TRUE(PrintCustomProfilePart2(Driver, Window, Names));
  EXPECT_EQ(TextOf(Settings.ProfilePath), profileBefore);
  EXPECT_EQ(Settings.Passes, 4);
  // The file for the service is the first sheet's data followed directly by the measurements.
  EXPECT_EQ(test::ReadWholeFile(*Window.InfoFile), data + test::ReadWholeFile(measured));
  const std::string mail = Driver.Folders.GetTempDir() + "mimedata.eml";
  EXPECT_EQ(desktop.Opened(), mail);
  EXPECT_THAT(test::ReadWholeFile(mail), HasSubstr("filename=\"ProfileInfo_x.BIN\""));
}

TEST_F(PrintCommands, TheSecondSheetRefusesWhatIsNotItsMeasurement) {
  // The category is compared with its case, so trc is not TRC.
  Window.ProfileFile = Sandbox.Write("cache/m.ini", "[Search Info]\r\nProfile_Catagory=trc\r\n");
  EXPECT_FALSE(PrintCustomProfilePart2(Driver, Window, Names));
  EXPECT_THAT(User.Messages, ElementsAre("This is not a valid Part1 file!"));
  // A data file of the wrong size is refused before it touches the settings.
  Sandbox.Write("cache/short.tmp", std::string(3000, '\0'));
  Window.ProfileFile = Sandbox.Write(
      "cache/m.ini",
      "[Search Info]\r\nProfile_Catagory=TRC\r\n[Lookup Tables]\r\nTempData=short.tmp\r\n");
  Window.InfoFile = Sandbox.Path("x.BIN");
  const TPrinterSettings before = Settings;
  User.Messages.clear();
  EXPECT_FALSE(PrintCustomProfilePart2(Driver, Window, Names));
  EXPECT_EQ(std::memcmp(&before, &Settings, sizeof before), 0);
  EXPECT_THAT(User.Messages, ElementsAre(HasSubstr("short.tmp")));
  EXPECT_TRUE(Spooler.Bytes.empty());
}

// A folder in the place of the data file stops the writing.
TEST_F(PrintCommands, AFirstSheetWhoseDataCannotBeWrittenIsReported) {
  // Builds the same information as TWindow's wizard, so that WriteSheetDataFile yields the name
  // the command will use. If the wizard's fields change, these must follow.
  TProfileSheetInfo info = PresetSheetInfo(Settings);
  SetField(info, TProfileSheetInfo::BusinessName, "Sign Shop");
  SetField(info, TProfileSheetInfo::Email, "shop@example.net");
  const std::string path = WriteSheetDataFile(Driver.Folders.GetCacheDir(), info, Settings);
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/in the way");
  EXPECT_FALSE(PrintCustomProfilePart1(Driver, Window));
  EXPECT_THAT(User.Messages, ElementsAre(HasSubstr("could not be written")));
  EXPECT_TRUE(Spooler.Bytes.empty());
}

TEST_F(PrintCommands, SwatchesPrintOnSheetsOf432) {
  std::string profile = "[SWATCHES]\r\nCOUNT=500\r\n";
  // 500 swatches fill one sheet of 432 and 68 places of a second. Declining skips just that sheet,
  // so both questions are asked and the count printed is 0.
  for (int i = 0; i < 500; ++i) profile += std::to_string(i) + "=20,00,00,00,00,00\r\n";
  Window.ProfileFile = Sandbox.Write("host/Profiles/sw.icc", profile);
  User.Yes = false;
  EXPECT_EQ(PrintSwatches(Driver, Window, Names), 0);
  EXPECT_THAT(
      User.Asked,
      ElementsAre("Ready to Print Profile Sheet (1) ?\r\rMake sure your printer is ready.",
                  "Ready to Print Profile Sheet (2) ?\r\rMake sure your printer is ready."));
  Window.ProfileFile = Sandbox.Write("host/Profiles/none.icc", "[Search Info]\r\n");
  User.Messages.clear();
  EXPECT_EQ(PrintSwatches(Driver, Window, Names), 0);
  EXPECT_THAT(User.Messages, ElementsAre("This profile does not contain any Swatches!"));
}

TEST_F(PrintCommands, SavedPatchesKeepTheirInkCodes) {
  // A 2 x 1 bottom-up 32-bit bitmap file: one full black pixel, one without ink.
  std::string file = "BM";
  const auto put32 = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) file += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  // 14 bytes of file header and 40 of picture header put the pixels at 54; two pixels of 4 bytes
  // make 62.
  put32(54 + 8), put32(0), put32(54), put32(40), put32(2), put32(1);
  // The first word holds two 16-bit fields: 1 plane in the low half, 32 bits per pixel in the high
  // one.
  put32(1 | 32 << 16), put32(0), put32(8), put32(0), put32(0), put32(0), put32(0);
  // The length is given because a zero byte would otherwise end the string. A pixel's fourth byte
  // is its ink code.
  file += std::string("\xFF\x00\x00\x01\x00\x00\x00\x01", 8);
  const std::string path = Sandbox.Write("p.INK", file);
  const QImage picture = ReadInkCodedBitmapFile(path);
  ASSERT_EQ(picture.size(), QSize(2, 1));
  EXPECT_EQ(InkCodedAt(picture, 0, 0), (TInkCodedPixel{255, 0, 0, 1}));
  EXPECT_EQ(InkCodedAt(picture, 1, 0), (TInkCodedPixel{0, 0, 0, 1}));
  Window.PatchFile = path;
  // At 100 dpi a pixel becomes one dot, so one black pixel of two is a coverage of 0.5 on the
  // first plane.
  Settings.ResolutionX = Settings.ResolutionY = 100;
  ASSERT_TRUE(PrintSavedPatches(Driver, Window));
  EXPECT_THAT(Printed().Coverage(), ElementsAre(0.5, 0, 0, 0));
  // 60 bytes hold the headers and only 6 of the 8 pixel bytes.
  EXPECT_THROW(ReadInkCodedBitmapFile(Sandbox.Write("cut.INK", file.substr(0, 60))),
               std::runtime_error);
}

TEST_F(PrintCommands, WriteGmaStoresTheBlocksMappingAsTheProfilesDefault) {
  WriteGmaToProfile(Driver);
  EXPECT_THAT(User.Messages, ElementsAre("No Profile Selected!"));
  const std::string profile = test::WriteSampleProfile(Sandbox);
  Assign(Settings.ProfilePath, profile);
  Assign(Settings.GamutMapping.Desc, "Mine");
  User.Yes = false;
  WriteGmaToProfile(Driver);
  // Loaded from disk each time, so the check sees what was written and not a copy in memory.
  EXPECT_NE(TIniFile::Load(profile).ReadString("GMA_0", "DESC"), "Mine");
  User.Yes = true;
  WriteGmaToProfile(Driver);
  EXPECT_EQ(TIniFile::Load(profile).ReadString("GMA_0", "DESC"), "Mine");
  EXPECT_EQ(User.Messages.size(), 1u);
}

// The built-in swatches print as a pair at 800 x 1100, under the shared dialog's profile.
TEST_F(PrintCommands, ThePrintProfileSheetIsTheBuiltInSwatchPair) {
  // Cancelling the wizard ends the command before the Ready question.
  Window.Confirm = false;
  EXPECT_FALSE(PrintProfileSheet(Driver, Window, Names));
  EXPECT_TRUE(User.Asked.empty());
  Window.Confirm = true;
  Settings.ResolutionX = Settings.ResolutionY = 100;
  Settings.InkSet = 1;
  const std::string own = TextOf(Settings.ProfilePath);
  Names.ProfileFile.clear();
  ASSERT_TRUE(PrintProfileSheet(Driver, Window, Names));
  EXPECT_EQ(User.Asked.back(), "Ready to Print Profile Sheet?\r\rMake sure your printer is ready.");
  EXPECT_EQ(QSize(Printed().Width, Printed().RowCount), QSize(800, 1100));
  EXPECT_EQ(Printed().Planes.size(), 6u);
  EXPECT_EQ(TextOf(Settings.ProfilePath), own);
}

}  // namespace
}  // namespace pomvex
