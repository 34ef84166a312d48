/*
 * Builds the colour tables repeatedly in a sandbox and checks when they are computed, when they
 * come from a cache file and when nothing may be cached. Tests start from a sample profile with
 * the gamut mapping disabled. Typically a first Builds() fills the cache, the test then alters a
 * file, a setting or driver state, and the next Builds() tells a hit from a miss. Calls within a
 * test share Driver, Settings and User, so their order matters.
 */
#include "driver/color_tables.h"

#include <sys/xattr.h>

#include <filesystem>

#include "base/bytes.h"
#include "base/paths.h"
#include "driver/job.h"
#include "driver/table_cache.h"
#include "support/driver_test.h"

namespace pomvex {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* kWarning = "No Profile selected!\rYou will not obtain correct results.";

class ColorTables : public test::TDriverTest {
 protected:
  // Unmapped tables take a fraction of the time, and most of these tests do not care.
  ColorTables() {
    UseSampleProfile();
    Settings.GamutMapping.Disabled = true;
  }

  // Whether the tables had to be computed.
  bool Builds(int32_t mode = POMVEX_PIXELS_RGB) {
    // The counter runs on through a test, so only its change tells a computed table from one read
    // from the cache.
    const int before = User.Builds;
    BuildColorLut(Driver, mode, 4);
    return User.Builds > before;
  }

  std::string CacheDir() const { return *PrivateTempDir(Driver.System) + "Delvantix/"; }
  std::vector<std::string> CacheFiles() const { return ListFiles(CacheDir(), ""); }

