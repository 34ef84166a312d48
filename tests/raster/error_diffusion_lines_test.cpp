#include "raster/line_kernels.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "raster/light_inks.h"
#include "support/simd_targets.h"

namespace pomvex {
namespace {

using TBytes = std::vector<uint8_t>;
using TErrors = std::vector<int32_t>;

// Smooth and Flat are where a segment that ran from a wrong carry takes longest to meet its true
// run.
enum class TInk { Random, Blank, Full, Ramp, NearBlank, BlankRuns, Smooth, Flat };

TBytes MakeInk(TInk kind, int width, std::mt19937& random) {
  TBytes ink(width);
  for (int i = 0; i < width; ++i) {
    switch (kind) {
      case TInk::Random:
        ink[i] = static_cast<uint8_t>(random());
        break;
      case TInk::Blank:
        ink[i] = 255;
        break;
      case TInk::Full:
        ink[i] = 0;
        break;
      case TInk::Ramp:
        ink[i] = static_cast<uint8_t>(i * 7 / 3);
        break;
      case TInk::NearBlank:
        ink[i] = random() % 3 == 0 ? 254 : 255;
        break;
      case TInk::BlankRuns:
        ink[i] = (i / 37) % 2 ? 255 : static_cast<uint8_t>(random());
        break;
      case TInk::Smooth:
        ink[i] = static_cast<uint8_t>(128 + 100 * std::sin(i * 0.001));
        break;
      case TInk::Flat:
        ink[i] = 100;
        break;
    }
  }
  return ink;
}

// Several rows of a few lines, run by both routines; the error rows carry over from row to row.
struct TRows {
  int Width;
  int Lines;
  TLevels Levels;
  TNoiseTable Noise;
  TInk Ink;
  size_t ErrorSlots;  // beyond the width
  bool InPlace;       // the source is the line itself, as in the print engine

