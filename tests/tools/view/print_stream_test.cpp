/*
 * Joins byte strings by hand into print streams and checks what the reader makes of them. Most
 * streams come from the shared parts of a small job, its header, blank planes and trailer, with
 * other bytes spliced in by Edited where a case needs them. ReadPrintStream serves the cases that
 * look at dots, ScanPrintStream those that need the job's facts or its faults. The PackBits case
 * drives the codec directly, in both directions. The offsets expected of faults rest on the
 * lengths that the first case pins, so a change to the shared parts calls for a recount.
 */
#include "view/print_stream.h"

#include <gmock/gmock.h>

#include "hand_streams.h"
#include "support/wide_job_stream.h"
#include "view/packbits.h"

namespace pomvex::view {
namespace {

using namespace std::string_literals;
using test::kBlankLastPlane;
using test::kBlankPlane;
using test::kBlankRow;
using test::kSmallHeader;
using test::kSmallJob;
using test::kTrailer;
using testing::ElementsAre;
using testing::HasSubstr;

// A stream with `bytes` in place of those from `at` to `end`.
std::string Edited(std::string stream, size_t at, size_t end, const std::string& bytes) {
  // The new bytes may be longer or shorter than the old, which moves whatever follows: putting
  // "2000" over the one digit at 176 shifts the rest by three. Offsets up to `at` stay true.
  return stream.replace(at, end - at, bytes);
}

TEST(PrintStream, TheHandMadeJobHasTheLengthsCountedByHand) {
  // If one of these fails, the offsets in the table of faults are off as well, so look here first.
  EXPECT_EQ(kSmallHeader.size(), 220);
  EXPECT_EQ(kBlankRow.size(), 32);
  EXPECT_EQ(kTrailer.size(), 50);
}

TEST(PrintStream, ReadsTheHeadersValues) {
  const TPrintStream job = ReadPrintStream(kSmallJob);
  EXPECT_TRUE(job.HasRaster);
  EXPECT_EQ(job.Settings.Credit, "test");
  EXPECT_EQ(job.Settings.Resolution, 720);
  EXPECT_EQ(job.Settings.Passes, 4);
  EXPECT_EQ(job.Settings.DryingTime, 0);
  EXPECT_FALSE(job.Settings.CropMarks);
  // An inch is 1016 plotter units, and fractions are dropped: 4 rows at 720 dpi give 4 x 1016 /
  // 720 = 5.64, so 5, and 11 dots give 15.52, so 15.
  EXPECT_EQ(job.Raster.PlotLength, 5);
  EXPECT_EQ(job.Raster.PlotWidth, 15);
  EXPECT_EQ(job.Raster.SourceWidth, 11);
  EXPECT_EQ(job.Raster.SourceHeight, 4);
  EXPECT_EQ(job.Raster.Resolution, 720);
  // Two less than the source width of 11, just as the 2 rows are two less than the source height
  // of 4.
  EXPECT_EQ(job.Width, 9);
  EXPECT_EQ(job.ResolutionY, 720);
  EXPECT_EQ(job.RowCount, 2);
  EXPECT_EQ(job.BitsPerDot, 1);
  EXPECT_THAT(job.Inks, ElementsAre(TInk::Black, TInk::Cyan, TInk::Magenta, TInk::Yellow));
  // Unpacked planes hold a byte a dot, row after row: 9 dots by 2 rows make 18.
  EXPECT_EQ(job.Planes, std::vector(4, std::vector<uint8_t>(18, 0)));
}

// The job of 7198 by 1000 dots from the description of the stream, with a dot of cyan at 9 and a
// cut from (10, 20.5) mm to (-0.0625, 0.1875) mm.
TEST(PrintStream, ReadsAWideJobWithItsDotsAndCuts) {
  const TPrintStream job = ReadPrintStream(test::kWideJobStream);
  EXPECT_EQ(job.Width, 7198);
  // The 1000 rows count as 1002 here: 1002 x 1016 / 720 = 1413.9, cut to 1413.
  EXPECT_EQ(job.Raster.PlotLength, 1413);
  EXPECT_EQ(job.ResolutionY, 720);
  // Rows are counted as they come in the stream, not taken from the header, which announces far
  // more.
  EXPECT_EQ(job.RowCount, 1);
  const auto& cyan = job.DotsOf(TInk::Cyan);
  // The count and the lookup below belong together: one dot in the whole plane, and that one at 9.
  EXPECT_EQ(std::count(cyan.begin(), cyan.end(), 1), 1);
  EXPECT_EQ(job.Dot(1, 0, 9), 1);
  EXPECT_EQ(std::count(job.Planes[0].begin(), job.Planes[0].end(), 0), 7198);
  ASSERT_EQ(job.Cuts.size(), 1);
  // The coordinate along the media comes first, at 40 units a millimetre: 20.5 mm is 820 and 10 mm
  // is 400. The second point falls on halves, 7.5 and -2.5, which stand in the stream as 8 and -2.
  EXPECT_THAT(job.Cuts[0].Points, ElementsAre(TPlotterPoint{820, 400}, TPlotterPoint{8, -2}));
  EXPECT_THROW(job.DotsOf(TInk::Orange), std::out_of_range);
}

TEST(PrintStream, CutsMayStandBeforeTheHeaderBetweenRowsAndAfterTheTrailerOrAlone) {
  // Two paths: the first draws at once without a move, the second begins after PU and PA. Three
  // copies in the stream below therefore give six.
  const std::string cut = "\033%0B!ST1;SP1;PD40,0;PU;PA0,80;PD40,80;PD0,0;\033PG;";
  const TPrintJob job =
      ScanPrintStream(cut + kSmallHeader + kBlankRow + cut + kBlankRow + kTrailer + cut);
  EXPECT_EQ(job.RowCount, 2);
  ASSERT_EQ(job.Cuts.size(), 6);
  // A path starts where the pen stands, at first 0, 0.
  EXPECT_THAT(job.Cuts[0].Points, ElementsAre(TPlotterPoint{0, 0}, TPlotterPoint{40, 0}));
  EXPECT_THAT(job.Cuts[1].Points,
              ElementsAre(TPlotterPoint{0, 80}, TPlotterPoint{40, 80}, TPlotterPoint{0, 0}));
  // The first block left the pen at 0, 0, so the second block's opening path starts there too.
  EXPECT_THAT(job.Cuts[2].Points, ElementsAre(TPlotterPoint{0, 0}, TPlotterPoint{40, 0}));

  const TPrintJob cutsAlone = ScanPrintStream(cut);
  EXPECT_FALSE(cutsAlone.HasRaster);
  EXPECT_EQ(cutsAlone.Cuts.size(), 2);
}

TEST(PrintStream, TellsOneBitFromTwoByTheLengthsOfItsPlanes) {
  // Nine blank dots take two bytes at one bit a dot and three at two.
  const std::string twoBitPlane = "\033*b4V\2\0\0\0"s, twoBitLast = "\033*b4W\2\0\0\0"s;
  // V carries a plane that others follow, W the last of the row. The count byte 2 announces three
  // literal bytes, so the command's size is 4.
  const std::string twoBitRow = twoBitPlane + twoBitPlane + twoBitPlane + twoBitLast;
  EXPECT_EQ(ScanPrintStream(kSmallJob).BitsPerDot, 1);
  EXPECT_EQ(ScanPrintStream(kSmallHeader + twoBitRow + kTrailer).BitsPerDot, 2);
  // Without rows there is no plane length to judge by, and the caller's option decides.
  EXPECT_EQ(ScanPrintStream(kSmallHeader + kTrailer, {.BitsPerDot = 2}).BitsPerDot, 2);

  // Three drop sizes, the last dot at 4k + 2 = 14 of 20.
  const std::string dots = "\xE4\0\0\x0C"s;  // codes 3, 2, 1, 0, then 3 at 14
  // Trailing blank bytes are left out, so 20 dots need four bytes here instead of five. At one bit
  // a dot they would fill three at most, so the fourth byte settles the question.
  const std::string row = test::PlaneOf(test::LiteralOf(dots), false) +
                          test::PlaneOf(test::LiteralOf("\0\0\0"s), false) +
                          test::PlaneOf(test::LiteralOf("\0\0\0"s), false) +
                          test::PlaneOf(test::LiteralOf("\0\0\0"s), true);
  const TPrintStream job = ReadPrintStream(test::HeaderOf(20, 1, 4) + row + kTrailer);
  EXPECT_EQ(job.BitsPerDot, 2);
  EXPECT_THAT(job.Planes[0],
              ElementsAre(3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0));
}

TEST(PrintStream, TakesLightInksWhereTheDotsAllowThem) {
  const std::string first = test::PlaneOf(test::LiteralOf("\x80\0"s), false);
  const std::string second = test::PlaneOf(test::LiteralOf("\x40\0"s), false);
  // The planes run black, cyan, magenta, yellow, then the two extra inks; the fifth is light cyan
  // in ink set 2.
  const auto row = [&](const std::string& cyan, const std::string& fifth) {
    return kBlankPlane + cyan + kBlankPlane + kBlankPlane + fifth + kBlankLastPlane;
  };
  const std::string header = test::HeaderOf(9, 1, 6);
  EXPECT_EQ(ScanPrintStream(header + row(first, second) + kTrailer).InkSet, 2);
  // Both planes have a drop at dot 0, which light cyan and cyan never do, so the fifth ink must be
  // another.
  EXPECT_EQ(ScanPrintStream(header + row(first, first) + kTrailer).InkSet, 1);
  // Cyan without a light dot reads as printed without light inks, unless told otherwise; a stream
  // without cyan or magenta may have had them.
  EXPECT_EQ(ScanPrintStream(header + row(first, kBlankPlane) + kTrailer).InkSet, 1);
  EXPECT_EQ(ScanPrintStream(header + row(kBlankPlane, kBlankPlane) + kTrailer).InkSet, 2);
  EXPECT_EQ(ScanPrintStream(header + row(first, kBlankPlane) + kTrailer, {.InkSet = 2}).InkSet, 2);
  EXPECT_EQ(ScanPrintStream(header + row(first, second) + kTrailer, {.InkSet = 1}).InkSet, 1);
}

// The runs of the description of the stream.
TEST(PackBits, ChoosesTheRunsOfThePrintersEncoder) {
  // A count byte n up to 127 is followed by n + 1 literal bytes; above 128, one byte is repeated
  // 257 - n times, so FE means 3 and 81 means 128. Three equal bytes at the very end stay literal.
  // The literals are split because a hex escape would swallow a following A, C or b as a further
  // digit.
  const struct {
    std::string Bytes, Packed;
  } cases[] = {
      {"AAAB",
       "\xFE"
       "A\0B"s},
      {"ABCCCD",
       "\1AB\xFE"
       "C\0D"s},
      {"AAA", "\2AAA"},
      {"AA", "\1AA"},
      {std::string(130, 'b'),
       "\x81"
       "b\1bb"},
      {std::string(128, 'b') + "c",
       "\x81"
       "b\0c"s},
  };
  for (const auto& [bytes, packed] : cases) {
    std::vector<uint8_t> result, unpacked, repacked;
    PackBits(std::vector<uint8_t>(bytes.begin(), bytes.end()), result);
    EXPECT_EQ(std::string(result.begin(), result.end()), packed) << bytes;
    EXPECT_EQ(
        UnpackChosenRuns(std::vector<uint8_t>(packed.begin(), packed.end()), unpacked, repacked),
        std::nullopt);
    EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), bytes);
  }
  std::vector<uint8_t> unpacked, repacked;
  // This unpacks to AAA without trouble, but the encoder writes that as a literal run, as above.
  // The fault's position counts from the start of the packed bytes.
  const auto fault = UnpackChosenRuns(std::vector<uint8_t>{0xFE, 'A'}, unpacked, repacked);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->At, 0);
}

