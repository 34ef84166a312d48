/*
 * Prints small pictures through the whole job loop into a fake spooler and reads the raster back
 * from the bytes. The tests cover output size, gamma, six inks, failing rows, aborts and failures
 * at either end of a job. Settings and User steer a job before it starts, and Spooler holds its
 * outcome.
 */
#include "driver/job_loops.h"

#include "driver/job_record.h"
#include "support/driver_test.h"
#include "support/print_stream.h"

namespace pomvex {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

class JobLoop : public test::TDriverTest {
 protected:
  // Runs after each test, so jobs that fail or are aborted must release the engine and close their
  // status window too.
  void TearDown() override {
    EXPECT_FALSE(Driver.PrintEngine);
    EXPECT_EQ(User.OpenStatusWindows, 0);
  }

  bool Print(const QImage& picture, TPoint dpi = {720, 720}, float gamma = 0) {
    return PrintBitmapJob(Driver, picture, dpi, POMVEX_PIXELS_INK, gamma, {"job", "document"});
  }

  test::TPrintedRaster Printed() const { return test::ReadRaster(Spooler.Bytes); }

  QImage Grey = test::FlatPicture(30, 20, {127, 0, 0, 1});
};

TEST_F(JobLoop, TheOutputSizeFollowsBothResolutions) {
  Settings.ResolutionY = 360;
  EXPECT_TRUE(Print(Grey, {100, 100}));
  // 30 * 720 / 100 is 216 columns and 20 * 360 / 100 is 72 rows.
  EXPECT_EQ(QSize(Printed().Width, Printed().RowCount), QSize(216, 72));
  EXPECT_TRUE(Print(Grey, {720 * 30, 360 * 20}));
  EXPECT_EQ(QSize(Printed().Width, Printed().RowCount), QSize(1, 1));
  // A resolution of 0 counts as success but prints nothing, so the number of jobs handed over
  // stays at 2.
  EXPECT_TRUE(Print(Grey, {0, 100}));
  EXPECT_EQ(Spooler.HandedOver, 2);
  Settings.ResolutionY = INT32_MAX;
  EXPECT_THROW(Print(Grey, {1, 1}), std::range_error);
}

TEST_F(JobLoop, AGammaHoldsForItsJobOnly) {
  UseSampleProfile();
  LoadSettingsProfile(Driver);
  const TCurve own = Driver.Color.Curves->InkCurves[0];
  EXPECT_TRUE(Print(Grey, {100, 100}, 2));
  // The value 127 is about half coverage, and gamma 2 makes it 1 - (1 - 0.5) * (1 - 0.5) = 0.75.
  EXPECT_THAT(Printed().Coverage(), ElementsAre(DoubleNear(0.75, 0.01), 0, 0, 0));
  EXPECT_EQ(Driver.Color.Curves->InkCurves[0], own);
}

TEST_F(JobLoop, APairOfPicturesCarriesSixInks) {
  Settings.InkSet = 1;
  // The six levels are 51 apart, a fifth of 255, so a swapped channel or picture would show in the
  // coverages.
  const QImage first = MakeBitmap(20, 20, [](int, int) { return TRgb{.R = 102, .G = 51, .B = 0}; });
  const QImage second =
      MakeBitmap(20, 20, [](int, int) { return TRgb{.R = 255, .G = 204, .B = 153}; });
  EXPECT_TRUE(PrintBitmapPairJob(Driver, first, second, {100, 100}, {}));
  EXPECT_THAT(Printed().Coverage(),
              testing::Pointwise(DoubleNear(0.02), {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}));
}

TEST_F(JobLoop, ARowThatCannotBeConvertedIsPutToTheUser) {
  Grey.scanLine(5)[3] = 127;
  EXPECT_FALSE(Print(Grey));
  // Rows 0 to 4 are already out when row 5 fails.
  EXPECT_EQ(Printed().RowCount, 5);
  User.Retries = 2;
  EXPECT_TRUE(Print(Grey));
  EXPECT_EQ(Printed().RowCount, 20);
  EXPECT_EQ(User.Questions, 2);
}

TEST_F(JobLoop, AnAbortInTheStatusWindowEndsWithTheTrailerAndSucceeds) {
  // The flag is set during the update for row 2, and that row still counts: 0, 1 and 2 make three.
  User.OnStatusUpdate = [&] { Driver.PrintJob.Status |= Driver.PrintJob.Row == 2 ? kJobEnded : 0; };
  EXPECT_TRUE(Print(Grey));
  EXPECT_EQ(Printed().RowCount, 3);
}

TEST_F(JobLoop, AFailedPreparationTrailerOrHandOverFailsTheJob) {
  ASSERT_TRUE(Print(Grey));
  // One byte less than the complete job needs, so everything fits except the end of the trailer.
  Spooler.Room = Spooler.Bytes.size() - 1;
  EXPECT_FALSE(Print(Grey));
  Spooler = {};
  Spooler.CloseFails = true;
  EXPECT_FALSE(Print(Grey));
  EXPECT_EQ(User.Questions, 0);

  Spooler = {};
  // Unlike 0, a negative resolution fails the preparation: the user is asked once and no byte is
  // written.
  EXPECT_FALSE(Print(Grey, {-100, 100}));
  EXPECT_EQ(User.Questions, 1);
  EXPECT_EQ(Spooler.Bytes, "");
}

}  // namespace
}  // namespace pomvex