  std::vector<int> Node(int i, int j, int k) const {
    std::vector<int> values(4);
    for (int c = 0; c < 4; ++c) values[c] = Driver.ColorTables.At(c, LutNodeNumber(i, j, k));
    return values;
  }
};

TEST_F(ColorTables, AreCachedOnceUnderTheirKey) {
  test::WriteSampleProfile(Sandbox, "host/Profiles/gloss");
  Assign(Settings.ProfilePath, "gloss.icc");
  Settings.GamutMapping.Disabled = false;
  EXPECT_TRUE(Builds());
  EXPECT_THAT(User.Cubes, SizeIs(65));
  // The file name and the key below are fixed values, so a change to the key computation fails
  // here even if writing and reading still agree with each other.
  const std::string file = CacheDir() + "~DX#217591E2.tmp";
  const std::vector<uint8_t> built = Driver.ColorTables.Nodes;
  EXPECT_TRUE(test::ReadWholeFile(file) == AsChars(built));
  EXPECT_EQ(LutCacheKey(Driver, POMVEX_PIXELS_LAB, 6), 0x74878724);

  // An unchanged write time shows that a hit only reads the file and does not store it again.
  const auto written = fs::last_write_time(file);
  EXPECT_FALSE(Builds());
  EXPECT_TRUE(Driver.ColorTables.Nodes == built);
  EXPECT_TRUE(fs::last_write_time(file) == written);
  EXPECT_THAT(User.Messages, IsEmpty());
}

TEST_F(ColorTables, ACacheFileOfTheWrongSizeIsAMiss) {
  Builds();
  // One size is far too short, the other a single byte over four channels of one byte per node.
  // Each miss must also write a full file again, or the last call could not hit.
  for (const size_t size : {100, 4 * kLutNodeCount + 1}) {
    fs::resize_file(CacheFiles().at(0), size);
    EXPECT_TRUE(Builds()) << size;
  }
  EXPECT_FALSE(Builds());
}

TEST_F(ColorTables, AChangedProfileOrTableIsAMissEvenWithAnOldDate) {
  Builds();
  for (const char* name : {"gloss.icc", "gloss.LUT"}) {
    // Nine days back is older than the cache file, so asking only whether the profile is newer
    // than the cache would miss this change.
    fs::last_write_time(Sandbox.Path(name),
                        fs::file_time_type::clock::now() - std::chrono::days(9));
    EXPECT_TRUE(Builds()) << name;
  }
  EXPECT_FALSE(Builds());
}

TEST_F(ColorTables, AFolderSwitchedToAnOlderProfileIsAMiss) {
  test::WriteSampleProfile(Sandbox, "older/gloss");
  Assign(Settings.ProfilePath, test::WriteSampleProfile(Sandbox, "current/gloss"));
  Builds();
  const std::string file = CacheFiles().at(0);
  // The cache file itself is probed, because support for user attributes depends on the file
  // system it lies on.
  if (setxattr(file.c_str(), "user.probe", "", 0, 0) != 0)
    GTEST_SKIP() << "No extended attributes.";
  // Renaming keeps the modification times of the files inside, so the same path now leads to a
  // profile written before the cache file.
  fs::remove_all(Sandbox.Path("current"));
  fs::rename(Sandbox.Path("older"), Sandbox.Path("current"));
  EXPECT_TRUE(Builds());
}

TEST_F(ColorTables, AProfileChangedDuringTheBuildIsAMissNextTime) {
  const std::string text = Sandbox.Read("gloss.icc");
  // The same text is written back, so only the file's state on disk changes while the tables are
  // being computed.
  User.OnProgress = [&] { Sandbox.Write("gloss.icc", text); };
  Builds();
  EXPECT_TRUE(Builds());
}

TEST_F(ColorTables, WhatTheKeyDoesNotCoverBypassesTheCache) {
  Builds();
  const auto written = fs::last_write_time(CacheFiles().at(0));
  const auto bypasses = [&](auto& state, auto changed) {
    // The old value is put back after the build, so each case differs from the cached state in one
    // thing only. A bypass must neither read the file nor rewrite it.
    const auto before = std::exchange(state, changed);
    const bool built = Builds();
    state = before;
    return built && fs::last_write_time(CacheFiles().at(0)) == written;
  };
  EXPECT_TRUE(bypasses(Driver.DisableCachedLutSwitch, true));
  EXPECT_TRUE(bypasses(Driver.Color.Spaces.LabWhite, TColorTriple{0.9, 1, 0.9}));
  EXPECT_TRUE(bypasses(Driver.Color.Transform.MonitorBlackJ, 9.0F));
  EXPECT_TRUE(bypasses(Driver.DefaultProfileSwitch, true));
  EXPECT_THAT(User.Messages, ElementsAre(kWarning));
}

TEST_F(ColorTables, TheDefaultProfileSwitchPrintsInvertedRgb) {
  Assign(Settings.ProfilePath, "");
  Driver.DefaultProfileSwitch = true;
  Builds();
  // Nodes lie 4 levels apart: 10 gives 40, 20 gives 80, and 64 would give 256 but stops at 255.
  EXPECT_THAT(Node(10, 20, 64), ElementsAre(255, 40, 80, 255));
}

TEST_F(ColorTables, AMissingOrDamagedInkTableIsWarnedOfAndNotCached) {
  fs::resize_file(Sandbox.Path("gloss.LUT"), 2'197'103);
  Builds();
  // This file has the full length, one byte more than the one above, so only its contents can give
  // it away.
  Sandbox.Write("gloss.LUT", std::string(2'197'104, '\x7F'));
  Builds();
  EXPECT_THAT(Node(0, 0, 0), ElementsAre(255, 255, 255, 255));
  fs::remove(Sandbox.Path("gloss.LUT"));
  Builds();
  EXPECT_THAT(User.Messages, ElementsAre(kWarning, kWarning, kWarning));
  // Tables made without usable inks must not be stored, or a later job could pick them up after
  // the profile is repaired.
  EXPECT_THAT(CacheFiles(), IsEmpty());
}

TEST_F(ColorTables, ACacheFolderThatCannotBeMadeOnlyMeansNoCaching) {
  // A plain file takes the folder's name, so the folder cannot be created.
  ReplaceFile(*PrivateTempDir(Driver.System) + "Delvantix", "");
  EXPECT_TRUE(Builds());
  EXPECT_EQ(Driver.ColorTables.Channels(), 4);
}

TEST_F(ColorTables, AFailedBuildLeavesNoTablesSoRowsFail) {
  User.OnProgress = [] { throw std::bad_alloc(); };
  EXPECT_FALSE(PreparePrintJob(Driver, {1, 1}, {9, 9}, POMVEX_PIXELS_RGB, ""));
  EXPECT_THAT(User.Messages, ElementsAre(testing::EndsWith("Out of memory.")));
  EXPECT_FALSE(Driver.Color.InkLut);
  // The printer is opened by hand, as the preparation failed, so that the rows are refused for
  // want of tables rather than of an open printer.
  OpenPrinter(Driver);
  const uint8_t black = 0;
  EXPECT_FALSE(PrintRow(Driver, {&black, &black, &black, &black}, 1, -1));
  EXPECT_FALSE(PrintRow(Driver, {}, 1, 0));
  EXPECT_THAT(CacheFiles(), IsEmpty());
}

TEST_F(ColorTables, TheDisableGmaSwitchActsOnACopyOfTheMapping) {
  Builds();
  // The cached tables were built with the mapping disabled. The switch must lead to the same key
  // although the settings now enable it, hence the hit.
  Settings.GamutMapping.Disabled = false;
  Driver.DisableGmaSwitch = true;
  EXPECT_FALSE(Builds());
  EXPECT_FALSE(Settings.GamutMapping.Disabled);
  EXPECT_EQ(BytesOf(Driver.Color.Transform.CurrentGma), BytesOf(Settings.GamutMapping));
}

TEST_F(ColorTables, DoNotDependOnWhatWasLoadedOrPreviewedBefore) {
  Settings.GamutMapping.Disabled = false;
  // With the cache in use, the second build would just read the first one's file and prove
  // nothing.
  Driver.DisableCachedLutSwitch = true;
  Builds(POMVEX_PIXELS_LAB);
  const std::vector<uint8_t> first = Driver.ColorTables.Nodes;

  LoadProfile(Driver.Color, Sandbox.Write("other.icc", "[WhitePoint]\nZn=1.2"), false, 2);
  SetPreviewBitmap(Driver.Color, test::SamplePicture(40, 9));
  RenderPreviewLab(Driver.Color, {});
  Driver.Color.CurrentBlackGen = {};
  Driver.Color.Transform.GmaReadFlag = false;
  Builds(POMVEX_PIXELS_LAB);
  EXPECT_TRUE(Driver.ColorTables.Nodes == first);
  EXPECT_THAT(Node(63, 32, 32), ElementsAre(255, 255, 255, 255));
}

TEST_F(ColorTables, ASpotColourPatchesTheNodesThatRowsRead) {
  constexpr TLab kSpot = {50, 8, -32};
  Builds(POMVEX_PIXELS_LAB);
  // This is the grid node of kSpot: 32 of 64 steps is lightness 50, (34 - 32) * 4 is 8 and (24 -
  // 32) * 4 is -32.
  const std::vector<int> unmapped = Node(32, 34, 24);
  Settings.GamutMapping.Disabled = false;
  const auto patched = [&](std::array<int32_t, 3> centre, int32_t radius) {
    // Zeroing first lets the nodes that are no longer 0 in the first channel be counted as
    // patched. The last call's patch stays in the tables for the Node check below.
    std::ranges::fill(Driver.ColorTables.Nodes, 0);
    InsertSpotColor(Driver, centre, radius, kSpot);
    return kLutNodeCount -
           std::ranges::count(std::span(Driver.ColorTables.Nodes).first(kLutNodeCount), 0);
  };
  EXPECT_EQ(patched({9, 9, 9}, -1), 0);
  EXPECT_EQ(patched({300, 9, 9}, 2), 0);
  EXPECT_EQ(patched({255, 255, 255}, 2), 8);
  // Centre plus radius exceeds 32 bits here, while centre minus radius is 0, so the whole grid is
  // in reach.
  EXPECT_EQ(patched({INT32_MAX, 0, 0}, INT32_MAX), kLutNodeCount);
  EXPECT_EQ(patched({255, 0, 0}, 0), 2);
  EXPECT_EQ(Node(63, 0, 0), unmapped);
  EXPECT_EQ(BytesOf(Driver.Color.Transform.CurrentGma), BytesOf(Settings.GamutMapping));
}

}  // namespace
}  // namespace pomvex
