/*
 * Pins the exact bytes and texts made from a sheet record and a settings block, so that a changed
 * layout, cut or file name fails here. SomeSettings and SomeInfo build the shared input, the
 * record being preset from the settings. The SheetInfo tests view it as raw bytes and as printed
 * lines. The SheetData tests write both blocks to a sandbox, read them back, find them through a
 * measurement file and append measurement lines to them.
 */
#include "driver/profile_sheets.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>

#include "base/counted_string.h"
#include "driver/settings.h"
#include "support/sandbox.h"

namespace pomvex {
namespace {

using enum TProfileSheetInfo::TField;

// Written out afresh here, so that a change to the driver's hash shows.
uint32_t Hash131(std::string_view bytes) {
  uint32_t hash = 0;
  // Unsigned arithmetic wraps modulo 2^32, and unsigned char keeps bytes above 127 from being
  // added as negative numbers. "AB" gives 65 * 131 + 66 = 8581.
  for (unsigned char byte : bytes) hash = hash * 131u + byte;
  return hash;
}

TPrinterSettings SomeSettings() {
  TPrinterSettings settings{};
  settings.Size = sizeof settings;
  Assign(settings.DriverId, "Pomvex_CJ");
  Assign(settings.ProfilePath, "gloss.icc");
  settings.InkSet = 1;
  settings.ResolutionX = settings.ResolutionY = 720;
  return settings;
}

TProfileSheetInfo SomeInfo() {
  TProfileSheetInfo info = PresetSheetInfo(SomeSettings());
  SetField(info, BusinessName, "Sign Shop");
  SetField(info, Email, "shop@example.net");
  SetField(info, InkBrand, std::string(45, 'b'));
  return info;
}

TEST(SheetInfo, IsTwentyOneCountedStringsOfFortyCharacters) {
  const TProfileSheetInfo info = SomeInfo();
  // Field n starts at byte 41 * n with its length, and its text follows: field 8 has the length 28
  // at byte 328 and its text from 329.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 1), 9), "Sign Shop");
  EXPECT_EQ(bytes[41 * 8], 28);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 41 * 8 + 1), 28),
            "Pomvex CJ Series Driver V2.0");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 41 * 9 + 1), 10), "POMVEX_INK");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 41 * 10 + 1), 6), "CUSTOM");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 41 * 12 + 1), 9), "CMYK_OrGr");
  // InkBrand was given 45 characters and keeps 40. An empty field, such as the last, still takes
  // its 41 bytes.
  EXPECT_EQ(bytes[41 * 15], 40);
  EXPECT_EQ(bytes[41 * 20], 0);
}

TEST(SheetInfo, FieldRowsAreHalvesOf43Characters) {
  const auto rows = SheetFieldRows(SomeInfo());
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].first, "PM:Pomvex CJ Series Driver V2.0");
  EXPECT_EQ(rows[0].second, "IT:");
  EXPECT_EQ(rows[3].second, "IB:" + std::string(40, 'b'));
  // This half has no label either, unlike an empty field, which still shows one, as "IT:" does.
  EXPECT_EQ(rows[5].second, "");
  EXPECT_EQ(rows[9].first, "EM:shop@example.net");
  for (const auto& row : rows) EXPECT_EQ(SheetFieldLine(row).size(), 86u);
  EXPECT_EQ(SheetFieldLine(rows[3]), "CN:" + std::string(40, ' ') + "IB:" + std::string(40, 'b'));
  EXPECT_EQ(SheetFieldLine({std::string(50, 'x'), "y"}),
            std::string(43, 'x') + "y" + std::string(42, ' '));
}

