/*
 * Tests the calls through which a host reads and changes settings: the whole block of 2240 bytes,
 * single values passed as text under a number, and the printer and job records that the driver
 * fills in. Several tests compare raw bytes or read fields by their offset, so they pin the binary
 * layout as well as the values. Others delete the stored configuration, reload the driver, or hand
 * over a faulty profile to see what survives and what is reported.
 */
#include <cstring>
#include <filesystem>

#include "base/bytes.h"
#include "support/plugin_test.h"

namespace pomvex {
namespace {

using testing::AllOf;
using testing::FieldsAre;
using testing::HasSubstr;

class SettingsCalls : public test::TPluginTest {
 protected:
  // The buffer starts out as "stale", so a call that writes nothing cannot pass for one that
  // returns an empty text.
  std::string Get(int32_t kind) const {
    auto value = MakeCounted<TString255>("stale");
    Plugin->Get_Plugin_Datatype(kind, &value);
    return TextOf(value);
  }
};

// By offset, so that a field out of place in the header's records shows too.
template <class T>
T At(const auto& record, size_t offset) {
  // The bytes are copied into a value of their own, so the offset need not suit the alignment of
  // T. An offset beyond the record makes substr throw.
  T value{};
  ReadOver(value, BytesOf(record).substr(offset));
  return value;
}

template <size_t Count>
using TInts = std::array<int32_t, Count>;

TEST_F(SettingsCalls, AFirstStartSetsTheDefaults) {
  // Removing the stored settings is not enough, since the loaded driver still has its own in
  // memory; hence the reload before Initialize_Plugin.
  std::filesystem::remove_all(Sandbox.Path("config"));
  Reload();
  Plugin->Initialize_Plugin();
  const TPrinterSettings settings = Settings();
  // C0 08 00 00 is 2240 with the low byte first, and 09 is the length of the name. The explicit
  // count of 14 is needed because the text contains zero bytes.
  EXPECT_EQ(BytesOf(settings).substr(0, 14), std::string("\xC0\x08\0\0\x09Pomvex_CJ", 14));
  EXPECT_THAT(At<TBlackGeneration>(settings, 288), FieldsAre(0, 0, 1, 1, 1020, 1));
  EXPECT_EQ(TextOf(At<TString40>(settings, 328)), "UNTITLED");
  EXPECT_EQ(At<TInts<2>>(settings, 1880), (TInts<2>{0, 5}));
  EXPECT_EQ(At<TInts<7>>(settings, 1952), (TInts<7>{720, 720, 0, 0, 4, -1, 0}));
  EXPECT_EQ(At<float>(settings, 2232), 1320);
  EXPECT_THAT(Sandbox.Read("config/Delvantix/DELVANTIXLOG.INI"),
              testing::MatchesRegex("\\[ADDRESS\\]\r\n@GMA_LOAD_PROFILE=[0-9A-F]{8}\r\n\r\n"));
}

// A reset leaves the screen angles alone, which is how they get into the store here.
TEST_F(SettingsCalls, StoredSettingsSurviveAReloadAndOthersDoNot) {
  std::filesystem::remove_all(Sandbox.Path("config"));
  Change([](TPrinterSettings& settings) { settings.ScreenAngles[0] = 45; });
  // With no store yet, this call writes one, including the angle of 45. The later 15 is never
  // stored, so the reload brings back 45.
  Plugin->Initialize_Plugin();
  Change([](TPrinterSettings& settings) { settings.ScreenAngles[0] = 15; });
  Reload();
  Plugin->Initialize_Plugin();
  EXPECT_EQ(Settings().ScreenAngles[0], 45);
}

TEST_F(SettingsCalls, OnlyThisDriversBlockIsAccepted) {
  // Alters one byte of the current block, offers it under the given size and tells whether the
  // driver's settings changed. The extra byte at the end lets a call with size 2241 read within
  // the string.
  const auto changed = [&](size_t offset, int32_t size) {
    std::string block(BytesOf(Settings()));
    ++block[offset];
    block.push_back(0);
    const TPrinterSettings before = Settings();
    Plugin->Set_Plugin_Data(block.data(), size);
    return BytesOf(Settings()) != BytesOf(before);
  };
  EXPECT_TRUE(changed(offsetof(TPrinterSettings, Padding), 2240));
  // Four bytes cover just the leading size field, so a shorter block is accepted and replaces only
  // its own part.
  EXPECT_TRUE(changed(offsetof(TPrinterSettings, Size), 4));
  EXPECT_FALSE(changed(offsetof(TPrinterSettings, Size), 2241));
  EXPECT_FALSE(changed(offsetof(TPrinterSettings, Size), -1));
  EXPECT_FALSE(changed(offsetof(TPrinterSettings, DriverId), 2240));
}

TEST_F(SettingsCalls, SingleSettingsPassAsText) {
  // The order matters, as refused texts must leave the earlier value. For number 19, "1320.6" is
  // rounded to 1321, which "abc" and "1e30" then leave alone. Numbers 16 and 21 can accept a text
  // yet read back as empty.
  const std::tuple<int, const char*, bool, const char*> inTurn[] = {
      {10, "a.icc", true, "a.icc"}, {14, "", true, ""},          {15, "2", true, "2"},
      {17, "360", true, "360"},     {18, "1.5", false, "720"},   {19, "1320.6", true, "1321"},
      {19, "abc", false, "1321"},   {19, "1e30", false, "1321"}, {20, "2,5", true, "2"},
      {16, "x", true, ""},          {21, "3", true, ""},         {21, "x", false, ""}};
  for (const auto& [kind, text, accepted, result] : inTurn) {
    EXPECT_EQ(Plugin->SetDatatype(kind, text), accepted) << kind << ' ' << text;
    EXPECT_EQ(Get(kind), result) << kind << ' ' << text;
  }
}

TEST_F(SettingsCalls, TextsAreWrittenNoFurtherThanTheirLength) {
  // One length byte and 19 characters make 20, so the last of the 21 bytes must keep its mark
  // although the parameter's type is larger than the buffer.
  std::string buffer(21, '#');
  Plugin->Get_GMA_Desc(0, reinterpret_cast<TString255*>(buffer.data()));
  EXPECT_EQ(buffer, "\x13Not implimented yet#");
}

TEST_F(SettingsCalls, ThePrinterDescriptionFollowsModelAndMedia) {
  const auto described = [&](bool fj42, bool roll) {
    Change([&](TPrinterSettings& s) {
      s.ModelFJ42 = fj42, s.Roll = roll, s.MediaWidth = 600, s.MediaLength = 900;
    });
    TPrinterInfo info;
    // Filling the record beforehand shows which bytes the driver writes: the ten characters of the
    // name leave five marks in their field.
    std::memset(&info, '#', sizeof info);
    Plugin->Query_Printer(&info);
    EXPECT_EQ(BytesOf(info).substr(532, 20), std::string("\x0APOMVEX_INK#####\5\0\xD7\0", 20));
    EXPECT_EQ(At<TInts<3>>(info, 568), (TInts<3>{720, 720, 2240}));
    return std::pair(At<double>(info, 552), At<double>(info, 560));
  };
  // On a roll the width follows the model, not the MediaWidth of 600, and the length is 0. A sheet
  // reports its own size.
  EXPECT_THAT(described(false, true), FieldsAre(1320, 0));
  EXPECT_THAT(described(true, true), FieldsAre(1066, 0));
  EXPECT_THAT(described(true, false), FieldsAre(600, 900));
}

TEST_F(SettingsCalls, TheJobRecordIsRebuiltButForTheLastJobsNameAndPages) {
  Change([](TPrinterSettings& s) { s.InkSet = 3, s.DotStyle = 4, s.ResolutionY = 360; });
  Print(test::SamplePicture(30, 2), {30, 2}, POMVEX_PIXELS_INK);
  TPrintJobInfo job{};
  Plugin->Get_Plugin_Settings(&job);
  // The job has ended, so status and message are those of a record made anew, while the name still
  // comes from that job.
  EXPECT_EQ(job.Status, 0);
  EXPECT_EQ(TextOf(At<TString255>(job, 4)), TextOf(Name));
  EXPECT_EQ(TextOf(At<TString255>(job, 276)), "Initializing Printjob...");
  EXPECT_EQ(At<TInts<19>>(job, 532),
            (TInts<19>{720, 360, 151200, 106920, 0, 0, 0, 0, 0, 1, 3, 6, 1, 4, 4, 2, 1, 5, 0}));
  EXPECT_EQ(At<TInts<3>>(job, 672), (TInts<3>{1, 1, -1}));
}

TEST_F(SettingsCalls, AFaultyProfileIsReportedByEveryCallThatReadsIt) {
  // The second number of the GMA line is no number. Each call below has to name both the file and
  // this word.
  const std::string path = Sandbox.Write("bad.icc", "[GMA_0]\nGMA=0,oops,0,0,0,0");
  Plugin->SetDatatype(POMVEX_PROFILE_PATH, path);
  const std::function<void()> calls[] = {
      [&] { Plugin->Plugin_Load_Profile(); },
      [&] { EXPECT_FALSE(Plugin->SetDatatype(POMVEX_INTENT, "0")); },
      [&] { EXPECT_FALSE(Plugin->Choose_Plugin_Data(POMVEX_CHOOSE_PROFILE_GMA)); },
      [&] { EXPECT_FALSE(Plugin->Choose_Plugin_Data(POMVEX_CHOOSE_BLACK_GENERATION)); },
      [&] { EXPECT_TRUE(Plugin->Prepare_PrintJob(1, 1, 1, 1, POMVEX_PIXELS_RGB, &Name)); }};
  for (const auto& call : calls)
    EXPECT_THAT(test::MessagesOf(call), AllOf(HasSubstr(path), HasSubstr("oops")));
}

}  // namespace
}  // namespace pomvex
