#include "raster/line_kernels.h"

#include <gmock/gmock.h>
#include <hwy/highway.h>
#include <hwy/targets.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace pomvex {
namespace {

using TBytes = std::vector<uint8_t>;

void ForEachTarget(const std::function<void(const std::string&)>& check) {
  for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
    hwy::SetSupportedTargetsForTest(target);
    check(hwy::TargetName(target));
    if (testing::Test::HasFatalFailure()) break;
  }
  hwy::SetSupportedTargetsForTest(0);
}

TSharedScreen RandomScreen(int width, int height, uint32_t seed) {
  auto screen = std::make_shared<TDitherScreen>();
  std::mt19937 random(seed);
  for (auto& column : screen->Thresholds) {
    for (uint8_t& threshold : column) threshold = static_cast<uint8_t>(random());
  }
  screen->ScreenWidth = width;
  screen->ScreenHeight = height;
  return screen;
}

// Photographic detail widened four times, with blank and full stretches and the near-white values.
TBytes MakeInk(int width, std::mt19937& random) {
  TBytes ink(width);
  uint8_t value = 128;
  for (int i = 0; i < width; ++i) {
    if (i % 4 == 0) {
      const uint32_t pick = random() % 16;
      value = pick == 0   ? 255
              : pick == 1 ? 0
              : pick == 2 ? static_cast<uint8_t>(252 + random() % 4)
                          : static_cast<uint8_t>(random());
    }
    ink[i] = value;
  }
  return ink;
}

enum class TOrigin { Zero, Random, NearWrap };

struct TScreenCase {
  int Width;
  double Degrees;
  const TDitherScreen* Screen;
  const TLevels* Levels;
  const TNoiseTable* Noise;
  TOrigin Origin;
  bool LookedUp = false;  // the levels of the pixels are given
};

// All the lines of one call, screened by the kernel and, one by one, by the plain routine.
void CheckScreenLines(const TScreenCase& c, int lines, std::mt19937& random,
                      const std::string& name) {
  std::vector<TBytes> sources, plain, fast;
  for (int l = 0; l < lines; ++l) {
    sources.push_back(MakeInk(c.Width, random));
    plain.push_back(l % 2 ? TBytes(c.Width, 0xAA) : sources.back());
    fast.push_back(plain.back());
  }
  std::vector<TLineTask> plainTasks, fastTasks;
  std::vector<std::vector<uint16_t>> sourceLevels(lines);
  std::array<uint16_t, 256> packed;
  const bool looked = c.LookedUp && PackLevels(*c.Levels, packed);
  for (int l = 0; l < lines; ++l) {
    TScreenVector vector = ScreenVectorAt(c.Degrees + l);
    if (c.Origin == TOrigin::Random) {
      vector.OriginU = static_cast<uint32_t>(random());
      vector.OriginV = static_cast<uint32_t>(random());
    } else if (c.Origin == TOrigin::NearWrap) {
      // The high halves reach 65536 a few pixels into the line, along either axis.
      vector.OriginU = 0xFFF40000u | static_cast<uint32_t>(random() & 0xFFFF);
      vector.OriginV =
          static_cast<uint32_t>(10 - c.Width) << 16 | static_cast<uint32_t>(random() & 0xFFFF);
    }
    const auto start = static_cast<uint8_t>(random());
    const auto task = [&](TBytes& line) {
      const std::span<const uint8_t> source = l % 2 ? sources[l] : line;
      return TLineTask{source, line, *c.Levels, *c.Noise, start, {}, 1, *c.Screen, vector};
    };
    plainTasks.push_back(task(plain[l]));
    fastTasks.push_back(task(fast[l]));
    if (looked) {
      sourceLevels[l].resize(c.Width);
      LookUpLevels(fastTasks.back().Source, packed, sourceLevels[l]);
      fastTasks.back().SourceLevels = sourceLevels[l];
    }
  }
  for (const TLineTask& task : plainTasks) ScreenDitherRow(task);
  ScreenDitherLines(fastTasks);
  for (int l = 0; l < lines; ++l) ASSERT_EQ(fast[l], plain[l]) << name << " line " << l;
}

