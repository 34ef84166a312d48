/*
 * Exercises the driver as a shared library seen from outside: its symbols, its loading and
 * unloading, and its answers to calls that come out of turn or with unusable arguments. Some tests
 * call it through the fixture's Plugin object; others run nm or a separate C host on the same
 * driver file and judge the file that this leaves in Sandbox. A few read state of the whole
 * process, such as its thread list or heap, before or after the calls.
 */
#include <dlfcn.h>
#include <malloc.h>

#include <filesystem>
#include <set>

#include "base/bytes.h"
#include "support/plugin_test.h"
#include "support/print_stream.h"

namespace pomvex {
namespace {

using testing::Each;
using Guest = test::TPluginTest;

TEST_F(Guest, ExportsTheEntryPointsAndNothingElse) {
  // The closing quote of the output path is part of the name passed to Sandbox.Path, so the shell
  // sees the whole path inside one pair of quotes.
  ASSERT_EQ(
      std::system(("nm -Dj --defined-only '" DRIVER_FILE "' >'" + Sandbox.Path("names'")).c_str()),
      0);
  std::istringstream names(Sandbox.Read("names"));
  const std::set<std::string> exported(std::istream_iterator<std::string>(names), {});
#define NAME_OF(name) #name,
  EXPECT_EQ(exported,
            (std::set<std::string>{POMVEX_FURTHER_ENTRY_POINTS(NAME_OF) "Query_Printer"}));
  // The set above is built from the header's own list, so a name dropped from both would go
  // unnoticed without this count.
  EXPECT_EQ(exported.size(), 32);
}

TEST_F(Guest, AFileThatIsNoDriverGivesAnInvalidObject) {
  Dl_info otherLibrary{};
  // The library that holds getpid loads properly but lacks the driver's entry points, which is a
  // different case from a missing file or a text file.
  dladdr(dlsym(RTLD_DEFAULT, "getpid"), &otherLibrary);
  for (const std::string& file :
       {Sandbox.Path("missing"), Sandbox.Write("text", "x"), std::string(otherLibrary.dli_fname)}) {
    const TPluginObject object(file);
    EXPECT_FALSE(object.Valid() || object.SetDatatype(POMVEX_PROFILE_PATH, "x") != 0) << file;
  }
}

TEST_F(Guest, TheLoaderAnnouncesTheOwnerWindowAndWithdrawsIt) {
  // The temporary object dies at the end of its statement, so one call shows both messages: the
  // window number on loading and an empty text on unloading.
  EXPECT_EQ(test::MessagesOf([] { TPluginObject(ECHO_DRIVER_FILE, 77); }), "23=77;23=;");
}

TEST_F(Guest, ReallyUnloadsEvenInMidJobAndStartsFresh) {
  ASSERT_TRUE(Begin({9, 9}, {9, 9}, POMVEX_PIXELS_INK));
  Plugin.reset();
  // With RTLD_NOLOAD, dlopen gives a handle only to a library that is still resident, so null
  // proves that the open job did not keep the driver loaded.
  EXPECT_EQ(dlopen(DRIVER_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr);
  Reload();
  EXPECT_EQ(BytesOf(Settings()), std::string(2240, '\0'));
  EXPECT_EQ(Plugin->Plugin_EndDoc(), 1);
}

// Under the sanitizers this is also the test for leaks.
TEST_F(Guest, AHostWrittenInCExitsCleanlyWhetherOrNotItUnloads) {
  // Each word is both the host's mode and the name of its output file.
  for (const std::string ending : {"unload", "stay", "atexit"}) {
    const std::string command =
        "'" C_HOST_FILE "' '" DRIVER_FILE "' '" + Sandbox.Path(ending) + "' " + ending;
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_THAT(test::ReadRaster(Sandbox.Read(ending)).Coverage(),
                testing::ElementsAre(1, 0, 0, 0));
  }
}

TEST_F(Guest, StartsNoThreadEvenForLargePictures) {
  QImage picture = test::SamplePicture(1500, 1000);
  const TBitmap bitmap = test::HostBitmapOf(picture);
  Plugin->SetDatatype(POMVEX_PROFILE_PATH, test::WriteSampleProfile(Sandbox));
  Plugin->Plugin_Load_Profile();
  Plugin->Set_Plugin_Preview(&bitmap);
  for (const int32_t kind : {POMVEX_GAMUT_PLOT, POMVEX_SOFT_PROOF})
    std::free(Plugin->Get_GMA_Data(kind, 0, 1500, 1500));
  // The kernel keeps one entry here for each thread, so 1 means that the main thread is alone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}), 1);
}

TEST_F(Guest, JobCallsFailOutsideAJob) {
  const uint8_t pixel = 0;
  EXPECT_THAT(
      (std::array<int, 9>{
          Plugin->Plugin_OpenPrinter(), Plugin->Plugin_StartDoc(&Name), Plugin->Plugin_StartPage(1),
          Plugin->Plugin_PrintRow(&pixel, &pixel, &pixel, &pixel, 1, 1, -1),
          Plugin->Plugin_EndPage(), Plugin->Plugin_StartCut(), Plugin->Plugin_PrintVector(0, 1, 1),
          Plugin->Plugin_EndCut(), Plugin->Plugin_EndDoc()}),
      Each(1));
  // These two calls return nothing; the status after them shows that they did not count as an
  // abort, whereas Plugin_ClosePrinter sets it.
  Plugin->Insert_SpotColor(1, 2, 3, 4, 5, 6, 7);
  Plugin->Finalize_PrintJob();
  EXPECT_EQ(Plugin->Plugin_Status(), 0);
  Plugin->Plugin_ClosePrinter();
  EXPECT_EQ(Plugin->Plugin_Status(), 1);
}

TEST_F(Guest, NullPointersAndSenselessBitmapsAreFailures) {
  Plugin->Query_Printer(nullptr);
  Plugin->Set_Plugin_Data(nullptr, 2240);
  Plugin->Get_Plugin_Datatype(POMVEX_PROFILE_PATH, nullptr);
  Plugin->Get_Plugin_Settings(nullptr);
  Plugin->Get_GMA_Desc(0, nullptr);
  Plugin->Set_Plugin_Preview(nullptr);
  EXPECT_EQ(Plugin->Get_Plugin_Data(nullptr), 2240);
  // These calls return false on failure, while the job calls below return nonzero on failure.
  EXPECT_FALSE(Plugin->Set_Plugin_Datatype(POMVEX_PROFILE_PATH, nullptr) ||
               Plugin->Plugin_SpoolPrintJob(nullptr));
  EXPECT_TRUE(Plugin->Prepare_PrintJob(1, 1, 1, 1, POMVEX_PIXELS_INK, nullptr));
  EXPECT_TRUE(Plugin->Plugin_Rip_BMP(nullptr, POMVEX_PIXELS_INK, {1, 1}, 1, &Name, &Name));

  ASSERT_TRUE(Begin({1, 1}, {9, 9}, POMVEX_PIXELS_INK));
  uint8_t bytes[8] = {};
  EXPECT_TRUE(Plugin->Plugin_StartDoc(nullptr) &&
              Plugin->Plugin_PrintRow(bytes, bytes, bytes, nullptr, 1, 9, -1));
  // One fault each: no pixels, no width, negative height, 8 bits a pixel, a stride of 4 bytes
  // where two 32-bit pixels need 8, and a negative stride.
  for (const TBitmap& bad : {TBitmap{1, 1, 32, 4, nullptr},
                             {0, 1, 32, 4, bytes},
                             {1, -1, 32, 4, bytes},
                             {1, 1, 8, 4, bytes},
                             {2, 1, 32, 4, bytes},
                             {1, 2, 32, -4, bytes}}) {
    EXPECT_THAT(
        test::MessagesOf([&] {
          EXPECT_TRUE(Plugin->Plugin_Rip_BMP(&bad, POMVEX_PIXELS_INK, {72, 72}, 1, &Name, &Name));
        }),
        testing::HasSubstr("bitmap"));
  }
}

TEST_F(Guest, AJobsMemoryDoesNotGrowWithItsLength) {
  // Large blocks are mapped separately and counted in hblkhd, so both figures are needed.
  const auto inUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
  const QImage picture = test::SamplePicture(200, 50);
  ASSERT_TRUE(Begin(picture.size(), {2000, 3000}, POMVEX_PIXELS_INK));
  const size_t before = inUse();
  ASSERT_TRUE(SendRows(picture, {2000, 3000}));
  EXPECT_LT(inUse(), before + 50'000);
  EXPECT_GT(std::filesystem::file_size(Sandbox.Path("out.prn")), 1'000'000);
}

}  // namespace
}  // namespace pomvex
