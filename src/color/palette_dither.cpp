/*
 * Turns a picture into palette entries by error diffusion, without searching the whole palette for
 * each pixel. BuildColorBuckets first gives each box of the RGB cube a short list of close
 * entries. DitherToPalette then corrects each pixel by the error gathered in its slot, takes the
 * nearest entry from the list of its box, and hands the remaining difference to neighbours not yet
 * visited. Errors stay in sixteenths until Corrected applies them, so the weights 7, 3, 5 and 1
 * need no division.
 */
#include "color/palette_dither.h"

#include <algorithm>
#include <array>
#include <limits>

namespace pomvex {
namespace {

// The RGB cube is cut into boxes, each with the few entries that can be nearest to a colour in it.
constexpr int kBoxesPerSide = 10;
constexpr int kBoxCount = kBoxesPerSide * kBoxesPerSide * kBoxesPerSide;
constexpr int kFirstSearchLimit = 1875;  // about a box's diagonal, squared

using TCandidates = std::vector<int32_t>;
using TColorBuckets = std::vector<TCandidates>;
using TError = std::array<int, 3>;  // red, green and blue, in sixteenths

int Square(int value) { return value * value; }

// Neighbouring boxes share their bound. All distances are squared.
struct TBox {
  // Red, green and blue index as the digits of a base-10 number, the same numbering as in
  // BoxNumberOf.
  int Number;

  int NearestDistance(TRgb color) const {
    return Sum(color, [](int v, int low, int high) { return v - std::clamp(v, low, high); });
  }

  int FarthestDistance(TRgb color) const {
    return Sum(color, [](int v, int low, int high) { return std::max(v - low, high - v); });
  }

  template <class TGap>
  int Sum(TRgb color, TGap gap) const {
    const auto axis = [&](int value, int index) {
      // The rounded-down bounds enclose all values that BoxNumberOf puts into the box: index 3
      // takes 77..102, and its bounds are 76 and 102.
      return Square(gap(value, index * 256 / kBoxesPerSide, (index + 1) * 256 / kBoxesPerSide));
    };
    return axis(color.R, Number / kBoxesPerSide / kBoxesPerSide) +
           axis(color.G, Number / kBoxesPerSide % kBoxesPerSide) +
           axis(color.B, Number % kBoxesPerSide);
  }
};

int BoxNumberOf(TRgb color) {
  const auto index = [](int value) { return value * kBoxesPerSide / 256; };
  return (index(color.R) * kBoxesPerSide + index(color.G)) * kBoxesPerSide + index(color.B);
}

// An entry that is at most d away from the whole box makes any entry useless that is farther than
// d from every point of it. The limit therefore drops to the smallest such d seen so far.
TCandidates CandidatesWithin(int limit, TBox box, std::span<const TRgb> palette) {
  TCandidates candidates;
  for (int32_t entry = 0; entry < std::ssize(palette); ++entry) {
    if (box.NearestDistance(palette[entry]) >= limit) continue;
    candidates.push_back(entry);
    limit = std::min(limit, box.FarthestDistance(palette[entry]));
  }
  // The limit may have dropped after an entry was taken, so the early ones are tested again. The
  // entry that set the final limit passes, as its nearest distance cannot exceed its farthest, so
  // the list does not become empty here.
  std::erase_if(candidates,
                [&](int32_t entry) { return box.NearestDistance(palette[entry]) > limit; });
  return candidates;
}

TColorBuckets BuildColorBuckets(std::span<const TRgb> palette) {
  TColorBuckets buckets(kBoxCount);
  for (int box = 0; box < kBoxCount; ++box) {
    buckets[box] = CandidatesWithin(kFirstSearchLimit, {box}, palette);
    if (!buckets[box].empty()) continue;
    // NearestEntry needs at least one candidate, so a box with nothing close searches again
    // without a starting limit.
    buckets[box] = CandidatesWithin(std::numeric_limits<int>::max(), {box}, palette);
  }
  return buckets;
}

// Candidates are in ascending order and the first minimum wins, so equal distances go to the lower
// entry.
int32_t NearestEntry(const TColorBuckets& buckets, std::span<const TRgb> palette, TRgb color) {
  return std::ranges::min(buckets[BoxNumberOf(color)], {}, [&](int32_t entry) {
    const TRgb other = palette[entry];
    return Square(color.R - other.R) + Square(color.G - other.G) + Square(color.B - other.B);
  });
}

TRgb Corrected(TRgb color, const TError& error) {
  const auto correct = [](int value, int sixteenths) {
    // The 8 rounds to the nearest whole value: 100 with an error of 24 gives 1632 >> 4 = 102. The
    // shift rounds negative sums down, and the clamp then makes them 0.
    return std::clamp((16 * value + 8 + sixteenths) >> 4, 0, 255);
  };
  return {correct(color.R, error[0]), correct(color.G, error[1]), correct(color.B, error[2])};
}

void Spread(TError& slot, int weight, TRgb wanted, TRgb shown) {
  const TError error = {wanted.R - shown.R, wanted.G - shown.G, wanted.B - shown.B};
  for (int i = 0; i < 3; ++i) slot[i] += weight * std::clamp(error[i], -128, 128);
}

}  // namespace

std::vector<int32_t> DitherToPalette(const QImage& image, std::span<const TRgb> palette) {
  const TColorBuckets buckets = BuildColorBuckets(palette);
  const int width = image.width();
  std::vector<int32_t> entries(static_cast<size_t>(width) * image.height());
  // The slots at both ends take the error that falls off the row; they are written but not read,
  // which spares the loop a test at the edges.
  std::vector<TError> thisRow(width + 2);  // pixel x has slot x + 1

  for (int y = 0; y < image.height(); ++y) {
    std::vector<TError> nextRow(thisRow.size());
    // Odd rows run from right to left. The slots below are chosen by step, so the pattern is
    // mirrored with the direction.
    const int step = y % 2 == 0 ? 1 : -1;
    for (int x = step > 0 ? 0 : width - 1; x >= 0 && x < width; x += step) {
      const TRgb wanted = Corrected(ColorAt(image, x, y), thisRow[x + 1]);
      const int32_t entry = NearestEntry(buckets, palette, wanted);
      entries[static_cast<size_t>(y) * width + x] = entry;
      if (entry == 0) continue;
      Spread(thisRow[x + 1 + step], 7, wanted, palette[entry]);
      Spread(nextRow[x + 1 - step], 3, wanted, palette[entry]);
      Spread(nextRow[x + 1], 5, wanted, palette[entry]);
      Spread(nextRow[x + 1 + step], 1, wanted, palette[entry]);
    }
    thisRow = std::move(nextRow);
  }
  return entries;
}

}  // namespace pomvex