// Text is kept as UTF-8 where it is valid: a cut never splits a character and a half counts
// characters as shown. Other text is Windows-1252, a character a byte.
TEST(SheetInfo, CutsAndPadsWholeCharacters) {
  TProfileSheetInfo info{};
  const std::string e = "\xC3\x89";  // "É" in UTF-8
  // 39 + 2 bytes are one too many, and cutting one byte would leave half a character, so both go.
  // Below, 38 + 2 fill the 40 exactly and only "b" is lost.
  SetField(info, BusinessName, std::string(39, 'a') + e);
  EXPECT_EQ(FieldText(info, BusinessName), std::string(39, 'a'));
  SetField(info, BusinessName, std::string(38, 'a') + e + "b");
  EXPECT_EQ(FieldText(info, BusinessName), std::string(38, 'a') + e);

  const std::string model = "PM:COND" + e + " WF3600";  // 15 characters, 16 bytes
  // 15 + 28 = 43 characters, though the half takes 44 bytes. Padding by bytes would put "x" one
  // column too far left.
  EXPECT_EQ(SheetFieldLine({model, "x"}),
            model + std::string(28, ' ') + "x" + std::string(42, ' '));
  std::string many;
  for (int i = 0; i < 50; ++i) many += e;
  EXPECT_EQ(SheetFieldLine({many, ""}), many.substr(0, 86) + std::string(43, ' '));
  EXPECT_EQ(SheetFieldLine({"\xC9", ""}), "\xC9" + std::string(85, ' '));
}

class SheetData : public testing::Test {
 protected:
  test::TSandbox Sandbox;
  // Built from Sandbox, so it must stay declared after it. The closing slash matters, as file
  // names are appended directly.
  std::string Cache = Sandbox.Path("cache/");
};

TEST_F(SheetData, IsNamedForItsContent) {
  const TProfileSheetInfo info = SomeInfo();
  TPrinterSettings settings = SomeSettings();
  const std::string path = WriteSheetDataFile(Cache, info, settings);
  // 21 fields of 41 bytes make 861, and the settings follow without a gap, 3101 bytes in all. The
  // sizes are written out instead of using sizeof, so that a struct that grows fails the
  // comparison.
  std::string expected(reinterpret_cast<const char*>(&info), 861);
  expected.append(reinterpret_cast<const char*>(&settings), 2240);
  char name[32];
  std::snprintf(name, sizeof name, "POMVEX_INK%08X.tmp", Hash131(expected));
  EXPECT_EQ(path, Cache + name);
  EXPECT_EQ(test::ReadWholeFile(path), expected);

  EXPECT_EQ(WriteSheetDataFile(Cache, info, settings), path);
  settings.Passes = 2;
  EXPECT_NE(WriteSheetDataFile(Cache, info, settings), path);
  // The call below takes fresh settings because Passes was changed above: only the phone number
  // may differ from the first file.
  TProfileSheetInfo other = info;
  SetField(other, Phone, "1");
  EXPECT_NE(WriteSheetDataFile(Cache, other, SomeSettings()), path);
}

TEST_F(SheetData, IsReadBackOnlyWhenWhole) {
  const TProfileSheetInfo info = SomeInfo();
  const std::string path = WriteSheetDataFile(Cache, info, SomeSettings());
  const std::string content = test::ReadWholeFile(path);

  TProfileSheetInfo readInfo{};
  TPrinterSettings readSettings{};
  ReadSheetDataFile(path, readInfo, readSettings);
  EXPECT_EQ(std::memcmp(&readInfo, &info, sizeof info), 0);
  EXPECT_EQ(readSettings.InkSet, 1);
  EXPECT_EQ(TextOf(readSettings.ProfilePath), "gloss.icc");

  // The 7 is a marker: a failed read must leave the caller's settings as they were, even if it
  // fails late.
  TPrinterSettings untouched{};
  untouched.Passes = 7;
  std::string foreign = content;
  // Changes one byte inside the settings block, which starts at 861. The length stays right, so a
  // check of the size alone would let this content through.
  foreign[861 + 4 + 1] = 'X';
  for (const std::string& bad : {content.substr(0, 3100), content + "x", std::string(), foreign}) {
    const std::string badPath = Sandbox.Write("bad.tmp", bad);
    EXPECT_THROW(ReadSheetDataFile(badPath, readInfo, untouched), std::runtime_error);
    EXPECT_EQ(untouched.Passes, 7);
    EXPECT_EQ(untouched.Size, 0);
  }
  EXPECT_THROW(ReadSheetDataFile(Sandbox.Path("none.tmp"), readInfo, untouched),
               std::runtime_error);
}

