// The closest-profile search finds, among the generic profiles that the build puts beside the
// host, one for every ink set and print mode, and it fits them in every respect.
#include <gmock/gmock.h>

#include <string>

#include "driver/profile_library.h"

namespace pomvex {
namespace {

constexpr const char* kInkSets[] = {"CMYK", "CMYK_OrGr", "CMYK_LCLM", "CMYK_OrGr_LCLM",
                                    "CMYK_LCLM_MCMM"};
constexpr const char* kModes[] = {"DRAFT", "NORMAL", "HIRES"};

TEST(GenericProfiles, SearchFindsOneForEachInkSetAndMode) {
  const TBlackGeneration current{};
  for (int inkSet = 0; inkSet < 5; ++inkSet) {
    for (const char* mode : kModes) {
      SCOPED_TRACE(std::string(kInkSets[inkSet]) + " " + mode);
      TProfileSearchInfo wanted = ReadProfileSearchInfo("", current);
      wanted.ProfileCategory = "CLR";
      wanted.PrinterCategory = "POMVEX_INK";
      wanted.InkSet = inkSet;
      wanted.ResolutionX = wanted.ResolutionY = 720;
      wanted.InkCategory = "GENERIC";
      wanted.MediaCategory = "GLOSSY";
      wanted.OutputCategory = mode;
      const std::string found = FindClosestProfile(GENERIC_PROFILE_DIR, wanted);
      ASSERT_FALSE(found.empty());
      const TProfileSearchInfo info = ReadProfileSearchInfo(found, current);
      EXPECT_EQ(ScoreProfileMatch(wanted, info), 5) << found;
      EXPECT_EQ(info.InkSet, inkSet) << found;
      EXPECT_EQ(info.InkSetName, kInkSets[inkSet]) << found;
      EXPECT_EQ(info.OutputCategory, mode) << found;
      EXPECT_TRUE(info.Generic) << found;
    }
  }
}

}  // namespace
}  // namespace pomvex
