/*
 * Writes print jobs through the engine into a spooler held in memory and compares the bytes that
 * arrive. Open sets the job size, then makes the buffers, the channels and the connection to the
 * spooler; StartDoc, rows or cut vectors, and EndDoc follow. A bad cut point throws at once, while
 * a failed write is kept in WriteError.
 */
#include <gmock/gmock.h>

#include "raster/multi_engine.h"
#include "support/memory_spooler.h"
#include "support/wide_job_stream.h"

namespace pomvex {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

class PrintEngine : public testing::Test {
 protected:
  void Open(int width, int height) {
    Engine.JobWidth = width;
    Engine.JobHeight = height;
    Engine.AllocBuffers(Engine.Channels, Engine.BitsPerDot, width, false);
    Engine.ConfigureChannels();
    Engine.OpenPrinter(Spooler, {});
  }

  test::TMemorySpooler Spooler;
  TPrintEngine_Multi Engine;
};

TEST_F(PrintEngine, WritesAJobByteForByte) {
  Open(7198, 1000);
  Engine.StartDoc();
  Engine.ClearLines();
  Engine.Rows.Lines[1][9] = 0;
  Engine.PrintRow();
  Engine.StartCut();
  Engine.PrintVector(7, 10, 20.5);
  Engine.PrintVector(2, -0.0625, 0.1875);
  Engine.EndCut();
  Engine.EndDoc();
  EXPECT_EQ(Spooler.Bytes, test::kWideJobStream);
  EXPECT_EQ(Engine.BytesWritten, Spooler.Bytes.size());
}

TEST_F(PrintEngine, AHundredMetresDoNotOverflow) {
  Open(37417, 2'834'646);
  Engine.StartDoc();
  // The length comes before the width: 2,834,646 rows become 4,000,003 and 37,417 dots become
  // 52,802, about 1.41 units to a dot.
  EXPECT_THAT(Spooler.Bytes, HasSubstr("PS4000003,52802;"));
}

TEST_F(PrintEngine, ACutPointThatIsNoNumberWritesNothing) {
  Open(1, 1);
  EXPECT_THROW(Engine.PrintVector(0, NAN, 1), std::range_error);
  // 1e30 is finite but out of range, and is refused as NAN is.
  EXPECT_THROW(Engine.PrintVector(0, 1, 1e30F), std::range_error);
  EXPECT_EQ(Spooler.Bytes, "");
}

TEST_F(PrintEngine, AfterAFailedWriteNothingMoreIsSentOrHandedOver) {
  EXPECT_FALSE(Engine.WriteError);
  Open(1, 1);
  Spooler.Room = 60;
  Engine.StartDoc();
  Engine.EndDoc();
  EXPECT_TRUE(Engine.WriteError);
  EXPECT_EQ(Spooler.Bytes, "");
  // StartDoc and EndDoc returned without throwing; the failure comes out here, and the job is not
  // handed over.
  EXPECT_THROW(Engine.ClosePrinter(), TSpoolError);
  EXPECT_EQ(Spooler.HandedOver, 0);

  Engine.OpenPrinter(Spooler, {});
  EXPECT_FALSE(Engine.WriteError);
}

}  // namespace
}  // namespace pomvex