TEST_F(SheetData, MeasurementsMustBeTrcAndNameABareFileOfTheCache) {
  const std::string data = WriteSheetDataFile(Cache, SomeInfo(), SomeSettings());
  const std::string name = std::filesystem::path(data).filename();
  const auto measured = [&](const std::string& category, const std::string& tempData) {
    return Sandbox.Write("m.ini", "[Search Info]\r\nProfile_Catagory=" + category +
                                      "\r\n[Lookup Tables]\r\nTempData=" + tempData + "\r\n");
  };
  EXPECT_EQ(MeasuredSheetDataFile(measured("TRC", name), Cache), data);

  const auto refusal = [&](const std::string& category, const std::string& tempData) {
    try {
      MeasuredSheetDataFile(measured(category, tempData), Cache);
    } catch (const std::runtime_error& failure) {
      return std::string(failure.what());
    }
    return std::string("accepted");
  };
  EXPECT_EQ(refusal("trc", name), "This is not a valid Part1 file!");
  EXPECT_EQ(refusal("", name), "This is not a valid Part1 file!");
  EXPECT_EQ(refusal("TRC", "gone.tmp"), "Unable to Locate Required File:\r" + Cache + "gone.tmp");
  // This file exists right beside the cache folder, so the names below cannot be refused merely
  // because nothing is found. A bare name that is missing, such as "gone.tmp", gets the other
  // message.
  Sandbox.Write("outside.tmp", "x");
  for (const std::string& escape :
       {std::string("../outside.tmp"), Sandbox.Path("outside.tmp"), std::string("..\\outside.tmp"),
        std::string(".."), std::string()}) {
    EXPECT_THAT(refusal("TRC", escape), testing::StartsWith("This file names no data file"))
        << escape;
  }
}

TEST_F(SheetData, TheProfileInfoFileEndsWithTheMeasurementLines) {
  const TProfileSheetInfo info = SomeInfo();
  const TPrinterSettings settings = SomeSettings();
  // The line ends are mixed on purpose: the bare \n and the unterminated last line both come out
  // as \r\n, and the blank line is kept.
  const std::string measured = Sandbox.Write("m.ini", "[Search Info]\nA=1\r\n\r\nlast");
  const std::string path = Sandbox.Path("ProfileInfo_x.BIN");
  WriteProfileInfoFile(path, info, settings, measured);
  std::string expected(reinterpret_cast<const char*>(&info), 861);
  expected.append(reinterpret_cast<const char*>(&settings), 2240);
  expected += "[Search Info]\r\nA=1\r\n\r\nlast\r\n";
  EXPECT_EQ(test::ReadWholeFile(path), expected);
  EXPECT_THROW(WriteProfileInfoFile(Sandbox.Path("no/such/dir/x.BIN"), info, settings, measured),
               std::system_error);
}

TEST(ProfileService, DefaultsLieUnderTheExampleDomainAndSettingsOverrideThem) {
  const test::TSandbox sandbox;
  const TRegistry registry(sandbox.Path());
  const TProfileService defaults = ReadProfileService(registry);
  for (const std::string* mailbox : {&defaults.Recipient, &defaults.Contact}) {
    EXPECT_THAT(*mailbox, testing::EndsWith("@example.com"));
  }
  EXPECT_THAT(defaults.DownloadPage, testing::HasSubstr("example.com/"));
  registry.Write(kProfileServiceKey, "Recipient", {TValueType::String, "in@profiles.example.org"});
  EXPECT_EQ(ReadProfileService(registry).Recipient, "in@profiles.example.org");
  EXPECT_EQ(ReadProfileService(registry).Name, defaults.Name);
}

}  // namespace
}  // namespace pomvex