TEST(ScreenDitherLines, GivesThePlainRoutinesBytesOnEveryTarget) {
  const TSharedScreen screens[] = {
      BuildBayerScreen(),
      LoadBuiltInScreen(TBuiltInScreen::FINEDITHER),
      LoadBuiltInScreen(TBuiltInScreen::FINEDITHER1),
      LoadBuiltInScreen(TBuiltInScreen::FINEDITHER2),
      RandomScreen(256, 256, 1),
      RandomScreen(255, 255, 2),
      RandomScreen(1, 1, 3),
      RandomScreen(7, 13, 4),
      RandomScreen(200, 3, 5),
  };
  TLevels noDots;  // codes of 0 get -1 where a dot would be, which bytes keep as 255
  for (int v = 0; v < 256; ++v) noDots.Values[v] = v;
  const TLevels levels[] = {BuildScreenLevels(1), BuildScreenLevels(2), BuildScreenLevels(3),
                            BuildScreenLevels(6), BuildScreenLevels(9), noDots};
  const TNoiseTable noises[] = {TDitherNoise(0).Table(), TDitherNoise(5).Table(),
                                TDitherNoise(128).Table()};
  const int widths[] = {1, 2, 7, 31, 33, 1000, 14401};
  const double angles[] = {0, 90, 45, 15, 75, 30, 60, 0.5, 89.5, 37.3};
  ForEachTarget([&](const std::string& target) {
    std::mt19937 random(11);
    int n = 0;
    for (const int width : widths) {
      for (const double degrees : angles) {
        for (const TSharedScreen& screen : screens) {
          const TScreenCase c{width,          degrees,        screen.get(),
                              &levels[n % 6], &noises[n % 3], static_cast<TOrigin>(n % 3)};
          const std::string name =
              target + " width " + std::to_string(width) + " angle " + std::to_string(degrees) +
              " screen " + std::to_string(screen->ScreenWidth) + " case " + std::to_string(n);
          CheckScreenLines(c, 1 + n % 4, random, name);
          if (testing::Test::HasFatalFailure()) return;
          ++n;
        }
      }
    }
  });
}

// Levels that do not fit the kernel's packed table, and noise beyond any job's.
TEST(ScreenDitherLines, GivesThePlainRoutinesBytesForAnyTable) {
  TLevels wide;
  for (int v = 0; v < 256; ++v) {
    wide.Values[v] = v * 300 - 20000;
    wide.Codes[v] = v % 2 ? 70000 : -3;
  }
  TNoiseTable loud;
  for (int i = 0; i < 256; ++i) loud[i] = (i * 7919) % 2001 - 1000;
  const TLevels one = BuildScreenLevels(1);
  const TNoiseTable quiet = TDitherNoise(5).Table();
  const TSharedScreen screen = LoadBuiltInScreen(TBuiltInScreen::FINEDITHER1);
  ForEachTarget([&](const std::string& target) {
    std::mt19937 random(5);
    for (const double degrees : {0.0, 45.0, 90.0}) {
      CheckScreenLines({1000, degrees, screen.get(), &wide, &quiet, TOrigin::Random}, 3, random,
                       target + " wide levels");
      CheckScreenLines({1000, degrees, screen.get(), &one, &loud, TOrigin::Random, true}, 3, random,
                       target + " loud noise");
    }
  });
}

TEST(LookUpLevels, GivesTheLevelsOfEveryPixel) {
  TLevels levels;
  for (int v = 0; v < 256; ++v) {
    levels.Values[v] = 255 - v;
    levels.Codes[v] = v / 7;
  }
  std::array<uint16_t, 256> packed;
  ASSERT_TRUE(PackLevels(levels, packed));
  EXPECT_EQ(packed[3], 252 | 0 << 8);
  EXPECT_EQ(packed[200], 55 | 28 << 8);
  TLevels tooMany = levels;
  tooMany.Codes[9] = 256;
  std::array<uint16_t, 256> unused;
  EXPECT_FALSE(PackLevels(tooMany, unused));

  ForEachTarget([&](const std::string& target) {
    std::mt19937 random(3);
    for (const int width : {0, 1, 7, 8, 9, 33, 1001}) {
      const TBytes source = MakeInk(width, random);
      std::vector<uint16_t> looked(width);
      LookUpLevels(source, packed, looked);
      for (int i = 0; i < width; ++i) {
        ASSERT_EQ(looked[i], packed[source[i]]) << target << " width " << width << " at " << i;
      }
    }
  });
}

}  // namespace
}  // namespace pomvex
