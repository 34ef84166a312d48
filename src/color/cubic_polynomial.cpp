/*
 * Sums 64 terms, unpacking each coefficient's index into three base-4 digits that serve as
 * exponents.
 */
#include "color/cubic_polynomial.h"

#include <cmath>

namespace pomvex {

double EvalCubicPoly(std::span<const double, 64> coefficients, double u, double v, double w) {
  double sum = 0;
  for (int n = 0; n < 64; ++n) {
    // Index 27 = 16 + 2 * 4 + 3 weights u^3 * v^2 * w.
    sum += coefficients[n] * std::pow(u, n & 3) * std::pow(v, n >> 2 & 3) * std::pow(w, n >> 4);
  }
  return sum;
}

}  // namespace pomvex
