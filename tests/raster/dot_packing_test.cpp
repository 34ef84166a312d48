/*
 * Checks the two stages that shrink a line of dots: packing dots into bytes, and PackBits
 * run-length coding. Expected bytes are written out, so a different but equally decodable choice
 * of runs fails as well.
 */
#include "raster/dot_packing.h"

#include <gmock/gmock.h>

#include <numeric>
#include <vector>

namespace pomvex {
namespace {

using TBytes = std::vector<uint8_t>;

TBytes Packed(TBytes line, int bitsPerDot) {
  const auto packed = PackDots(line, bitsPerDot);
  return {packed.begin(), packed.end()};
}

TBytes Encoded(const TBytes& source) {
  // The buffer is sized for the worst case, then cut to the length the encoder reports.
  TBytes buffer(MaxPackBitsSize(source.size()));
  buffer.resize(PackBitsEncode(source, buffer).size());
  return buffer;
}

TEST(PackDots, DropsTheBlankEndButKeepsNineDots) {
  // Nine dots take 9 bits, so 2 bytes, or at two bits each 18 bits, so 3 bytes.
  EXPECT_EQ(Packed(TBytes(100), 1), TBytes(2));
  EXPECT_EQ(Packed(TBytes(100), 2), TBytes(3));
  EXPECT_EQ(Packed({1, 0, 1}, 1), TBytes{0xA0});
  EXPECT_EQ(Packed({3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 0}, 2),
            (TBytes{0xE4, 0, 0, 0x6C}));
}

TEST(PackBits, ChoosesItsRunsExactly) {
  // A header n up to 127 precedes n + 1 literal bytes; 257 - n announces n repeats, so 254 means
  // three.
  const std::pair<TBytes, TBytes> cases[] = {
      {{7}, {0, 7}},
      {{7, 7, 7, 8}, {254, 7, 0, 8}},
      {{1, 2, 3, 3, 3, 4}, {1, 1, 2, 254, 3, 0, 4}},
      {{7, 7, 8, 8}, {3, 7, 7, 8, 8}},
      {{7, 7, 7}, {2, 7, 7, 7}},
      {{7, 7, 7, 7}, {253, 7}},
      {TBytes(130, 7), {129, 7, 1, 7, 7}},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(Encoded(source), expected);
}

TEST(PackBits, AFullLiteralGivesUpItsLastByteToARepeat) {
  TBytes source(128);
  std::iota(source.begin(), source.end(), 0);
  source.insert(source.end(), {127, 127, 9});
  const TBytes encoded = Encoded(source);
  EXPECT_EQ(encoded[0], 126);
  EXPECT_EQ(TBytes(encoded.begin() + 128, encoded.end()), (TBytes{254, 127, 0, 9}));
}

TEST(PackBits, TheWorstCaseFitsItsBuffer) {
  // Alternating bytes never repeat, so each 128 begun cost one header: 129 bytes become 131.
  for (TBytes source = {0}; source.size() < 600; source.push_back(source.back() ^ 1)) {
    EXPECT_LE(source.size() + (source.size() + 127) / 128, MaxPackBitsSize(source.size()));
    EXPECT_EQ(Encoded(source).size(), source.size() + (source.size() + 127) / 128);
  }
}

}  // namespace
}  // namespace pomvex