  void Check(int rows, const std::string& name) const {
    std::mt19937 random(Width * 31 + Lines);
    TSharedScreen screen = BuildBayerScreen();
    std::vector<TErrors> plainErrors(Lines), fastErrors(Lines);
    for (int l = 0; l < Lines; ++l) {
      plainErrors[l].resize(Width + ErrorSlots);
      // Slots beyond those that the routine uses must stay as they are.
      for (int32_t& slot : plainErrors[l]) slot = static_cast<int32_t>(random() % 2001) - 1000;
      fastErrors[l] = plainErrors[l];
    }
    for (int row = 0; row < rows; ++row) {
      std::vector<TBytes> sources, plainLines, fastLines;
      std::vector<TLineTask> plainTasks, fastTasks;
      sources.reserve(Lines);
      plainLines.reserve(Lines);
      fastLines.reserve(Lines);
      for (int l = 0; l < Lines; ++l) {
        sources.push_back(MakeInk(Ink, Width, random));
        plainLines.push_back(InPlace ? sources.back() : TBytes(Width, 0xAA));
        fastLines.push_back(plainLines.back());
        const auto start = static_cast<uint8_t>(random());
        const int direction = (row + l) % 2 ? -1 : 1;
        const auto task = [&](TBytes& line, TErrors& errors) {
          return TLineTask{
              InPlace ? std::span<const uint8_t>(line) : std::span<const uint8_t>(sources.back()),
              line,
              Levels,
              Noise,
              start,
              errors,
              direction,
              *screen,
              {}};
        };
        plainTasks.push_back(task(plainLines.back(), plainErrors[l]));
        fastTasks.push_back(task(fastLines.back(), fastErrors[l]));
      }
      for (const TLineTask& task : plainTasks) ErrorDiffuseRow(task);
      ErrorDiffuseLines(fastTasks);
      for (int l = 0; l < Lines; ++l) {
        ASSERT_EQ(fastLines[l], plainLines[l]) << name << " row " << row << " line " << l;
        ASSERT_EQ(fastErrors[l], plainErrors[l]) << name << " row " << row << " line " << l;
      }
    }
  }
};

using test::ForEachTarget;

TNoiseTable Noise(int amount) { return TDitherNoise(amount).Table(); }

TEST(ErrorDiffuseLines, GivesThePlainRoutinesBytesOnEveryTarget) {
  const int widths[] = {0, 1, 2, 15, 16, 17, 33, 255, 1001, 14400, 37417};
  const int levelCounts[] = {1, 2, 3, 6, 9};
  const int noises[] = {0, 5, 128};
  const TInk inks[] = {TInk::Random,    TInk::Blank,     TInk::Full,   TInk::Ramp,
                       TInk::NearBlank, TInk::BlankRuns, TInk::Smooth, TInk::Flat};
  ForEachTarget([&](const std::string& target) {
    int n = 0;
    for (const int width : widths) {
      for (const int levels : levelCounts) {
        for (const int noise : noises) {
          const TRows rows{.Width = width,
                           .Lines = 1 + n % 8,
                           .Levels = BuildDiffusionLevels(levels),
                           .Noise = Noise(noise),
                           .Ink = inks[(n / 5) % std::size(inks)],
                           .ErrorSlots = n % 3 ? 8u : 2u,
                           .InPlace = n % 2 == 0};
          const std::string name = target + " width " + std::to_string(width) + " levels " +
                                   std::to_string(levels) + " noise " + std::to_string(noise) +
                                   " ink " + std::to_string((n / 5) % std::size(inks));
          rows.Check(3, name);
          if (testing::Test::HasFatalFailure()) return;
          ++n;
        }
      }
    }
  });
}

// Smooth tones make the segments that started from a wrong carry run long before they meet their
// first run, past the first chunk of steps, and short segments that never meet it pass a changed
// carry on to the next.
TEST(ErrorDiffuseLines, GivesThePlainRoutinesBytesWhereSegmentsMeetLate) {
  ForEachTarget([&](const std::string& target) {
    for (const int width : {14400, 40, 100}) {
      for (const int levels : {1, 6}) {
        const TRows rows{.Width = width,
                         .Lines = 4,
                         .Levels = BuildDiffusionLevels(levels),
                         .Noise = Noise(5),
                         .Ink = TInk::Smooth,
                         .ErrorSlots = 8,
                         .InPlace = true};
        rows.Check(6, target + " smooth width " + std::to_string(width));
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  });
}

// Tables that the lanes cannot look up, or only just can, and carried errors out of their range.
TEST(ErrorDiffuseLines, GivesThePlainRoutinesBytesForAnyTable) {
  TLevels odd;  // three steps, with codes that bytes cannot hold
  for (int v = 0; v < 256; ++v) {
    odd.Values[v] = v < 100 ? 0 : v < 200 ? 200 : 255;
    odd.Codes[v] = v < 100 ? 7 : v < 200 ? 300 : -2;
  }
  TLevels sixteen;  // the most steps the lanes take
  TLevels seventeen;
  for (int v = 0; v < 256; ++v) {
    sixteen.Values[v] = v / 16 * 17;
    sixteen.Codes[v] = 15 - v / 16;
    seventeen.Values[v] = std::min(v / 15 * 15, 255);
    seventeen.Codes[v] = v / 15;
  }
  TLevels uneven;  // steps too far from evenly apart for one multiplication to tell them
  for (int v = 0; v < 256; ++v) {
    const int piece = (v >= 10) + (v >= 20) + (v >= 200);
    uneven.Values[v] = piece * 85;
    uneven.Codes[v] = 3 - piece;
  }
  TLevels single;  // one step: no thresholds at all
  single.Values.fill(128);
  single.Codes.fill(1);
  TLevels outOfRange = BuildDiffusionLevels(2);
  outOfRange.Values[255] = 300;
  TNoiseTable loud{};
  loud[7] = 5000;

  const struct {
    const char* Name;
    TLevels Levels;
    TNoiseTable Noise;
  } cases[] = {
      {"screen levels", BuildScreenLevels(3), Noise(5)},
      {"odd codes", odd, Noise(5)},
      {"a single step", single, Noise(5)},
      {"uneven steps", uneven, Noise(5)},
      {"sixteen steps", sixteen, Noise(128)},
      {"seventeen steps", seventeen, Noise(5)},
      {"printed value out of range", outOfRange, Noise(5)},
      {"loud noise", BuildDiffusionLevels(1), loud},
  };
  ForEachTarget([&](const std::string& target) {
    for (const auto& c : cases) {
      for (const int lines : {1, 5}) {
        const TRows rows{.Width = 1001,
                         .Lines = lines,
                         .Levels = c.Levels,
                         .Noise = c.Noise,
                         .Ink = TInk::Random,
                         .ErrorSlots = 8,
                         .InPlace = true};
        rows.Check(3, target + " " + c.Name);
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  });
}

// Carried errors and noise at the very ends of what the lanes take, where their 16-bit sums come
// closest to overflowing and the clamps at 0 and 255 are hit hardest.
TEST(ErrorDiffuseLines, GivesThePlainRoutinesBytesAtTheEdgesOfTheLanesRange) {
  std::mt19937 random(11);
  TNoiseTable loudest;
  for (int32_t& n : loudest) n = random() % 2 ? 1024 : -1024;
  ForEachTarget([&](const std::string& target) {
    TSharedScreen screen = BuildBayerScreen();
    for (const int levels : {1, 3, 9}) {
      const TLevels table = BuildDiffusionLevels(levels);
      for (const TInk kind : {TInk::Random, TInk::Full, TInk::Blank, TInk::NearBlank}) {
        std::vector<TBytes> plain(5), fast(5);
        std::vector<TErrors> plainErrors(5, TErrors(1009)), fastErrors;
        for (TErrors& errors : plainErrors) {
          for (int32_t& slot : errors) slot = random() % 2 ? 16384 : -16384;
        }
        fastErrors = plainErrors;
        std::vector<TLineTask> plainTasks, fastTasks;
        for (int l = 0; l < 5; ++l) {
          plain[l] = MakeInk(kind, 1001, random);
          fast[l] = plain[l];
          const int direction = l % 2 ? -1 : 1;
          const auto start = static_cast<uint8_t>(random());
          plainTasks.push_back(
              {plain[l], plain[l], table, loudest, start, plainErrors[l], direction, *screen, {}});
          fastTasks.push_back(
              {fast[l], fast[l], table, loudest, start, fastErrors[l], direction, *screen, {}});
        }
        for (const TLineTask& task : plainTasks) ErrorDiffuseRow(task);
        ErrorDiffuseLines(fastTasks);
        const std::string name = target + " levels " + std::to_string(levels);
        ASSERT_EQ(fast, plain) << name;
        ASSERT_EQ(fastErrors, plainErrors) << name;
      }
    }
  });
}

TEST(ErrorDiffuseLines, TakesLinesWithHugeCarriedErrorsAndNoErrorRowsAsTheyCome) {
  ForEachTarget([&](const std::string& target) {
    const TLevels levels = BuildDiffusionLevels(1);
    const TNoiseTable noise = Noise(5);
    TSharedScreen screen = BuildBayerScreen();
    std::mt19937 random(7);
    std::vector<TBytes> plain(4), fast(4);
    std::vector<TErrors> plainErrors(4, TErrors(508)), fastErrors(4);
    plainErrors[1][250] = 40000;  // too large for the lanes
    plainErrors[2].clear();       // no diffusion at all
    plainErrors[3][0] = -40000;
    std::vector<TLineTask> plainTasks, fastTasks;
    for (int l = 0; l < 4; ++l) {
      plain[l] = MakeInk(TInk::Random, 500, random);
      fast[l] = plain[l];
      fastErrors[l] = plainErrors[l];
      plainTasks.push_back({plain[l], plain[l], levels, noise, 9, plainErrors[l], 1, *screen, {}});
      fastTasks.push_back({fast[l], fast[l], levels, noise, 9, fastErrors[l], 1, *screen, {}});
    }
    for (const TLineTask& task : plainTasks) ErrorDiffuseRow(task);
    ErrorDiffuseLines(fastTasks);
    EXPECT_EQ(fast, plain) << target;
    EXPECT_EQ(fastErrors, plainErrors) << target;
  });
}

// A single slot out of range anywhere sends its line the plain way, whether it lies in a segment
// read forwards, backwards or in the short last one, and the other lines still go through the
// lanes.
TEST(ErrorDiffuseLines, SendsALineWithOneHugeCarriedErrorThePlainWay) {
  const struct {
    int Direction;
    int Slot;
    int32_t Value;
  } cases[] = {
      {1, 3, 40000},     {1, 7000, -40000},   {1, 14399, 40000}, {-1, 2, -40000},
      {-1, 7001, 40000}, {-1, 14401, -40000}, {1, 9000, 30000},  {-1, 9000, -30000},
  };
  ForEachTarget([&](const std::string& target) {
    const TLevels levels = BuildDiffusionLevels(3);
    const TNoiseTable noise = Noise(128);
    TSharedScreen screen = BuildBayerScreen();
    for (const auto& c : cases) {
      std::mt19937 random(c.Slot);
      std::vector<TBytes> plain(3), fast(3);
      std::vector<TErrors> plainErrors(3, TErrors(14408)), fastErrors;
      for (TErrors& errors : plainErrors) {
        for (int32_t& slot : errors) slot = static_cast<int32_t>(random() % 2001) - 1000;
      }
      plainErrors[1][c.Slot] = c.Value;
      fastErrors = plainErrors;
      std::vector<TLineTask> plainTasks, fastTasks;
      for (int l = 0; l < 3; ++l) {
        plain[l] = MakeInk(TInk::Full, 14400, random);
        fast[l] = plain[l];
        plainTasks.push_back(
            {plain[l], plain[l], levels, noise, 3, plainErrors[l], c.Direction, *screen, {}});
        fastTasks.push_back(
            {fast[l], fast[l], levels, noise, 3, fastErrors[l], c.Direction, *screen, {}});
      }
      for (const TLineTask& task : plainTasks) ErrorDiffuseRow(task);
      ErrorDiffuseLines(fastTasks);
      const std::string name = target + " slot " + std::to_string(c.Slot);
      EXPECT_EQ(fast, plain) << name;
      EXPECT_EQ(fastErrors, plainErrors) << name;
    }
  });
}

// What happens to the lines between two rows that keep their errors.
enum class TTwist {
  None,
  Settled,              // the error rows are read between rows
  SameWayAgain,         // a row runs the way the one before ran
  PlainRow,             // a row whose table the lanes cannot look up
  Narrower,             // the lines lose pixels at their ends
  FewerLines,           // the last line is left out
  MixedWays,            // the lines of a row run both ways
  HugeSlotAtTheNearEnd  // the slot the kept errors pass by is out of the lanes' range
};

// Rows of lines that keep their errors from row to row, against the plain routine; the error rows
// are settled when read in between, and at the end.
void CheckKept(int width, int lines, int levelCount, int noise, TTwist twist, int rows,
               const std::string& name) {
  std::mt19937 random(width * 7 + lines + static_cast<int>(twist));
  TSharedScreen screen = BuildBayerScreen();
  const TLevels levels = BuildDiffusionLevels(levelCount);
  TLevels odd = levels;  // not a step function
  odd.Values[100] = 3;
  const TNoiseTable table = Noise(noise);
  std::vector<TErrors> plainErrors(lines), fastErrors(lines);
  for (int l = 0; l < lines; ++l) {
    plainErrors[l].resize(width + 8);
    for (int32_t& slot : plainErrors[l]) slot = static_cast<int32_t>(random() % 2001) - 1000;
    fastErrors[l] = plainErrors[l];
  }
  TKeptErrors kept;
  int direction = 1;
  for (int row = 0; row < rows; ++row) {
    const bool twisted = row == rows / 2;
    if (!(twisted && twist == TTwist::SameWayAgain)) direction = -direction;
    const bool fewer = twist == TTwist::FewerLines && row >= rows / 2 && lines > 1;
    const int count = fewer ? lines - 1 : lines;
    const int used = twist == TTwist::Narrower && row >= rows / 2 ? std::max(width - 37, 1) : width;
    if (twisted && twist == TTwist::HugeSlotAtTheNearEnd) {
      SettleErrorRows(kept);
      for (TErrors* errors : {&plainErrors[0], &fastErrors[0]}) {
        (*errors)[direction > 0 ? 0 : used + 1] = 40000;
      }
    }
    std::vector<TBytes> plain(count), fast(count);
    std::vector<TLineTask> plainTasks, fastTasks;
    for (int l = 0; l < count; ++l) {
      plain[l] = MakeInk(l % 2 ? TInk::Smooth : TInk::Random, used, random);
      fast[l] = plain[l];
      const int way = twisted && twist == TTwist::MixedWays && l % 2 ? -direction : direction;
      const TLevels& active = twisted && twist == TTwist::PlainRow ? odd : levels;
      const auto start = static_cast<uint8_t>(random());
      plainTasks.push_back(
          {plain[l], plain[l], active, table, start, plainErrors[l], way, *screen, {}});
      fastTasks.push_back(
          {fast[l], fast[l], active, table, start, fastErrors[l], way, *screen, {}, {}, &kept});
    }
    for (const TLineTask& task : plainTasks) ErrorDiffuseRow(task);
    ErrorDiffuseLines(fastTasks);
    ASSERT_EQ(fast, plain) << name << " row " << row;
    if (twisted && twist == TTwist::Settled) {
      SettleErrorRows(kept);
      ASSERT_EQ(fastErrors, plainErrors) << name << " row " << row;
    }
  }
  SettleErrorRows(kept);
  EXPECT_EQ(fastErrors, plainErrors) << name;
}

// The errors kept in the lanes give each row the plain routine's codes whichever way it runs, and
// the error rows it leaves once they are read, through every change that makes them go out to the
// error rows on the way.
TEST(ErrorDiffuseLines, KeepsTheErrorsFromRowToRowAsThePlainRoutineLeavesThem) {
  const int widths[] = {1, 2, 33, 64, 65, 1001, 14400, 14431, 37417};
  const TTwist twists[] = {
      TTwist::None,     TTwist::Settled,    TTwist::SameWayAgain, TTwist::PlainRow,
      TTwist::Narrower, TTwist::FewerLines, TTwist::MixedWays,    TTwist::HugeSlotAtTheNearEnd};
  ForEachTarget([&](const std::string& target) {
    int n = 0;
    for (const int width : widths) {
      for (const TTwist twist : twists) {
        const int lines = 1 + n % 5;
        const int levels = n % 3 == 0 ? 3 : 1;
        const int noise = n % 4 == 0 ? 0 : n % 4 == 1 ? 128 : 5;
        CheckKept(width, lines, levels, noise, twist, 7,
                  target + " width " + std::to_string(width) + " twist " +
                      std::to_string(static_cast<int>(twist)) + " lines " + std::to_string(lines));
        if (testing::Test::HasFatalFailure()) return;
        ++n;
      }
    }
  });
}

}  // namespace
}  // namespace pomvex
