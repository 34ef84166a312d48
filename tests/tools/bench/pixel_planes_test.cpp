#include "pixel_planes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/simd_targets.h"

namespace pomvex::bench {
namespace {

// Widths around every vector length, so that the plain tail takes each count of pixels.
TEST(SplitPixels, GivesThePlainPlanesOnEveryTarget) {
  std::mt19937 random(3);
  std::vector<uint8_t> pixels(3 * 3601);
  for (uint8_t& byte : pixels) byte = static_cast<uint8_t>(random());
  test::ForEachTarget([&](const char* target) {
    for (const size_t width : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 3601}) {
      std::vector<uint8_t> plain(3 * width + 1, 7), fast(3 * width + 1, 7);
      SplitPixelsPlain(pixels.data(), width, &plain[0], &plain[width], &plain[2 * width]);
      SplitPixels(pixels.data(), width, &fast[0], &fast[width], &fast[2 * width]);
      ASSERT_EQ(fast, plain) << target << ", width " << width;
    }
  });
  // Red, green, blue in; blue, green, red out.
  const uint8_t pixel[] = {1, 2, 3};
  uint8_t planes[3];
  SplitPixels(pixel, 1, &planes[0], &planes[1], &planes[2]);
  EXPECT_EQ(std::vector<uint8_t>(planes, planes + 3), (std::vector<uint8_t>{3, 2, 1}));
}

}  // namespace
}  // namespace pomvex::bench