struct TMalformed {
  const char* What;
  std::string Stream;
  int64_t Offset;
  const char* Message;
  // Needed where the fault shows up only against a stated ink set; left to itself, the reader
  // would choose a set that fits the dots.
  TReadOptions Options = {};
};

// Each offset is counted by hand from the lengths of the parts of the small job: header 220,
// plane 8, row 32, trailer 50, cut start 13.
TEST(PrintStream, NamesTheOffsetOfEveryFault) {
  // One digit replaces another, so the header keeps its 220 bytes.
  const std::string header6 = Edited(kSmallHeader, 208, 209, "6");
  const std::string cutStart = "\033%0B!ST1;SP1;";
  const std::string cyanDot = "\033*b3V\1\x80\0"s;
  // The offset is where the fault shows, not always where a command starts. Three planes are told
  // at the W of the third, 220 + 16 + 4 = 240, five at the V of the fourth, 220 + 24 + 4 = 248.
  // Faults in packed bytes lie 5 past the command's start, at 225.
  const TMalformed cases[] = {
      {"empty", "", 0, "the stream is empty"},
      {"no header", "HELLO", 0, "unknown command \"HELLO\""},
      {"unknown command", kSmallHeader + "\033*p0X" + kTrailer, 220, "unknown command ESC \"*p0X"},
      {"ends in the header", kSmallHeader.substr(0, 100), 100, "the stream ends inside the header"},
      {"ends in a row", kSmallHeader + kBlankRow.substr(0, 12), 232,
       "the stream ends inside a row"},
      {"ends in the trailer", kSmallHeader + kBlankRow + kTrailer.substr(0, 10), 262,
       "the stream ends inside the trailer"},
      {"no trailer", kSmallHeader + kBlankRow, 252, "the stream ends inside the raster"},
      {"after the trailer", kSmallJob + "\n", 334, "bytes after the trailer"},
      {"three planes", kSmallHeader + kBlankPlane + kBlankPlane + kBlankLastPlane + kTrailer, 240,
       "a row that ends after 3 of its 4 planes"},
      {"five planes",
       kSmallHeader + kBlankPlane + kBlankPlane + kBlankPlane + kBlankPlane + kBlankLastPlane +
           kTrailer,
       248, "a row of more than 4 planes"},
      {"a plane short", kSmallHeader + kBlankPlane + kBlankPlane + kTrailer, 236,
       "a row that ends after 2 of its 4 planes"},
      {"too long", kSmallHeader + Edited(kBlankRow, 24, 32, "\033*b4W\2\0\0\0"s) + kTrailer, 244,
       "a plane of 3 bytes whose dots take 2 at 1 bits a dot"},
      {"trailing blank bytes",
       test::HeaderOf(30, 1, 4) + kBlankPlane + kBlankPlane + kBlankPlane + "\033*b4W\2\x80\0\0"s +
           kTrailer,
       244, "a plane of 3 bytes whose dots take 2"},
      {"past the width", kSmallHeader + Edited(kBlankRow, 0, 8, "\033*b3V\1\0\x40"s) + kTrailer,
       220, "a dot at 9, past the 9 dots of a row"},
      {"count 128", kSmallHeader + Edited(kBlankRow, 5, 6, "\x80") + kTrailer, 225,
       "the PackBits count 128"},
      {"run too long", kSmallHeader + Edited(kBlankRow, 5, 6, "\2") + kTrailer, 225,
       "a PackBits run that passes the end of its plane"},
      {"runs not chosen", kSmallHeader + Edited(kBlankRow, 0, 8, "\033*b2V\xFF\0"s) + kTrailer, 225,
       "PackBits runs that the printer's encoder does not choose"},
      {"size 0", kSmallHeader + "\033*b0V" + kTrailer, 223, "the size of a plane 0 lies outside"},
      {"raster resolution", Edited(kSmallHeader, 200, 203, "360") + kTrailer, 200,
       "a raster of 360 dpi in a job of 720"},
      {"plot width", Edited(kSmallHeader, 178, 180, "16") + kTrailer, 178,
       "a plot width of 16 where 11 dots at 720 dpi make 15"},
      {"plot length", Edited(kSmallHeader, 176, 177, "2000") + kTrailer, 176,
       "a plot length that no resolution gives for 4 rows"},
      {"planes", Edited(kSmallHeader, 208, 209, "5") + kTrailer, 208, "5 planes, not 4, 6 or 8"},
      {"leading zero", Edited(kSmallHeader, 102, 103, "04") + kTrailer, 102,
       "a number with a leading zero"},
      {"crop marks", Edited(kSmallHeader, 144, 147, "MAYBE") + kTrailer, 144, "expected ON or OFF"},
      {"header text", Edited(kSmallHeader, 95, 96, "A") + kTrailer, 95,
       "expected LF \"@PJL SET PASSES=\" starting at 85"},
      {"row in a cut", kSmallHeader + cutStart + kBlankRow + "\033PG;" + kTrailer, 233,
       "a raster row inside a cut"},
      {"pen outside a cut", kSmallHeader + "PD1,2;" + kTrailer, 220, "unknown command \"PD1,2;"},
      {"ends in a cut", kSmallHeader + cutStart + "PU;PA1,2;", 242, "the stream ends inside a cut"},
      {"light cyan on cyan",
       header6 + kBlankPlane + cyanDot + kBlankPlane + kBlankPlane + cyanDot + kBlankLastPlane +
           kTrailer,
       252,
       "cyan and light cyan both have a drop at dot 0",
       {.BitsPerDot = 1, .InkSet = 2}},
      {"inks for other planes",
       header6 + kTrailer,
       208,
       "6 planes, but CMYK has 4 inks",
       {.InkSet = 0}},
  };
  for (const TMalformed& fault : cases) {
    try {
      // An exception of another type is not caught below and fails the whole test.
      ScanPrintStream(fault.Stream, fault.Options);
      ADD_FAILURE() << fault.What << " was read";
    } catch (const TStreamError& error) {
      EXPECT_EQ(error.Offset, fault.Offset) << fault.What;
      // The message in the table may be just the beginning of the full one, but it has to follow
      // the offset directly.
      EXPECT_THAT(error.what(),
                  HasSubstr("offset " + std::to_string(fault.Offset) + ": " + fault.Message))
          << fault.What;
    }
  }
}

}  // namespace
}  // namespace pomvex::view
