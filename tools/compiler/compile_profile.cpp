/*
 * Turns a profile's measured swatches into an ink table in one pass: read, fit, search, solve,
 * describe, write. CompileProfile drives the steps and passes each result to the next, reporting
 * lines to the caller on the way. Writing comes last, so an exception from an earlier step leaves
 * the profile as it was.
 */
#include "compile_profile.h"

#include <cmath>
#include <cstdio>

#include "base/number_text.h"
#include "base/paths.h"
#include "color/ink_lut.h"
#include "ink_table.h"
#include "model_fit.h"
#include "profile_output.h"

namespace pomvex::compiler {
namespace {

// The ink sets whose jobs compute orange and green; the others print neither from colour rows.
constexpr std::string_view kOrangeGreenSets[] = {"CMYK_OrGr", "CMYK_OrGr_LCLM"};

std::string Fixed(double value, int decimals) { return FixedText(value, decimals); }

std::string InkList(const std::vector<int>& inks) {
  std::string list;
  for (const int ink : inks) list += (list.empty() ? "" : ", ") + std::string(kInkNames[ink]);
  return list;
}

// The ink limit is a sum of amounts that each run from 0 to 1, so 2.8 is reported as 280 %. The
// check line appears only when some swatches were checked.
void ReportFit(const TFittedModel& fitted, const TReport& report) {
  const TFitQuality& quality = fitted.Quality;
  report("Model: Yule-Nielsen n " + Fixed(fitted.Model.YuleNielsen, 2) + ", " +
         std::to_string(fitted.Model.Nodes.size()) + " nodes, ink limit " +
         Fixed(100 * fitted.InkLimit, 0) + " %");
  report("Fit error: mean dE76 " + Fixed(quality.MeanError, 2) + ", largest " +
         Fixed(quality.MaxError, 2) + ", over " + std::to_string(quality.SwatchCount) +
         " swatches");
  if (quality.CheckCount > 0) {
    report("Check: mean dE76 " + Fixed(quality.CheckError, 2) + " on " +
           std::to_string(quality.CheckCount) + " swatches that a model without middle levels " +
           "did not see");
  }
}

// Reports only when the tens digit of the percentage changes: after 12, 19 stays silent and 20 is
// the next line. `shown` lives in the returned function, so one function must serve the whole run.
TProgress ProgressLines(const TReport& report) {
  return [report, shown = -1](double done) mutable {
    const int percent = static_cast<int>(std::floor(100 * done));
    if (percent / 10 == shown / 10) return;
    shown = percent;
    report("Ink table: " + std::to_string(percent) + " %");
  };
}

}  // namespace

// The set's name must match exactly; any other name gives the four inks 0 to 3, with black as 0.
std::vector<int> InksOf(const TIniFile& profile) {
  const std::string set = profile.ReadString("Search Info", "INK_Set");
  std::vector<int> inks = {0, 1, 2, 3};
  if (std::ranges::find(kOrangeGreenSets, set) != std::end(kOrangeGreenSets)) {
    inks.insert(inks.end(), {kOrange, kGreen});
  }
  return inks;
}

void CompileProfile(const std::string& profilePath, const TReport& report) {
  if (!FileExists(profilePath)) throw TSwatchError("There is no profile " + profilePath);
  TIniFile profile = TIniFile::Load(profilePath);
  const std::vector<int> inks = InksOf(profile);
  const std::vector<TSwatch> swatches = ReadSwatches(profile);
  report("Profile " + profilePath + ": " + std::to_string(swatches.size()) +
         " measured swatches, inks " + InkList(inks));
  const TFittedModel fitted = FitPrinterModel(swatches, inks);
  ReportFit(fitted, report);

  const TPaperColors colors(fitted.Paper);
  // The search keeps pointers to fitted.Model and `colors`, so both must stay alive and in place
  // until its last use in DescribeGamut.
  const TInkSearch search = MakeInkSearch(fitted.Model, colors, fitted.InkLimit);
  const std::vector<TInkSolution> table = SolveInkTable(search, ProgressLines(report));
  // This lightness is taken from the solved table, not from search.Darkest, which supplies only a
  // and b of the line reported below.
  const double blackJ = table[LutNodeNumber(32, 32, 0)].Printed.J;
  const TPrinterGamut gamut = DescribeGamut(search, blackJ);
  report("Black: J " + Fixed(blackJ, 2) + ", a " + Fixed(search.Darkest.A, 2) + ", b " +
         Fixed(search.Darkest.B, 2));

  const std::string lutPath = LutPathOf(profilePath);
  // The description goes into the profile in memory before WriteCompiledProfile receives it
  // together with the table's bytes.
  DescribeTable(profile, lutPath, fitted.Paper, gamut);
  WriteCompiledProfile(profilePath, profile, LutFileBytes(table));
  report("Wrote " + lutPath);
}

}  // namespace pomvex::compiler
