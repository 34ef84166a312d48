/*
 * Checks how settings are read from the registry at start-up, what happens when that store is
 * unusable, and how single settings are changed by text. PluginStartup fills the settings from the
 * stored value or from defaults and writes the result back. Later changes go through SelectInkSet,
 * SelectPrintMode or SetSettingText, and a refused one must leave the old value standing.
 */
#include "driver/settings.h"

#include "base/bytes.h"
#include "driver/printer.h"
#include "driver/settings_text.h"
#include "support/driver_test.h"

namespace pomvex {
namespace {

using DriverSettings = test::TDriverTest;

TEST_F(DriverSettings, OnlyAWholeBinaryValueCountsAsStoredSettings) {
  const std::string defaults(BytesOf(Settings));
  const auto started = [&](TValueType type, size_t size) {
    Driver.Registry.Write(kDriverKey, "Pomvex_CJ", {type, std::string(size, 'x')});
    Settings = {};
    PluginStartup(Driver);
    // Whatever start-up settles on must also be what the store holds afterwards.
    EXPECT_EQ(Driver.Registry.Read(kDriverKey, "Pomvex_CJ")->Data, BytesOf(Settings));
    return std::string(BytesOf(Settings));
  };
  EXPECT_EQ(started(TValueType::Binary, 2240), std::string(2240, 'x'));
  EXPECT_EQ(started(TValueType::Binary, 3000), defaults);
  EXPECT_EQ(started(TValueType::String, 2240), defaults);
  // The length is given because a string built from the literal alone would end at its first zero
  // byte.
  EXPECT_EQ(started(TValueType::Binary, 100).substr(25, 4), std::string("\1\0\0x", 4));
}

TEST_F(DriverSettings, AStoreThatCannotBeWrittenIsReportedAndTheDefaultsServe) {
  // The second folder lies below a plain file, so it can never be created.
  TDriver homeless({Sandbox.Path(), Sandbox.Write("file", "") + "/", Sandbox.Path()}, Spooler,
                   User);
  PluginStartup(homeless);
  EXPECT_EQ(BytesOf(homeless.PrinterSettings), BytesOf(Settings));
  EXPECT_THAT(User.Messages, testing::ElementsAre(testing::HasSubstr("Not a directory")));
}

TEST_F(DriverSettings, ADamagedStoreIsSetAsideAndTheUserToldOnce) {
  const std::string defaults(BytesOf(Settings));
  Sandbox.Write("config/registry.json", "[{\"key\": ");
  // A value other than the default shows that start-up really resets the settings.
  Settings.Noise = 77;
  PluginStartup(Driver);
  PluginStartup(Driver);
  EXPECT_EQ(BytesOf(Settings), defaults);
  ASSERT_THAT(User.Messages, testing::ElementsAre(testing::HasSubstr("registry.json.damaged-")));
  // The path runs from the sandbox folder to just before the last character of the message.
  const std::string aside = User.Messages[0].substr(User.Messages[0].find(Sandbox.Path()));
  EXPECT_EQ(test::ReadWholeFile(aside.substr(0, aside.size() - 1)), "[{\"key\": ");
}

TEST_F(DriverSettings, InkSetsAndPrintModesAreChosenByExactName) {
  for (const auto& [name, inkSet] :
       {std::pair{"CMYK_OrGr", 1}, {"cmyk", 2}, {"MONO", 10}, {"RGB", 2}}) {
    // Names that differ in case count as unknown, and an unknown name selects 2 instead of keeping
    // the ink set before it.
    SelectInkSet(Settings, name);
    EXPECT_EQ(Settings.InkSet, inkSet) << name;
  }
  for (const auto& [mode, passes] :
       {std::pair{"CUSTOM", 6}, {"DRAFT", 4}, {"draft", 8}, {"HIRES", 8}}) {
    // Both values are reset for each mode. CUSTOM leaves 6 passes and 360 dpi alone; the other
    // names, known or not, set 720 dpi.
    Settings.Passes = 6;
    Settings.ResolutionX = 360;
    SelectPrintMode(Settings, mode);
    EXPECT_EQ(Settings.Passes, passes) << mode;
    EXPECT_EQ(Settings.ResolutionX, passes == 6 ? 360 : 720) << mode;
  }
}

TEST_F(DriverSettings, TheIntentComesFromTheSettingsOwnProfile) {
  // The engine holds another profile whose intent 3 is called Other. Getting Knee proves that the
  // profile named in the settings was read.
  LoadProfile(Driver.Color, Sandbox.Write("other.icc", "[GMA_1]\nRI#=3\nDESC=Other"), false);
  UseSampleProfile();
  EXPECT_TRUE(SetSettingText(Driver, POMVEX_INTENT, "3"));
  EXPECT_EQ(TextOf(Settings.GamutMapping.Desc), "Knee");

  Assign(Settings.ProfilePath, Sandbox.Write("bad.icc", "[GMA_0]\nGMA=a,b,c,d,e,f"));
  // The mapping cannot be parsed, and the one chosen before must survive the exception.
  EXPECT_THROW(SetSettingText(Driver, POMVEX_INTENT, "0"), TProfileError);
  EXPECT_EQ(TextOf(Settings.GamutMapping.Desc), "Knee");
}

TEST_F(DriverSettings, AnEmptyOwnerWindowChangesNothing) {
  EXPECT_TRUE(SetSettingText(Driver, POMVEX_OWNER_WINDOW, "77"));
  EXPECT_FALSE(SetSettingText(Driver, POMVEX_OWNER_WINDOW, ""));
  EXPECT_EQ(User.OwnerWindow, 77);
}

}  // namespace
}  // namespace pomvex
