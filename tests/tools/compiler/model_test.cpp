/*
 * Checks the way from measured offset patches to a fitted model, a solved ink table and the bytes
 * of the table file. The suite does the costly fit and solve once, and its tests read the shared
 * results without changing them. Lookups use the table read back from the file's bytes, so byte
 * rounding counts there, while the comparison of neighbouring nodes uses the solver's own amounts.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cstring>

#include "color/ink_lut.h"
#include "fogra_data.h"
#include "ink_table.h"
#include "model_fit.h"
#include "profile_output.h"
#include "support/timing.h"

namespace pomvex::compiler {
namespace {

const std::vector<int> kCmyk = {0, 1, 2, 3};

TInkAmounts AmountsOf(const TLutNode& node) {
  TInkAmounts amounts{};
  for (int ink = 0; ink < kInks; ++ink) amounts[ink] = node[ink] / 255.0;
  return amounts;
}

double Distance(const TJab& a, const TJab& b) {
  return std::hypot(a.J - b.J, a.A - b.A, a.B - b.B);
}

// Fitted on the ramps and the 0/40/100 % overprints only; the other patches are held out.
class Fogra : public testing::Test {
 protected:
  // The order is fixed, as later objects are built from earlier ones: the fit gives the paper and
  // the ink limit, the search needs both, and the table comes from the search.
  static void SetUpTestSuite() {
    Patches = new std::vector(test::ReadFogra());
    Fitted = new TFittedModel(FitPrinterModel(test::TrainingSwatches(*Patches), kCmyk));
    Colors = new TPaperColors(Fitted->Paper);
    Search = new TInkSearch(MakeInkSearch(Fitted->Model, *Colors, Fitted->InkLimit));
    // Processor time, summed over the solver's threads: unlike the wall clock, it does not grow
    // while a busy machine holds them back.
    const auto start = pomvex::test::TProcessClock::now();
    Table = new std::vector(SolveInkTable(*Search, [](double) {}));
    Seconds = std::chrono::duration<double>(pomvex::test::TProcessClock::now() - start).count();
    Lut = NewInkLut().release();
    ReadOver(*Lut, LutFileBytes(*Table));
  }

  // The size is checked before the copies, which read fixed lengths. A fatal assertion leaves just
  // this function, so on a wrong size the table stays as NewInkLut made it.
  static void ReadOver(TInkLut& lut, const std::string& bytes) {
    ASSERT_EQ(bytes.size(), 2'197'104u);
    std::memcpy(&lut.Header, bytes.data(), sizeof lut.Header);
    std::memcpy(lut.Nodes.data(), bytes.data() + sizeof lut.Header, sizeof lut.Nodes);
    lut.Valid = lut.Header.Mark == kLutFileMark;
  }

  // The pointers lead into Patches, so they hold as long as that vector is not changed.
  static std::vector<const test::TMeasuredPatch*> HeldOut() {
    std::vector<const test::TMeasuredPatch*> held;
    for (const auto& patch : *Patches) {
      if (!test::IsTraining(patch)) held.push_back(&patch);
    }
    return held;
  }

  // Starts from the bytes read back, not from Table, so it tells what the model prints for the
  // inks that the file holds.
  static TJab PrintedAt(int i, int j, int k) {
    return PrintedJab(*Search, AmountsOf(Lut->Nodes[LutNodeNumber(i, j, k)]));
  }

  static inline std::vector<test::TMeasuredPatch>* Patches;
  static inline TFittedModel* Fitted;
  static inline TPaperColors* Colors;
  static inline TInkSearch* Search;
  static inline std::vector<TInkSolution>* Table;
  static inline TInkLut* Lut;
  static inline double Seconds = 0;
};

TEST_F(Fogra, ModelPredictsTheHeldOutPatches) {
  // 184 and 1433 make up the 1617 patches of the file, so a line lost in reading shows here before
  // the mean is judged.
  ASSERT_EQ(test::TrainingSwatches(*Patches).size(), 184u);
  const auto held = HeldOut();
  ASSERT_EQ(held.size(), 1433u);
  double sum = 0;
  for (const auto* patch : held) {
    sum += DeltaE76(PaperLab(*Colors, PredictXyz(Fitted->Model, patch->Amounts())),
                    PaperLab(*Colors, patch->Xyz));
  }
  std::cout << "Prediction: mean dE76 " << sum / static_cast<double>(held.size()) << '\n';
  EXPECT_LE(sum / static_cast<double>(held.size()), 1.2);
}

// A measured colour looked up in the table gives inks that print it again.
TEST_F(Fogra, TableGivesTheMeasuredColoursBack) {
  double sum = 0;
  const auto held = HeldOut();
  for (const auto* patch : held) {
    const TLab lab = PaperLab(*Colors, patch->Xyz);
    // From measured XYZ over Lab and Jab to a place in the table, and from the inks found there
    // through the model back to Lab. The model both made the table and judges it, so its own
    // prediction error stays out; the spacing of the nodes, byte rounding and colours beyond the
    // gamut remain.
    const TInks inks = LookupInkLut(*Lut, JabToLutCoord(LabToJab(Colors->Print, lab)));
    TInkAmounts amounts{};
    for (int ink = 0; ink < kInks; ++ink) amounts[ink] = inks[ink] / 255.0;
    sum += DeltaE76(PaperLab(*Colors, PredictXyz(Fitted->Model, amounts)), lab);
  }
  std::cout << "Round trip: mean dE76 " << sum / static_cast<double>(held.size()) << " over "
            << held.size() << " patches; table in " << Seconds << " processor seconds\n";
  EXPECT_LE(sum / static_cast<double>(held.size()), 2.0);
#ifndef __SANITIZE_ADDRESS__  // the time that counts is the release build's
  EXPECT_LT(Seconds, 60);
#endif
}

TEST_F(Fogra, PaperGetsNoInkAndGreysDarkenNeutrally) {
  // Node 32 is the neutral middle of a and b, and 64 is the top of the J axis, the paper itself.
  EXPECT_THAT(Lut->Nodes[LutNodeNumber(32, 32, 64)], testing::Each(0));
  // Above the 100 of the top node, so that the first comparison has room.
  double previousJ = 101;
  for (int k = 64; k >= 0; --k) {
    const TJab printed = PrintedAt(32, 32, k);
    SCOPED_TRACE(k);
    EXPECT_LT(std::hypot(printed.A, printed.B), 1.0);
    EXPECT_LE(printed.J, previousJ + 0.05);
    previousJ = printed.J;
  }
  // The loop ends at node 0, so this is the darkest grey that the table prints.
  EXPECT_LT(previousJ, 15);
}

// Where both nodes are printed as asked, the inks change little from one to the next.
TEST_F(Fogra, NeighboursInTheGamutDoNotJump) {
  double worst = 0;
  for (int i = 0; i < kLutSide; ++i) {
    for (int j = 0; j < kLutSide; ++j) {
      // Pairs are taken along J alone, and k stops one short so that k + 1 is still a node.
      for (int k = 0; k + 1 < kLutSide; ++k) {
        const TInkSolution& a = (*Table)[LutNodeNumber(i, j, k)];
        const TInkSolution& b = (*Table)[LutNodeNumber(i, j, k + 1)];
        if (Distance(a.Printed, NodeJab(i, j, k)) > 0.1) continue;
        if (Distance(b.Printed, NodeJab(i, j, k + 1)) > 0.1) continue;
        for (int ink = 0; ink < kInks; ++ink) {
          worst = std::max(worst, std::abs(a.Amounts[ink] - b.Amounts[ink]));
        }
      }
    }
  }
  EXPECT_LE(worst, 0.5);
}

// A colour outside the gamut takes the nearest that a grid through the inks can print.
TEST_F(Fogra, OutsideTheGamutTakesTheNearestInside) {
  // Node (64, 32, 32), for one, lies 32 steps of 5.625, that is 180, from the greys at J 50.
  for (const auto& [i, j, k] : {std::array{64, 32, 32}, {32, 0, 48}, {10, 60, 60}, {50, 50, 10}}) {
    const TJab target = NodeJab(i, j, k);
    double nearest = 1e9;
    constexpr int kLevels = 9;
    // The code is read as four digits in base 9, one per ink, which makes 6561 mixtures. Digit 8
    // is a full ink and 4 is half; code 10 has the digits 1, 1, 0, 0, so the first two inks get
    // 0.125 each.
    for (int code = 0; code < kLevels * kLevels * kLevels * kLevels; ++code) {
      TInkAmounts amounts{};
      double total = 0;
      for (int ink = 0, rest = code; ink < 4; ++ink, rest /= kLevels) {
        amounts[ink] = (rest % kLevels) / double(kLevels - 1);
        total += amounts[ink];
      }
      // The search was made with the same limit, so a mixture above it would be an unfair rival.
      if (total <= Fitted->InkLimit) {
        nearest = std::min(nearest, Distance(PrintedJab(*Search, amounts), target));
      }
    }
    SCOPED_TRACE(testing::Message() << i << " " << j << " " << k);
    // The bound is one-sided: the table may well come closer than this coarse grid does.
    EXPECT_LE(Distance(PrintedAt(i, j, k), target), nearest + 0.5);
  }
}

}  // namespace
}  // namespace pomvex::compiler
