/*
 * Splits the black of an ink mix into a part that is printed as other inks and a part that stays,
 * and caps the total ink. BlackGenCurve gives the share, ReplacedBlack turns it into an amount,
 * and ReplaceBlack applies it for both the single call and the tabulated generator. LimitInk is a
 * separate step that the caller runs.
 */
#include "color/black_generation.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"

namespace pomvex {

void ResetBlackGen(TBlackGeneration& settings) {
  settings = {
      .Begin = 0, .Smoothing = 0, .End = 1, .Effect = 1, .InkLimit = settings.InkLimit, .Mode = 1};
}

bool SameBlackGen(const TBlackGeneration& a, const TBlackGeneration& b) {
  return a.Begin == b.Begin && a.Smoothing == b.Smoothing && a.End == b.End &&
         a.Effect == b.Effect && a.Mode == b.Mode;
}

double BlackGenCurve(const TBlackGeneration& settings, double lightness) {
  // Testing End first lets Begin equal End, as in a preset with both at 0, without reaching the
  // division by their difference.
  if (lightness >= settings.End) return Limit(settings.Effect, 0, 1);
  if (lightness <= settings.Begin) return 0;
  // The exponent makes the curve pass through Smoothing half way along: 0.5 gives a straight line,
  // 0.25 a square. For 0, whose logarithm is infinite, 999 makes nearly a step at End.
  const double power = settings.Smoothing == 0 ? 999 : std::log(settings.Smoothing) / std::log(0.5);
  const double along = (lightness - settings.Begin) / (settings.End - settings.Begin);
  return Limit(settings.Effect * std::pow(along, power), 0, 1);
}

int ReplacedBlack(const TBlackGeneration& settings, int black) {
  return Round(black * BlackGenCurve(settings, (255 - black) / 255.0));
}

namespace {

void ReplaceBlack(int replaced, const TLoadedCurves& curves, TInks& amounts) {
  // Black that lands on the replaced part darkens nothing, so more than the difference is kept.
  const int kept = replaced < 255 ? (amounts.K - replaced) * 255 / (255 - replaced) : 0;
  // With K = 200 and 100 replaced, kept is 100 * 255 / 155 = 164. K carries the replaced part into
  // the fold, and what it holds afterwards is added to kept.
  amounts.K = replaced;
  FoldBlackIntoCmy(curves, amounts);
  amounts.K = std::min(kept + amounts.K, 255);
}

}  // namespace

void GenerateBlack(const TBlackGeneration& settings, const TLoadedCurves& curves, TInks& amounts) {
  ReplaceBlack(ReplacedBlack(settings, amounts.K), curves, amounts);
}

TBlackGenerator::TBlackGenerator(const TBlackGeneration& settings) : Settings(settings) {
  for (int black = 0; black < 256; ++black) Replaced[black] = ReplacedBlack(settings, black);
}

void TBlackGenerator::operator()(const TLoadedCurves& curves, TInks& amounts) const {
  const int black = amounts.K;
  // An amount outside the table is computed directly instead of indexing past it.
  ReplaceBlack(black >= 0 && black < 256 ? Replaced[black] : ReplacedBlack(Settings, black), curves,
               amounts);
}

// Black is never reduced: it carries the detail, so the other inks share the room that it leaves.
void LimitInk(const TBlackGeneration& settings, TInks& amounts) {
  // With a limit of 300 and K = 200 the room is 100, so other inks totalling 200 are halved. If K
  // alone exceeds the limit, the room is 0 and they all vanish. Division rounds down, so the
  // shares cannot exceed the room.
  const int room = std::max(settings.InkLimit, amounts.K) - amounts.K;
  const int total = amounts.C + amounts.M + amounts.Y + amounts.O + amounts.G;
  if (total <= room) return;
  for (int* ink : {&amounts.C, &amounts.M, &amounts.Y, &amounts.O, &amounts.G}) {
    *ink = *ink * room / total;
  }
}

}  // namespace pomvex
