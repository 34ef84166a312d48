/*
 * Checks where the driver looks for its folders and which dither screen it loads for a method.
 * Folder settings go through the registry and fall back when a folder is gone. Screen files are
 * told apart by their side length alone, so each test writes screens of different sizes and reads
 * back the width of the one that was loaded.
 */
#include "driver/folders.h"

#include <sys/stat.h>

#include <filesystem>

#include "base/bytes.h"
#include "driver/screen_files.h"
#include "support/driver_test.h"

namespace pomvex {
namespace {

using testing::ElementsAre;

class Folders : public test::TDriverTest {
 protected:
  // The file holds just the bytes of one TDitherScreen, with the side as its mark.
  void WriteScreen(const std::string& name, int32_t side) {
    Sandbox.Write("host/Data/" + name, BytesOf(TDitherScreen{{}, side, side, {}}));
  }

  int SideAfter(int32_t method) {
    // The resolution has to match the 720x360 in the file names below, or those files would not
    // apply.
    LoadDitherScreen(Driver.Screens, method, Driver.Folders, {720, 360});
    return Driver.Screens.CurrentScreen->ScreenWidth;
  }
};

TEST_F(Folders, AFolderThatIsGoneGivesWayToTheDefaultAndThenToTheHosts) {
  const TFolders& folders = Driver.Folders;
  // Storing the path also creates both levels and adds the closing slash.
  folders.WritePathSetting("ProfileDir", Sandbox.Path("two/levels"));
  EXPECT_EQ(folders.ReadPathSetting("ProfileDir"), Sandbox.Path("two/levels/"));
  EXPECT_EQ(folders.GetProfileDir(), Sandbox.Path("two/levels/"));
  std::filesystem::remove(Sandbox.Path("two/levels"));
  EXPECT_EQ(folders.GetProfileDir(), Sandbox.Path("host/"));
  Sandbox.Folder("host/Profiles");
  EXPECT_EQ(folders.GetProfileDir(), Sandbox.Path("host/Profiles/"));
}

TEST_F(Folders, AFolderThatCannotBeMadeIsStoredEmptyAndAnotherTypeIsAFault) {
  // A regular file stands where the parent folder should be, so the folder cannot be created.
  Driver.Folders.WritePathSetting("RipDir", Sandbox.Write("file", "") + "/below");
  EXPECT_EQ(Driver.Folders.ReadPathSetting("RipDir"), "");
  Driver.Registry.Write(kDriverKey, "RipDir", {TValueType::Binary, "/"});
  EXPECT_THROW(Driver.Folders.GetRipDir(), std::runtime_error);
}

TEST_F(Folders, EachDitherMethodLoadsItsScreen) {
  // All calls share Driver.Screens, so a screen kept from the call before shows wherever the side
  // changes. Method -1 gives the same 16 as method 0.
  const std::pair<int, int> inTurn[] = {{2, 128}, {0, 16},   {3, 8},  {11, 8},
                                        {4, 120}, {10, 128}, {-1, 16}};
  for (const auto& [method, side] : inTurn) EXPECT_EQ(SideAfter(method), side) << method;
}

TEST_F(Folders, TheMostSpecificScreenFileWins) {
  for (const auto& [name, side] :
       {std::pair{"CustomScreen.DMX", 3}, {"POMVEX_INK.dmx", 4}, {"POMVEX_INK720x360.dmx", 5}}) {
    // Files from earlier passes stay, so each new name has to win over all the more general ones.
    WriteScreen(name, side);
    EXPECT_EQ(SideAfter(kCustomScreen), side);
  }
  WriteScreen("MultiScreen_0.dmx", 6);
  WriteScreen("POMVEX_INK_3.dmx", 7);
  WriteScreen("POMVEX_INK720x360_7.dmx", 9);
  EXPECT_EQ(SideAfter(kChannelScreens), 6);
  std::vector<int> sides;
  for (const TSharedScreen& screen : Driver.Screens.ChannelScreens)
    sides.push_back(screen->ScreenWidth);
  // The number at the end of a name picks the channel: 0, 3 and 7 get 6, 7 and 9, and channels
  // without a file get 120.
  EXPECT_THAT(sides, ElementsAre(6, 120, 120, 7, 120, 120, 120, 9));
}

// Reading a pipe that nobody writes to would hold the job for ever.
TEST_F(Folders, APipeOrAFolderUnderAScreensNameIsPassedOver) {
  WriteScreen("CustomScreen.dmx", 3);
  mkfifo(Sandbox.Path("host/Data/POMVEX_INK720x360.dmx").c_str(), 0600);
  // Both more specific names are now taken by things that are not regular files, so the search has
  // to go on to the general one.
  Sandbox.Folder("host/Data/POMVEX_INK.dmx");
  EXPECT_EQ(SideAfter(kCustomScreen), 3);
  mkfifo(Sandbox.Path("host/Data/MultiScreen_2.dmx").c_str(), 0600);
  SideAfter(kChannelScreens);
  EXPECT_EQ(Driver.Screens.ChannelScreens[2]->ScreenWidth, 120);
}

}  // namespace
}  // namespace pomvex
