/*
 * Makes the print tests' input by arithmetic, so every run gets the same bytes. The ink table is
 * computed and written beside a copy of a stored profile under the same stem, and both pictures go
 * through MakePicture, which asks a function for each pixel.
 */
#include "support/sample_job.h"

#include <algorithm>
#include <cstdlib>

namespace pomvex::test {
namespace {

std::string SampleInkTable() {
  std::string table = "\x37\x02" + std::string(102, '\0');
  for (int a = -32; a <= 32; ++a) {
    for (int b = -32; b <= 32; ++b) {
      // 65 steps on each of three axes with eight inks apiece, dark running fastest. At a = b = 0
      // the first ink is 284, clamped to 255, for dark 256, and 0 for dark 64.
      for (int dark = 256; dark >= 0; dark -= 4) {
        for (const int ink : {dark * 3 / 2 - 100 - 4 * (std::abs(a) + std::abs(b)),
                              dark - 14 * a - 10 * b, dark + 20 * a - 4 * b, dark - 2 * a + 20 * b,
                              12 * a + 16 * b - 90, -20 * a + 10 * b - 90, 0, 0}) {
          table += static_cast<char>(std::clamp(ink, 0, 255));
        }
      }
    }
  }
  return table;
}

template <class TPixelOf>
QImage MakePicture(int width, int height, TPixelOf pixelOf) {
  QImage picture(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    uint8_t* next = picture.scanLine(y);
    // Bytes are stored in the order given, and next carries on along the row.
    for (int x = 0; x < width; ++x) next = std::ranges::copy(pixelOf(x, y), next).out;
  }
  return picture;
}

}  // namespace

std::string WriteSampleProfile(const TSandbox& sandbox, const std::string& stem) {
  sandbox.Write(stem + ".LUT", SampleInkTable());
  return sandbox.Write(stem + ".icc", ReadWholeFile(SOURCE_DIR "/tests/support/gloss.icc"));
}

QImage SamplePicture(int width, int height) {
  return MakePicture(width, height, [width](int x, int y) -> TPixelBytes {
    const uint8_t flat = y % 2 == 0 ? 255 : 0;
    if (x >= width - 23) return {flat, flat, flat, 0};
    const auto byte = [&](int n) {
      // Wraps at 256: for n = 0, x = 100 and y = 0 the 300 becomes 44.
      return static_cast<uint8_t>(x * (3 + 2 * n) + y * (11 + 4 * n));
    };
    // The remainder keeps the fourth byte at 126 or below.
    return {byte(0), byte(1), byte(2), static_cast<uint8_t>((x + 5 * y) % 127)};
  });
}

QImage FlatPicture(int width, int height, TPixelBytes pixel) {
  return MakePicture(width, height, [pixel](int, int) { return pixel; });
}

}  // namespace pomvex::test
