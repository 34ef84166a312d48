/*
 * Draws a smooth cubic curve through given points without overshooting between them.
 * MakeMonotoneCurve works out the slopes once and keeps them beside the points, and Evaluate
 * blends the two points and slopes around x. The x values must rise strictly, and Evaluate needs
 * at least one point.
 */
#include "monotone_curve.h"

#include <algorithm>
#include <cmath>

namespace pomvex::compiler {
namespace {

// Slopes at the points that neither overshoot nor turn where the data do not.
std::vector<double> FritschCarlsonSlopes(const std::vector<double>& x,
                                         const std::vector<double>& y) {
  const size_t n = x.size();
  std::vector<double> slopes(n, 0.0);
  if (n < 2) return slopes;
  std::vector<double> secants(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) secants[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]);
  slopes.front() = secants.front();
  slopes.back() = secants.back();
  for (size_t i = 1; i + 1 < n; ++i) {
    const double before = secants[i - 1], after = secants[i];
    // At a peak, a valley or beside a flat stretch the slope stays 0.
    if (before * after <= 0) continue;
    // The weighted harmonic mean keeps each segment monotone.
    const double h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
    const double w0 = 2 * h1 + h0, w1 = h1 + 2 * h0;
    // With even spacing, secants 1 and 3 give 6 / (3 + 1) = 1.5, nearer the flatter side than
    // their plain mean of 2.
    slopes[i] = (w0 + w1) / (w0 / before + w1 / after);
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    if (secants[i] == 0) slopes[i] = slopes[i + 1] = 0;
    const double limit = 3 * std::abs(secants[i]);
    for (size_t j : {i, i + 1}) slopes[j] = std::clamp(slopes[j], -limit, limit);
  }
  return slopes;
}

}  // namespace

TMonotoneCurve MakeMonotoneCurve(std::vector<double> x, std::vector<double> y) {
  // The slopes must be taken before x and y are moved away.
  std::vector<double> slopes = FritschCarlsonSlopes(x, y);
  return {std::move(x), std::move(y), std::move(slopes)};
}

double Evaluate(const TMonotoneCurve& curve, double x) {
  const std::vector<double>& xs = curve.X;
  // Beyond the ends the curve stays level, which also leaves i + 1 within the points below.
  if (x <= xs.front()) return curve.Y.front();
  if (x >= xs.back()) return curve.Y.back();
  const size_t i = std::upper_bound(xs.begin(), xs.end(), x) - xs.begin() - 1;
  const double h = xs[i + 1] - xs[i], t = (x - xs[i]) / h;
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * curve.Y[i] + (t3 - 2 * t2 + t) * h * curve.Slopes[i] +
         (-2 * t3 + 3 * t2) * curve.Y[i + 1] + (t3 - t2) * h * curve.Slopes[i + 1];
}

}  // namespace pomvex::compiler
