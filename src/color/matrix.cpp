/*
 * Inverts a 3 by 3 matrix by dividing its transposed cofactors by the determinant.
 */
#include "color/matrix.h"

namespace pomvex {

TMatrix3 InvertMatrix3(const TMatrix3& m) {
  const auto cofactor = [&](int row, int column) {
    // Wrapping the indices gives each cofactor its sign: row 0, column 1 yields m[1][2] * m[2][0]
    // - m[1][0] * m[2][2].
    const auto at = [&](int down, int right) { return m[(row + down) % 3][(column + right) % 3]; };
    return at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1);
  };
  const double determinant =
      m[0][0] * cofactor(0, 0) + m[0][1] * cofactor(0, 1) + m[0][2] * cofactor(0, 2);
  TMatrix3 inverse{};
  if (determinant == 0) return inverse;
  for (int i = 0; i < 3; ++i) {
    // Row and column are swapped here, which does the transposing.
    inverse[i] = MakeTriple([&](int j) { return cofactor(j, i) / determinant; });
  }
  return inverse;
}

}  // namespace pomvex
