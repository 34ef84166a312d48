// The profile manager's tree follows the profile folder and opens on the settings' profile.
#include <QLabel>
#include <QTreeWidget>
#include <filesystem>

#include "support/desktop_programs.h"
#include "support/window_test.h"
#include "ui/profiles/profile_manager.h"

namespace pomvex {
namespace {

using test::Click;
using test::Control;

class ProfileManager : public test::TWindowTest {
 protected:
  ProfileManager() : Folder(Sandbox.Folder("host/Profiles")) { AddProfile("Draft", "Studio"); }

  void AddProfile(const char* mode, const std::string& name) {
    std::filesystem::copy_file(std::string(GENERIC_PROFILES "/Generic_CMYK_") + mode + ".icc",
                               Folder + "/" + name + ".icc");
  }

  static QString Found() { return Control<QLabel>("matchingProfiles").text(); }

  std::string Folder;
};

TEST_F(ProfileManager, ResetReadsTheFolderAgain) {
  Tfgetprofile manager(Driver);
  manager.show();
  EXPECT_EQ(Found(), "Matching Profiles: 1 profiles found");
  AddProfile("Normal", "Gallery");
  EXPECT_EQ(Found(), "Matching Profiles: 1 profiles found");
  Click("reset");
  EXPECT_EQ(Found(), "Matching Profiles: 2 profiles found");
}

// A store that another program has written may hold the folder as another type of value: the
// window says so, and stays usable.
TEST_F(ProfileManager, AFolderStoredAsAnotherTypeIsReportedByTheWindow) {
  Tfgetprofile manager(Driver);
  manager.show();
  Driver.Registry.Write(kDriverKey, "ProfileDir", {TValueType::Binary, "/"});
  test::TScript Operator;
  Operator.Answer("The stored setting ProfileDir is not a folder name.", QMessageBox::Ok);
  Click("reset");
  EXPECT_EQ(Found(), "Matching Profiles: 1 profiles found");
}

TEST_F(ProfileManager, TheStartSelectionFindsAProfileNamedWithoutItsFolder) {
  for (const std::string& stored :
       {std::string("Studio.icc"), (std::filesystem::path(Folder) / "Studio.icc").string()}) {
    Tfgetprofile manager(Driver);
    manager.SelectStart("", stored);
    QTreeWidgetItem* chosen = manager.findChild<QTreeWidget*>("TreeView1")->currentItem();
    ASSERT_NE(chosen, nullptr) << stored;
    EXPECT_TRUE(chosen->data(0, Qt::UserRole).toByteArray().endsWith("/Studio.icc")) << stored;
  }
}

// The page where the service offers its profiles, from the button and from the menu.
TEST_F(ProfileManager, WebUpdateOpensTheDownloadPage) {
  const test::TDesktopPrograms desktop(Sandbox);
  Tfgetprofile manager(Driver);
  manager.show();
  Click("dweb");
  EXPECT_THAT(desktop.Opened(), testing::EndsWith("/downloads/zorp_sign_in.htm"));
}

}  // namespace
}  // namespace pomvex
