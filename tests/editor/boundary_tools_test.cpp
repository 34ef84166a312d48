/*
 * Checks the editor's operations on gamut boundaries: smoothing, recomputing the polar form,
 * rebuilding the monitor gamut, and saving or loading a boundary with a profile. A boundary is a
 * grid of cells by hue sector and elevation row, and each cell keeps a point together with its
 * polar form. Smoothing goes through the grid row by row, repeats a row that has changed, and can
 * be ended by its clock. The profile operations must touch their own part of the colour engine and
 * leave the rest as it was.
 */
#include "ui/editor/boundary_tools.h"

#include <gmock/gmock.h>

#include "base/angles.h"
#include "base/ini_file.h"
#include "color/boundary_storage.h"
#include "support/sandbox.h"

namespace pomvex {
namespace {

// A sphere round mid grey that meets the J axis at black and at white.
TGamuts SmoothGamuts() {
  TGamuts gamuts;
  // With its centre at J 50, a radius of 50 reaches exactly from 0 to 100.
  ResetBoundary(gamuts.PrinterGamut, 50);
  gamuts.PrinterBlackJ = 0;
  return gamuts;
}

// Apart from the roundings of pulling each point into its segment.
void ExpectSamePoints(const TGamutBoundary& a, const TGamutBoundary& b) {
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      const TJab p = a[h][e].Point(), q = b[h][e].Point();
      EXPECT_NEAR(p.J, q.J, 1e-4) << h << " " << e;
      EXPECT_NEAR(p.A, q.A, 1e-4) << h << " " << e;
      EXPECT_NEAR(p.B, q.B, 1e-4) << h << " " << e;
    }
  }
}

// Hue sector 5 of elevation row 10 (the equator) pulled in to half the radius.
void Dent(TGamuts& gamuts) {
  // Adding a half puts the hue in the middle of sector 5, clear of both edges, so pulling points
  // into their segments does not move it.
  const double hue = 5.5 * kSectorWidth;
  gamuts.PrinterGamut[5][10].SetPoint({50, 25 * std::cos(hue), 25 * std::sin(hue)});
}

TSmoothingClock StillClock() {
  // The time stands still, so the time limit cannot end a run, however slow the machine is.
  return {[] { return int64_t{1000}; }};
}

TEST(BoundaryToolsTest, ASmoothBoundaryTakesOnePassPerRowAndChangesNothing) {
  for (const TSmoothing kind : {TSmoothing::HueRings, TSmoothing::ElevationColumns}) {
    TGamuts gamuts = SmoothGamuts();
    const TGamutBoundary before = gamuts.PrinterGamut;
    const TSmoothingRun run = SmoothPrinterGamut(gamuts, kind, -45, StillClock());
    // There are 21 rows in either direction, and an unchanged row needs no second pass.
    EXPECT_EQ(run.Passes, 21);
    EXPECT_FALSE(run.Changed);
    EXPECT_FALSE(run.TimedOut);
    ExpectSamePoints(before, gamuts.PrinterGamut);
  }
}

TEST(BoundaryToolsTest, ARowThatAPassChangesIsSmoothedAgainBeforeTheNext) {
  TGamuts gamuts = SmoothGamuts();
  Dent(gamuts);
  const TSmoothingRun run = SmoothPrinterGamut(gamuts, TSmoothing::HueRings, -45, StillClock());
  EXPECT_TRUE(run.Changed);
  // 21 rows and at least one repeat of the dented row.
  EXPECT_GE(run.Passes, 22);
  const TJab point = gamuts.PrinterGamut[5][10].Point();
  // The neighbours lie 360 / 21 degrees to either side, so their chord passes the middle of the
  // sector at 50 * cos(17.1) = 47.8, while the dent was at 25.
  EXPECT_GT(point.Chroma(), 45);  // on the chord between its neighbours at 50
}

TEST(BoundaryToolsTest, TheTimeLimitEndsTheSmoothingWithTheUnitAndLine) {
  TGamuts gamuts = SmoothGamuts();
  int64_t now = 0;
  int passes = 0;
  // Each pass seems to take half a minute.
  const TSmoothingClock clock{[&] { return now; },
                              [&] {
                                // The second function of the clock is called after a pass, and its
                                // result says whether to go on. The time is in milliseconds, so
                                // the run ends at 60,000 after two passes, while 30,000 after the
                                // first is still within the limit.
                                ++passes;
                                now += 30000;
                                return true;
                              }};
  const TSmoothingRun run = SmoothPrinterGamut(gamuts, TSmoothing::ElevationColumns, -45, clock);
  EXPECT_TRUE(run.TimedOut);
  EXPECT_EQ(run.Passes, 2);
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(SmoothingTimeoutText(TSmoothing::HueRings),
            "Assertion failure (Drivers\\Gamut\\umakegma, line 1586)");
  EXPECT_EQ(SmoothingTimeoutText(TSmoothing::ElevationColumns),
            "Assertion failure (Drivers\\Gamut\\umakegma, line 1632)");

  // A closed editor ends it after the pass.
  const TSmoothingRun closed = SmoothPrinterGamut(
      gamuts, TSmoothing::HueRings, -45, {[] { return int64_t{0}; }, [] { return false; }});
  EXPECT_TRUE(closed.Abandoned);
  EXPECT_EQ(closed.Passes, 1);
}

