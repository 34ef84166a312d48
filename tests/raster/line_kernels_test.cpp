/*
 * Checks that the vectorised raster routines give byte for byte what the plain ones give, on each
 * target that ForEachTarget runs. Most tests make two copies of the same seeded random input, send
 * one through the plain routine and the other through the kernel, and compare the bytes. The first
 * part covers screening single lines, with helpers that build screens, ink and tasks; then come
 * level lookup, scaling, packing and the light-ink splits. The last part runs a whole engine
 * against TPlainEngine, a model of its output stream whose noise, screen origins and diffusion
 * errors advance row by row in step with the engine.
 */
#include "raster/line_kernels.h"

#include <gmock/gmock.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "raster/dot_packing.h"
#include "raster/light_inks.h"
#include "raster/line_scaling.h"
#include "raster/multi_engine.h"
#include "raster/plane_packing.h"
#include "support/memory_spooler.h"
#include "support/simd_targets.h"

namespace pomvex {
namespace {

using TBytes = std::vector<uint8_t>;

using test::ForEachTarget;

// The whole threshold table is filled whatever the size asked for, so the width and height only
// choose how much of it counts as the screen. The fixed seed gives the same screen on each run.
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
    // A new value is drawn at every fourth pixel, pixel 0 included, so the 128 above never reaches
    // the line. Of sixteen picks, one gives 255, one gives 0, one gives 252 to 255 and the rest
    // give any byte.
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

// The pointers are borrowed, so the screen, levels and noise must outlive the check that uses
// them.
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
    // Odd lines have a source of their own and are written over a filler of 0xAA, so that a pixel
    // left unwritten shows up. Even lines are screened in place and start as their own ink.
    plain.push_back(l % 2 ? TBytes(c.Width, 0xAA) : sources.back());
    fast.push_back(plain.back());
  }
  std::vector<TLineTask> plainTasks, fastTasks;
  std::vector<std::vector<uint16_t>> sourceLevels(lines);
  std::array<uint16_t, 256> packed;
  // PackLevels can refuse levels that do not fit its table. `packed` is then not to be read, and
  // the kernel gets no levels of the pixels even when the case asks for them.
  const bool looked = c.LookedUp && PackLevels(*c.Levels, packed);
  for (int l = 0; l < lines; ++l) {
    // Each line of a call has its own angle, one degree on from the line before, so the lines of
    // one call take different paths through the screen.
    TScreenVector vector = ScreenVectorAt(c.Degrees + l);
    if (c.Origin == TOrigin::Random) {
      vector.OriginU = static_cast<uint32_t>(random());
      vector.OriginV = static_cast<uint32_t>(random());
    } else if (c.Origin == TOrigin::NearWrap) {
      // The high halves reach 65536 a few pixels into the line, along either axis.
      vector.OriginU = 0xFFF40000u | static_cast<uint32_t>(random() & 0xFFFF);
      // The cast comes before the shift, so a negative difference wraps as unsigned. A width of
      // 1000 gives 10 - 1000 = -990, a high half of 64546, which is 990 short of 65536. A width of
      // 1 gives a high half of 9.
      vector.OriginV =
          static_cast<uint32_t>(10 - c.Width) << 16 | static_cast<uint32_t>(random() & 0xFFFF);
    }
    // Drawn once for each line, outside the lambda, because both tasks must begin at the same
    // place in the noise.
    const auto start = static_cast<uint8_t>(random());
    const auto task = [&](TBytes& line) {
      const std::span<const uint8_t> source = l % 2 ? sources[l] : line;
      return TLineTask{source, line, *c.Levels, *c.Noise, start, {}, 1, *c.Screen, vector};
    };
    plainTasks.push_back(task(plain[l]));
    fastTasks.push_back(task(fast[l]));
    if (looked) {
      sourceLevels[l].resize(c.Width);
      // The levels have to be looked up before the kernel runs, since an even line is its own
      // source and is overwritten by the screening. Only the kernel's task gets them; the plain
      // routine works from the pixels.
      LookUpLevels(fastTasks.back().Source, packed, sourceLevels[l]);
      fastTasks.back().SourceLevels = sourceLevels[l];
    }
  }
  for (const TLineTask& task : plainTasks) ScreenDitherRow(task);
  ScreenDitherLines(fastTasks);
  // A failed ASSERT returns from this helper alone, so a caller that wants to stop must ask
  // HasFatalFailure.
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
  // Both axes, both sides of 45 degrees, and the angles where reading the screen diagonally starts
  // to cross fewer strips than reading it along an axis.
  const double angles[] = {0, 90, 45, 15, 75, 30, 60, 0.5, 89.5, 37.3, 26.6, 63.4, 0.01, 89.99};
  // The generator and the counter start afresh in the lambda, so each target meets the same 882
  // cases: 7 widths by 14 angles by 9 screens. A case number in a failure message therefore means
  // the same case on another target.
  ForEachTarget([&](const std::string& target) {
    std::mt19937 random(11);
    int n = 0;
    for (const int width : widths) {
      for (const double degrees : angles) {
        for (const TSharedScreen& screen : screens) {
          // Half the cases give the levels of the pixels, as the engine does for shared rows.
          const TScreenCase c{width,           degrees,        screen.get(),
                              &levels[n % 6],  &noises[n % 3], static_cast<TOrigin>(n % 3),
                              (n / 3) % 2 == 0};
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

// Every angle in small steps, so that a line crosses each number of strips that a path can, on
// screens of equal sides (read along either axis or diagonally) and of unequal ones.
TEST(ScreenDitherLines, GivesThePlainRoutinesBytesAtEveryAngle) {
  const TSharedScreen screens[] = {RandomScreen(120, 120, 8), RandomScreen(64, 64, 9),
                                   RandomScreen(13, 200, 10)};
  const TLevels levels = BuildScreenLevels(3);
  const TNoiseTable noise = TDitherNoise(5).Table();
  ForEachTarget([&](const std::string& target) {
    std::mt19937 random(17);
    int n = 0;
    // This makes 129 angles, from 0.25 to about 89.85. With three screens to an angle, an odd
    // number, the parity of `n` flips for each screen from one angle to the next, so every screen
    // alternates between the two kinds of origin.
    for (double degrees = 0.25; degrees < 90; degrees += 0.7) {
      for (const TSharedScreen& screen : screens) {
        const TScreenCase c{97,      degrees, screen.get(),
                            &levels, &noise,  n % 2 ? TOrigin::Random : TOrigin::NearWrap};
        CheckScreenLines(c, 1, random,
                         target + " angle " + std::to_string(degrees) + " screen " +
                             std::to_string(screen->ScreenWidth));
        if (testing::Test::HasFatalFailure()) return;
        ++n;
      }
    }
  });
}

// Levels that do not fit the kernel's packed table, and noise beyond any job's.
TEST(ScreenDitherLines, GivesThePlainRoutinesBytesForAnyTable) {
  TLevels wide;
  for (int v = 0; v < 256; ++v) {
    // The values run from -20000 to 255 * 300 - 20000 = 56500, past both ends of what nine bits
    // hold. The codes are either negative or, at 70000, too large even for 16 bits.
    wide.Values[v] = v * 300 - 20000;
    wide.Codes[v] = v % 2 ? 70000 : -3;
  }
  TNoiseTable loud;
  // Gives noise from -1000 to 1000 in a scattered order: entry 0 is -1000, and entry 1 is 7919 %
  // 2001 - 1000 = 916. 7919 and 2001 share no factor, so the 256 entries all differ.
  for (int i = 0; i < 256; ++i) loud[i] = (i * 7919) % 2001 - 1000;
  const TLevels one = BuildScreenLevels(1);
  const TNoiseTable quiet = TDitherNoise(5).Table();
  const TSharedScreen screen = LoadBuiltInScreen(TBuiltInScreen::FINEDITHER1);
  ForEachTarget([&](const std::string& target) {
    std::mt19937 random(5);
    for (const double degrees : {0.0, 45.0, 90.0}) {
      CheckScreenLines({1000, degrees, screen.get(), &wide, &quiet, TOrigin::Random}, 3, random,
                       target + " wide levels");
      // The trailing true hands the kernel the levels of the pixels, so the loud noise is also met
      // on that path.
      CheckScreenLines({1000, degrees, screen.get(), &one, &loud, TOrigin::Random, true}, 3, random,
                       target + " loud noise");
    }
  });
}

// Inks at the same angle take the same path through the screen, in one call and in the next, where
// the kernel may read back the thresholds that it gathered; a screen changed where it lies must be
// read afresh, also once more screens have been met than the kernel keeps.
TEST(ScreenDitherLines, LinesOnOnePathGiveThePlainRoutinesBytes) {
  const TLevels normal = BuildScreenLevels(3);
  const TLevels split = BuildScreenLevels(6);
  const TNoiseTable noise = TDitherNoise(5).Table();
  // 65536 is a whole multiple of 128 but leaves 16 when divided by 120, so only with the side of
  // 120 does a position that wraps there land out of step with the repeats of the screen.
  for (const int side : {128, 120}) {
    // A copy in a local, so that its thresholds can be changed while its address stays the same.
    // It is declared outside the targets' lambda, so the changes made for one target are still
    // there for the next; the plain routine reads the same changed screen.
    TDitherScreen screen = *RandomScreen(side, side, 7);
    ForEachTarget([&](const std::string& target) {
      std::mt19937 random(23);
      const int width = 1001;
      // The second row's positions wrap round within a pair of pixels, where a side of 120 is
      // walked pixel by pixel.
      const uint32_t origins[] = {0, 0xFFF70000u};
      // Three lines share one path and two share another, and the two groups are interleaved, so a
      // path comes back after a different one.
      const double angles[] = {15, 45, 15, 15, 45};
      // Two rows, each in two calls, then the first row again after each of many changes.
      for (int call = 0; call < 4 + 2 * kMaxChannels; ++call) {
        // XOR with a nonzero constant always alters the threshold, so each of these calls differs
        // from the one before by one entry of the screen.
        if (call >= 4) screen.Thresholds[call][call % 7] ^= 0xA5;
        const int row = call < 4 ? call / 2 : 0;
        // The two calls of a row differ in their levels, and each line has its own noise start, so
        // only the thresholds along a path can be shared, not the finished pixels.
        const TLevels& levels = call % 2 ? split : normal;
        std::vector<TBytes> plain, fast;
        // The tasks point into the elements just pushed, so room is made for all of them first and
        // no element moves as the vectors grow.
        plain.reserve(std::size(angles)), fast.reserve(std::size(angles));
        std::vector<TLineTask> plainTasks, fastTasks;
        for (const double degrees : angles) {
          plain.push_back(MakeInk(width, random));
          fast.push_back(plain.back());
          TScreenVector vector = ScreenVectorAt(degrees);
          // The second row lies one row step on from its origin, the same advance that the engine
          // model below makes before each row. 0xFFF7 is 65527, 9 short of 65536.
          vector.OriginU = origins[row] + static_cast<uint32_t>(row) * vector.StepSin;
          vector.OriginV = static_cast<uint32_t>(row) * vector.StepCos;
          const auto start = static_cast<uint8_t>(random());
          plainTasks.push_back(
              {plain.back(), plain.back(), levels, noise, start, {}, 1, screen, vector});
          fastTasks.push_back(
              {fast.back(), fast.back(), levels, noise, start, {}, 1, screen, vector});
        }
        for (const TLineTask& task : plainTasks) ScreenDitherRow(task);
        ScreenDitherLines(fastTasks);
        for (size_t l = 0; l < plain.size(); ++l) {
          ASSERT_EQ(fast[l], plain[l])
              << target << " side " << side << " call " << call << " line " << l;
        }
      }
    });
  }
}

TEST(LookUpLevels, GivesTheLevelsOfEveryPixel) {
  TLevels levels;
  for (int v = 0; v < 256; ++v) {
    levels.Values[v] = 255 - v;
    levels.Codes[v] = v / 7;
  }
  std::array<uint16_t, 256> packed;
  ASSERT_TRUE(PackLevels(levels, packed));
  // The low nine bits hold the value and the seven above them the code. Ink 200 has the value 255
  // - 200 = 55 and the code 200 / 7 = 28. Seven bits end at 127, which is why the code of 128
  // below makes PackLevels refuse the table.
  EXPECT_EQ(packed[3], 252 | 0 << 9);
  EXPECT_EQ(packed[200], 55 | 28 << 9);
  EXPECT_EQ(packed[254], 511 | 1 << 9);  // too light to be screened
  TLevels tooMany = levels;
  tooMany.Codes[9] = 128;
  std::array<uint16_t, 256> unused;
  EXPECT_FALSE(PackLevels(tooMany, unused));

  ForEachTarget([&](const std::string& target) {
    std::mt19937 random(3);
    // A width of 0 checks that empty spans are accepted, and 7, 8 and 9 lie on either side of a
    // group of eight.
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

TEST(LineScaling, TakesTheNearestPixelOnEveryTarget) {
  // Pairs of source width and line width: widening by whole and uneven factors, equal widths, and
  // narrowing, such as 17 to 16 and 1000 to 333.
  const std::pair<int, int> sizes[] = {
      {1, 1},   {1, 40},    {2, 2},      {5, 16},    {16, 17},      {17, 16},     {3, 48},
      {20, 31}, {100, 100}, {1000, 333}, {2, 14401}, {3600, 14400}, {3601, 14401}};
  ForEachTarget([&](const std::string& target) {
    std::mt19937 random(9);
    for (const auto& [sourceWidth, width] : sizes) {
      TBytes source(sourceWidth);
      for (uint8_t& pixel : source) pixel = static_cast<uint8_t>(random());
      std::vector<uint16_t> words(sourceWidth);
      for (uint16_t& word : words) word = static_cast<uint16_t>(random());
      TBytes line(width, 0xAA);
      std::vector<uint16_t> wordLine(width, 0xAAAA);
      // Built anew under each target, so that its construction is tested there as well as its use.
      // One object serves both bytes and words.
      const TLineScaling scaling(sourceWidth, width);
      scaling.Scale(source, line);
      scaling.Scale(words, wordLine);
      for (int x = 0; x < width; ++x) {
        const int from = ScaleIndex(x, width, sourceWidth);
        ASSERT_EQ(line[x], source[from])
            << target << " " << sourceWidth << " to " << width << " at " << x;
        ASSERT_EQ(wordLine[x], words[from])
            << target << " words " << sourceWidth << " to " << width << " at " << x;
      }
    }
  });
}

// Codes for the bits of `packed`, one bit a dot, so that packing gives those bytes back.
TBytes DotsOf(const TBytes& packed) {
  TBytes dots;
  for (const uint8_t byte : packed) {
    // The highest bit comes first: 0x5A gives 0, 1, 0, 1, 1, 0, 1, 0.
    for (int bit = 7; bit >= 0; --bit) dots.push_back(byte >> bit & 1);
  }
  return dots;
}

// A span has no equality operator, so results are copied into vectors to be compared and printed.
TBytes Bytes(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

TEST(PackPlane, GivesThePlainRoutinesBytes) {
  std::mt19937 random(13);
  const auto randomCodes = [&](size_t size, int top) {
    TBytes codes(size);
    for (uint8_t& code : codes) code = static_cast<uint8_t>(random() % (top + 1));
    return codes;
  };
  // Few different bytes, so that repeats of every length start and end everywhere.
  const auto runs = [&](size_t size) {
    TBytes bytes;
    while (bytes.size() < size) {
      // About one repeat in four may be up to 140 bytes long, past the 128 that a single PackBits
      // repeat can hold; the others are 1 to 4. Neighbours may draw the same byte and join, and
      // the last repeat may overshoot, hence the resize.
      const uint8_t byte = std::array<uint8_t, 3>{0x00, 0xFF, 0x5A}[random() % 3];
      bytes.insert(bytes.end(), 1 + random() % (random() % 4 == 0 ? 140 : 4), byte);
    }
    bytes.resize(size);
    return bytes;
  };
  std::vector<std::pair<std::string, TBytes>> lines;
  for (const size_t size : {1, 2, 7, 8, 9, 10, 16, 17, 31, 33, 1000, 14401}) {
    const std::string name = " of " + std::to_string(size);
    lines.emplace_back("random 1-bit" + name, randomCodes(size, 1));
    lines.emplace_back("random 2-bit" + name, randomCodes(size, 3));
    lines.emplace_back("blank" + name, TBytes(size));
    lines.emplace_back("runs" + name, DotsOf(runs(size)));
    lines.emplace_back("codes beyond the bits" + name, randomCodes(size, 9));
    TBytes late = randomCodes(size, 1);
    // A 6 fits neither one bit nor two. In a line of 14401 it stands at 12960, after a long
    // stretch of codes that do fit in one bit; in a line of 1 it is the only code.
    late[size * 9 / 10] = 6;
    lines.emplace_back("one code beyond the bits, late" + name, late);
  }
  // A repeat cut at its longest, whose last bytes then begin a literal that runs on past the
  // change after them.
  TBytes cut(129, 0x33);
  // With at most 128 bytes to a repeat, 129 equal bytes leave one over and 258 leave two.
  cut.insert(cut.end(), {1, 2, 3, 4, 4, 4, 4, 4});
  TBytes cutTwice(258, 0x33);
  cutTwice.insert(cutTwice.end(), {1, 2, 2, 5, 5, 5, 6});
  for (const TBytes& packed : std::vector<TBytes>{cut,
                                                  cutTwice,
                                                  {7, 7, 7, 8},
                                                  {1, 2, 3, 3, 3, 4},
                                                  {7, 7, 7},
                                                  {9, 9, 9, 9, 1, 1, 1},
                                                  TBytes(130, 0xFF),
                                                  TBytes(129, 0xFF),
                                                  TBytes(128, 0xFF),
                                                  TBytes(127, 0x81),
                                                  TBytes(300, 0x42)}) {
    lines.emplace_back("bytes " + std::to_string(packed.size()), DotsOf(packed));
  }
  // Bytes that differ, then three or four equal ones at the end, for every length up to past the
  // widest vector, so that the end of a vector falls on each byte where a repeat may start.
  for (size_t size = 3; size <= 140; ++size) {
    for (const size_t equal : {3, 4}) {
      TBytes packed(size, 0x99);
      // The leading bytes are even, and neighbours differ even where k * 2 wraps past 255, so they
      // neither repeat nor match the odd 0x99. Size 10 with three equal gives 0, 2, 4 up to 12,
      // then three of 0x99. The sum is on the left because `size - equal` would wrap for size 3
      // and four equal.
      for (size_t k = 0; k + equal < size; ++k) packed[k] = static_cast<uint8_t>(k * 2);
      lines.emplace_back("bytes " + std::to_string(size) + " ending in " + std::to_string(equal),
                         DotsOf(packed));
    }
  }
  ForEachTarget([&](const std::string& target) {
    for (const auto& [name, codes] : lines) {
      for (const int bits : {1, 2}) {
        // Each routine gets its own copy of the codes, so that nothing one writes into its line
        // can reach the other.
        TBytes plainLine = codes, fastLine = codes;
        TBytes plain(MaxPackBitsSize(PackedSize(codes.size(), bits)));
        TBytes fast(plain.size());
        const TBytes expected = Bytes(PackBitsEncode(PackDots(plainLine, bits), plain));
        ASSERT_EQ(Bytes(PackPlane(fastLine, bits, fast)), expected)
            << target << " " << name << ", " << bits << " bits";
      }
    }
  });
}

TEST(SplitInkLines, GiveThePlainSplitsOnEveryTarget) {
  ForEachTarget([&](const std::string& target) {
    std::mt19937 random(21);
    for (const size_t size : {1, 15, 33, 1001}) {
      for (const int bits : {1, 2}) {
        TBytes codes(size);
        for (uint8_t& code : codes) code = static_cast<uint8_t>(random() % 12);  // some beyond
        // 255 is what a byte keeps of a code of -1, so the largest byte is always among the codes.
        codes[0] = 255;
        TBytes plainDark = codes, plainMiddle(size), plainLight(size);
        // The kernel's outputs start as 0xAA and the plain ones as 0, so a pixel that either side
        // leaves unwritten makes the two differ.
        TBytes fastDark = codes, fastMiddle(size, 0xAA), fastLight(size, 0xAA);
        SplitInk2(plainDark, plainLight, bits);
        SplitInkLines(fastDark, {}, fastLight, bits);
        ASSERT_EQ(fastDark, plainDark) << target << " two inks, " << size << ", " << bits;
        ASSERT_EQ(fastLight, plainLight) << target << " two inks, " << size << ", " << bits;
        // The split above wrote into the dark lines, so both start again from the codes.
        plainDark = fastDark = codes;
        SplitInk3(plainDark, plainMiddle, plainLight, bits);
        SplitInkLines(fastDark, fastMiddle, fastLight, bits);
        ASSERT_EQ(fastDark, plainDark) << target << " three inks, " << size << ", " << bits;
        ASSERT_EQ(fastMiddle, plainMiddle) << target << " three inks, " << size << ", " << bits;
        ASSERT_EQ(fastLight, plainLight) << target << " three inks, " << size << ", " << bits;
      }
    }
  });
}

// The engine's stream, stated with the plain routines alone: screen or diffuse each line, split
// the light inks, pack, compress and frame every plane.
class TPlainEngine {
 public:
  // Copies the screen vectors and reads the width, ink set and dither method from the engine, so
  // build it once the engine is fully set up and before its first row. The engine and the screens
  // are held by reference and must outlive it.
  TPlainEngine(const TPrintEngine_Multi& engine, int noise, const TScreens& screens)
      : Engine(engine), Noise(noise), Screens(screens) {
    const int levels = DotLevels(engine.BitsPerDot);
    // A split ink is screened with the levels of all its shades together: with ink set 4, three
    // times the levels of a single dot.
    const int shades = engine.InkSet == 4 ? 3 : engine.InkSet == 2 || engine.InkSet == 3 ? 2 : 1;
    const auto build =
        engine.DitherMethod == kErrorDiffusion ? BuildDiffusionLevels : BuildScreenLevels;
    Normal = build(levels);
    Split = build(levels * shades);
    Vectors = engine.Rows.ScreenVectors;
    for (auto& errors : ErrorRows) errors.assign(engine.Rows.Width + 8, 0);
  }

  // The lines are taken by value because screening and splitting overwrite them, while the caller
  // sends the same ink again for the following rows.
  std::string PrintRow(std::vector<TBytes> lines, int direction) {
    const TRowBuffers& rows = Engine.Rows;
    // All channels with normal levels go first, then the split ones. Each channel draws the next
    // start from the shared noise, so this order decides which start an ink gets, and another
    // order would change the bytes.
    for (const auto& [flag, levels] : {std::pair{TChannelFlag::NormalLevels, &Normal},
                                       std::pair{TChannelFlag::SplitLevels, &Split}}) {
      for (int c = 0; c < rows.ChannelCount; ++c) {
        if (rows.ChannelFlags[c] != flag) continue;
        // The origin advances before the line is screened, so the first row already lies one step
        // from the starting vector. This happens for error diffusion too, where the screen goes
        // unused.
        Vectors[c].OriginU += Vectors[c].StepSin;
        Vectors[c].OriginV += Vectors[c].StepCos;
        const bool own = Engine.DitherMethod == kChannelScreens && Screens.ChannelScreens[c];
        const TLineTask task{
            lines[c],          lines[c],
            *levels,           Noise.Table(),
            Noise.NextStart(), ErrorRows[c],
            direction,         own ? *Screens.ChannelScreens[c] : *Screens.CurrentScreen,
            Vectors[c]};
        (Engine.DitherMethod == kErrorDiffusion ? ErrorDiffuseRow : ScreenDitherRow)(task);
      }
    }
    const int bits = Engine.BitsPerDot;
    if (Engine.InkSet == 2)
      SplitInk2(lines[1], lines[4], bits), SplitInk2(lines[2], lines[5], bits);
    if (Engine.InkSet == 3)
      SplitInk2(lines[1], lines[6], bits), SplitInk2(lines[2], lines[7], bits);
    if (Engine.InkSet == 4) {
      SplitInk3(lines[1], lines[4], lines[6], bits);
      SplitInk3(lines[2], lines[5], lines[7], bits);
    }
    std::string bytes;
    for (int plane = 0; plane < Engine.Channels; ++plane) {
      TBytes buffer(rows.PackBuffer.size());
      const auto data = PackBitsEncode(PackDots(lines[plane], bits), buffer);
      // Each plane is framed as an escape sequence with its byte count, ending in V, or in W for
      // the last plane of the row. Five bytes of a plane that is not the last are sent as ESC*b5V
      // and then the bytes.
      bytes += "\x1B*b" + std::to_string(data.size()) + (plane + 1 < Engine.Channels ? "V" : "W");
      bytes.append(data.begin(), data.end());
    }
    return bytes;
  }

 private:
  const TPrintEngine_Multi& Engine;
  TDitherNoise Noise;
  const TScreens& Screens;
  TLevels Normal, Split;
  std::array<TScreenVector, kMaxChannels> Vectors;
  std::array<std::vector<int32_t>, kMaxChannels> ErrorRows;
};

struct TEngineCase {
  int InkSet;
  int DotStyle;
  int Method;
  std::array<double, kMaxChannels> Angles;
};

// Rows of ink values as a job sends them: each source row for about four rows, through the lines'
// sources or written into the lines.
enum class TRowSource { Lines, Shared, SharedWithUnscaled };

void CheckEngine(const TEngineCase& c, TRowSource from, const std::string& name) {
  constexpr int kSourceWidth = 250;
  constexpr int kWidth = 1001;
  constexpr int kNoise = 5;
  TScreens screens;
  if (c.Method == kFineScreen)
    screens.CurrentScreen = LoadBuiltInScreen(TBuiltInScreen::FINEDITHER);
  if (c.Method == kChannelScreens) {
    // Only the even channels get a screen, so the odd ones exercise the fallback to the current
    // screen. Channel 2 gets one of 122 by 253.
    for (int channel = 0; channel < kMaxChannels; channel += 2) {
      screens.ChannelScreens[channel] = RandomScreen(120 + channel, 255 - channel, channel);
    }
  }
  TPrintEngine_Multi engine;
  engine.DotStyle = c.DotStyle;
  engine.SetColorMode(c.InkSet);
  engine.Screens = screens;
  engine.SetDitherMode(c.Method);
  engine.InitDitherNoise(kNoise);
  engine.AllocBuffers(engine.Channels, engine.BitsPerDot, kWidth, c.Method == kErrorDiffusion);
  engine.ConfigureChannels();
  engine.SetScreenAngles(c.Angles);
  test::TMemorySpooler spooler;
  engine.OpenPrinter(spooler, {});
  // Built after the angles are set and before any row is printed, so that both sides start from
  // the same origins and the same noise.
  TPlainEngine plain(engine, kNoise, screens);

  std::mt19937 random(17);
  // Channels from this count on stay at 255 in the model's input. With ink sets 2, 3 and 4 these
  // include the light inks, whose lines the splits fill.
  const int colours = c.InkSet == 1 || c.InkSet == 3 ? 6 : 4;
  const TLineScaling scaling(kSourceWidth, kWidth);
  std::vector<TBytes> scaled(engine.Channels, TBytes(kWidth, 255));
  std::vector<TBytes> unscaled(engine.Channels, TBytes(kSourceWidth, 255));
  for (int row = 0; row < 14; ++row) {
    // New ink comes at rows 0, 4, 8, 12 and 13, so three sources last four rows each and two last
    // a single row.
    const bool next = row % 4 == 0 || row == 13;
    if (next) {
      for (int channel = 0; channel < colours; ++channel) {
        unscaled[channel] = MakeInk(kSourceWidth, random);
        scaling.Scale(unscaled[channel], scaled[channel]);
      }
    }
    engine.ClearLines();
    if (from != TRowSource::Lines) {
      for (int channel = 0; channel < engine.Channels; ++channel) {
        // New ink is scaled into the same buffer, so the span alone does not show that its
        // contents changed; SourcesUnchanged has to say so.
        engine.Rows.Sources[channel] = scaled[channel];
        if (from == TRowSource::SharedWithUnscaled) {
          engine.Rows.UnscaledSources[channel] = unscaled[channel];
        }
      }
      engine.Rows.SourcesUnchanged = !next;
      if (from == TRowSource::SharedWithUnscaled) engine.Rows.SourceScaling = &scaling;
    } else {
      for (int channel = 0; channel < colours; ++channel)
        engine.Rows.Lines[channel] = scaled[channel];
    }
    // Flipped before either side prints, so both run the row in the same direction and successive
    // rows alternate, which matters to error diffusion.
    engine.Rows.Direction = -engine.Rows.Direction;
    const std::string expected = plain.PrintRow(scaled, engine.Rows.Direction);
    // Drops what opening the printer and earlier rows have sent, leaving the bytes of this row
    // alone to compare.
    spooler.Bytes.clear();
    engine.PrintRow();
    ASSERT_EQ(spooler.Bytes, expected) << name << " row " << row;
  }
}

TEST(PrintEngineKernels, SendThePlainRoutinesStreamOnEveryTarget) {
  const std::array<double, kMaxChannels> straight{};
  const std::array<double, kMaxChannels> turned = {45, 15, 75, 90, 0, 30, 60, 37.5};
  const TEngineCase cases[] = {
      {0, 0, kBayerScreen, straight},    {0, 0, kFineScreen, turned},
      {1, 3, kClusteredScreen, turned},  {2, 0, kFineScreen, straight},
      {2, 4, kBayerScreen, turned},      {3, 3, kFineScreen, straight},
      {3, 3, kFineScreen, turned},       {4, 0, kChannelScreens, turned},
      {4, 5, kBayerScreen, straight},    {5, 3, kChannelScreens, straight},
      {0, 0, kErrorDiffusion, straight}, {3, 3, kErrorDiffusion, straight},
  };
  ForEachTarget([&](const std::string& target) {
    for (const TEngineCase& c : cases) {
      for (const TRowSource from :
           {TRowSource::Lines, TRowSource::Shared, TRowSource::SharedWithUnscaled}) {
        const std::string name = target + " ink set " + std::to_string(c.InkSet) + " style " +
                                 std::to_string(c.DotStyle) + " method " +
                                 std::to_string(c.Method) + " source " +
                                 std::to_string(static_cast<int>(from));
        // Each check builds a new engine, so no noise, origins or diffusion errors carry over from
        // one case, source or target to the next.
        CheckEngine(c, from, name);
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  });
}

}  // namespace
}  // namespace pomvex
