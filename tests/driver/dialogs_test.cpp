/*
 * Runs the settings dialogs with scripted answers from User and checks what reaches Settings. The
 * later tests open the soft proof first, because it leaves behind the loaded profile and the
 * callback through which a tool prints a Lab bitmap. They then compare the spooled output and the
 * working copies in Driver.Color with the settings.
 */
#include "driver/dialogs.h"

#include "support/driver_test.h"
#include "support/print_stream.h"

namespace pomvex {
namespace {

using Dialogs = test::TDriverTest;

TEST_F(Dialogs, EditedBlackGenerationIsKeptOnlyWhenConfirmed) {
  for (const int32_t kind : {POMVEX_CHOOSE_BLACK_GENERATION, POMVEX_CHOOSE_SOFT_PROOF}) {
    for (const bool confirmed : {false, true}) {
      // A confirmed pass leaves 701 behind, so every pass starts again from 700.
      Settings.BlackGeneration.InkLimit = 700;
      User.InDialog = [&] {
        EXPECT_TRUE(Driver.Color.ProfileLoaded);
        // The dialog edits the working copy. Ending at 701 also shows that the copy was filled
        // from the settings beforehand.
        Driver.Color.CurrentBlackGen.InkLimit += 1;
        return confirmed;
      };
      EXPECT_EQ(ChooseSettings(Driver, kind), confirmed);
      EXPECT_EQ(Settings.BlackGeneration.InkLimit, confirmed ? 701 : 700);
      EXPECT_EQ(Driver.Color.ProfileLoaded, kind == POMVEX_CHOOSE_SOFT_PROOF);
    }
  }
}

TEST_F(Dialogs, AChosenProfileIsAppliedAndItsMappingTakenOnRequest) {
  EXPECT_FALSE(ChooseSettings(Driver, POMVEX_CHOOSE_PROFILE));
  User.ChosenProfile = test::WriteSampleProfile(Sandbox);
  EXPECT_TRUE(ChooseSettings(Driver, POMVEX_CHOOSE_PROFILE));
  // The plain choice leaves the mapping in the settings alone; only the second kind replaces it
  // with the profile's own.
  EXPECT_EQ(TextOf(Settings.GamutMapping.Desc), "UNTITLED");
  EXPECT_TRUE(ChooseSettings(Driver, POMVEX_CHOOSE_PROFILE_GMA));
  EXPECT_EQ(TextOf(Settings.GamutMapping.Desc), "Plain default");
}

TEST_F(Dialogs, TheToolsPrintLabWithoutMappingItAgain) {
  UseSampleProfile();
  ChooseSettings(Driver, POMVEX_CHOOSE_SOFT_PROOF);
  EXPECT_EQ(Driver.Color.MediaSize, QSize(1'320'000, 0));
  const QImage paper = MakeBitmap(5, 5, [](int, int) { return LabCoded({100, 0, 0}); });
  // A code other than kPrintLabBitmap must not start a job.
  Driver.Color.ToolsCallback(5, paper, {100, 100});
  EXPECT_EQ(Spooler.HandedOver, 0);

  // The bitmap is already in Lab as it should print, so the mapping has to be off while the tables
  // are built and on again afterwards.
  User.OnProgress = [&] { EXPECT_TRUE(Driver.Color.Transform.CurrentGma.Disabled); };
  Driver.Color.ToolsCallback(kPrintLabBitmap, paper, {100, 100});
  EXPECT_EQ(Spooler.Info.DocName, "GMA Samples");
  EXPECT_THAT(test::ReadRaster(Spooler.Bytes).Coverage(), testing::ElementsAre(0, 0, 0, 0));
  EXPECT_FALSE(Settings.GamutMapping.Disabled || Driver.Color.Transform.CurrentGma.Disabled);

  Settings.ResolutionY = INT32_MAX;
  // Set beforehand, so that the last check shows the flag being cleared even when the print is
  // refused for its size.
  Driver.Color.Transform.CurrentGma.Disabled = true;
  Driver.Color.ToolsCallback(kPrintLabBitmap, paper, {1, 1});
  EXPECT_THAT(User.Messages, testing::ElementsAre(testing::HasSubstr("too large")));
  EXPECT_FALSE(Driver.Color.Transform.CurrentGma.Disabled);
}

// Printing reloads the settings' mapping; the tool's edits behind unchanged controls must survive.
TEST_F(Dialogs, AToolsPrintKeepsItsEditedMappingAndBlackGeneration) {
  UseSampleProfile();
  ChooseSettings(Driver, POMVEX_CHOOSE_SOFT_PROOF);
  const QImage paper = MakeBitmap(5, 5, [](int, int) { return LabCoded({100, 0, 0}); });
  // Both edits touch only the working copies, so reloading from the settings during the print
  // would lose them unless they are put back.
  Driver.Color.Transform.CurrentGma.Gma[kContrast] = 0.77;
  Driver.Color.CurrentBlackGen.InkLimit = 123;
  EXPECT_TRUE(PrintLabBitmap(Driver.Color, paper, {100, 100}));
  EXPECT_EQ(Spooler.Info.DocName, "GMA Samples");
  EXPECT_EQ(Driver.Color.Transform.CurrentGma.Gma[kContrast], 0.77);
  EXPECT_EQ(Driver.Color.CurrentBlackGen.InkLimit, 123);

  Driver.Color.ToolsCallback = nullptr;
  EXPECT_FALSE(PrintLabBitmap(Driver.Color, paper, {100, 100}));
}

}  // namespace
}  // namespace pomvex