TEST(BoundaryToolsTest, RecalcPolarPullsCellsIntoTheirSectorAndRecomputesThePolarForm) {
  TGamuts gamuts = SmoothGamuts();
  // A point of sector 3 that lies in sector 8, and a polar form that does not fit the point.
  const double wrongHue = 8.5 * kSectorWidth;
  gamuts.PrinterGamut[3][10].SetPoint({50, 50 * std::cos(wrongHue), 50 * std::sin(wrongHue)});
  // The point stays at 50, so the radius alone is wrong.
  gamuts.PrinterGamut[6][10].Radius = 3;
  RecalcPrinterPolar(gamuts);
  for (const auto& [h, e] : {std::pair{3, 10}, std::pair{6, 10}, std::pair{0, 0}}) {
    const TGamutSegment& cell = gamuts.PrinterGamut[h][e];
    const TPolar polar = JabToPolar(cell.Point());
    EXPECT_NEAR(cell.Radius, polar.Radius, 1e-4) << h << " " << e;
    EXPECT_NEAR(cell.Elevation, polar.Elevation, 1e-6) << h << " " << e;
    // JabToPolar can return a negative hue, while sectors count from 0 up to a full turn.
    const double hue = polar.Hue < 0 ? polar.Hue + 2 * kPi : polar.Hue;
    EXPECT_GE(hue, h * kSectorWidth - 1e-6);
    EXPECT_LE(hue, (h + 1) * kSectorWidth + 1e-6);
  }
  // The point decides: the radius goes back to 50 and the point is not pulled in to 3.
  EXPECT_NEAR(gamuts.PrinterGamut[6][10].Radius, 50, 1e-4);
}

TEST(BoundaryToolsTest, TheMonitorRebuildIsTheStartUpBuildAndKeepsThePrinterBlack) {
  const test::TSandbox sandbox;
  TColorEngine color(sandbox.Folder("host"));
  // Built from the same folder and left untouched, as the reference for the rebuilt gamut.
  const TColorEngine started(sandbox.Folder("host"));
  color.Transform.PrinterBlackJ = 23.5f;
  // Both monitor values are spoiled first, so a rebuild that does nothing would be noticed.
  ResetBoundary(color.Transform.MonitorGamut, 1);
  color.Transform.MonitorBlackJ = 70;
  RebuildMonitorGamut(color);
  EXPECT_EQ(color.Transform.PrinterBlackJ, 23.5f);
  EXPECT_EQ(color.Transform.MonitorBlackJ, started.Transform.MonitorBlackJ);
  // The bytes are compared without a tolerance, so the rebuild has to repeat the start-up
  // calculation exactly.
  EXPECT_EQ(std::memcmp(&color.Transform.MonitorGamut, &started.Transform.MonitorGamut,
                        sizeof(TGamutBoundary)),
            0);

  // "Save GBD" then stores that black, and only the boundary changes in the file.
  const std::string path = sandbox.Write("p.icc", "[Other]\nKey=1\n");
  SaveGbdInProfile(color, path);
  TGamutBoundary stored;
  const TIniFile profile = TIniFile::Load(path);
  EXPECT_EQ(LoadGbd(profile, stored), 23.5f);
  EXPECT_EQ(profile.ReadString("Other", "Key"), "1");
}

TEST(BoundaryToolsTest, AProfilesBoundaryComesWithItsWhiteAndBlackAndNothingElse) {
  const test::TSandbox sandbox;
  TColorEngine color(sandbox.Folder("host"));
  TIniFile source;
  TGamutBoundary boundary;
  ResetBoundary(boundary, 30);
  SaveGbd(source, boundary, 17.25f);
  // The white is divided by its Yn, so 0.5, 0.5, 0.25 becomes 1, 1, 0.5. The black is taken as
  // written, and its missing Xn and Zn count as 0.
  source.WriteString("WhitePoint", "Xn", "0.5");
  source.WriteString("WhitePoint", "Yn", "0.5");
  source.WriteString("WhitePoint", "Zn", "0.25");
  source.WriteString("BlackPoint", "Yn", "2");
  // A mapping in the file must not be taken over: the intent set below stays 4.
  source.WriteString("GMA_0", "DESC", "From the file");
  const std::string path = sandbox.Path("p.icc");
  source.Save(path);
  color.Transform.CurrentGma.Intent = 4;
  color.ProfilePath = "before.icc";
  // A copy from before loading, to tell what has changed at once and what waits for the update.
  const TColorSpaces spaces = color.Spaces;

  LoadProfileBoundary(color, path);
  EXPECT_EQ(color.Transform.PrinterBlackJ, 17.25f);
  ExpectSamePoints(color.Transform.PrinterGamut, boundary);
  EXPECT_EQ(color.Spaces.ProfileWhite, (TColorTriple{1, 1, 0.5}));
  EXPECT_EQ(color.Spaces.ProfileBlackPoint, (TColorTriple{0, 2, 0}));
  EXPECT_EQ(color.Transform.CurrentGma.Intent, 4);
  EXPECT_EQ(color.ProfilePath, "before.icc");
  // The conditions wait for the next update to take the new white.
  EXPECT_EQ(color.Spaces.PrintModelWhite, spaces.PrintModelWhite);
  EXPECT_EQ(std::memcmp(&color.Spaces.PrintConditions, &spaces.PrintConditions,
                        sizeof spaces.PrintConditions),
            0);
  UpdateViewingConditions(color.Spaces);
  EXPECT_NE(color.Spaces.PrintModelWhite, spaces.PrintModelWhite);

  // A white without lightness cannot be used.
  source.WriteString("WhitePoint", "Yn", "0");
  source.Save(path);
  LoadProfileBoundary(color, path);
  EXPECT_EQ(color.Spaces.ProfileWhite, kDefaultProfileWhite);
}

}  // namespace
}  // namespace pomvex
