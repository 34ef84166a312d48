/*
 * Shrinks a picture by averaging the area under each target pixel. FitSize chooses the target
 * dimensions, and ResampleBitmap does the averaging. It works forwards: each source pixel is split
 * by SharesOf over the target columns and rows that it falls on, and is added to their running
 * means with the product of its two weights. The means are read only once every source row has
 * been added.
 */
#include "color/resample.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/bitmap.h"
#include "base/rounding.h"

namespace pomvex {
namespace {

struct TShare {
  int Target;
  int Weight;  // in 1/256 of a target pixel
};

// The one or two target columns, or rows, that a source column or row falls on.
std::array<TShare, 2> SharesOf(int position, int sourceCount, int targetCount) {
  // Edges are in 1/256 of a target pixel and reckoned in 64 bits. Shrinking 3 columns to 2 gives
  // the edges 0, 170, 341 and 512, so the middle column puts 86 into target 0 and 85 into target
  // 1. Two shares suffice only while the target is no larger than the source.
  const auto edge = [=](int64_t i) { return i * 256 * targetCount / sourceCount; };
  const int64_t from = edge(position);
  const int64_t to = edge(position + 1);
  const int first = static_cast<int>(from / 256);
  if (to / 256 == first) return {{{first, static_cast<int>(to - from)}, {first, 0}}};
  // The last column ends exactly on targetCount, where its second share weighs 0; the minimum
  // keeps that share's index within the row.
  return {{{first, 256 - static_cast<int>(from % 256)},
           {std::min(static_cast<int>(to / 256), targetCount - 1), static_cast<int>(to % 256)}}};
}

// Starts with a trace of white, which is what a pixel shows if nothing falls on it.
struct TMean {
  // The weight of 1 also keeps Color from dividing by zero. A covered pixel gathers 256 * 256 =
  // 65536, against which the white vanishes: an area of 100 still gives 100.
  int64_t R = 255, G = 255, B = 255, Weight = 1;

  void Add(TRgb color, int64_t weight) {
    R += color.R * weight;
    G += color.G * weight;
    B += color.B * weight;
    Weight += weight;
  }

  TRgb Color() const {
    return {static_cast<int>(R / Weight), static_cast<int>(G / Weight),
            static_cast<int>(B / Weight)};
  }
};

}  // namespace

QSize FitSize(QSize size, QSize box) {
  if (size.width() <= box.width() && size.height() <= box.height()) return size;
  const auto ratio = [](double a, double b) { return static_cast<float>(a / b); };
  const double scale =
      std::min(ratio(box.width(), size.width()), ratio(box.height(), size.height()));
  // A 1000 by 1 strip in a 100 by 100 box is scaled by 0.1, and its height is held at 1.
  return {std::max(Round(size.width() * scale), 1), std::max(Round(size.height() * scale), 1)};
}

QImage ResampleBitmap(const QImage& source, QSize size) {
  if (source.isNull() || size.isEmpty()) return {};
  const QImage pixels = WithBgrBytes(source);
  std::vector<std::array<TShare, 2>> columns(pixels.width());
  for (int x = 0; x < pixels.width(); ++x) columns[x] = SharesOf(x, pixels.width(), size.width());

  std::vector<std::vector<TMean>> means(size.height(), std::vector<TMean>(size.width()));
  for (int y = 0; y < pixels.height(); ++y) {
    for (const TShare& row : SharesOf(y, pixels.height(), size.height())) {
      for (int x = 0; row.Weight > 0 && x < pixels.width(); ++x) {
        const TRgb color = ColorAt(pixels, x, y);
        for (const TShare& column : columns[x]) {
          means[row.Target][column.Target].Add(color, int64_t{row.Weight} * column.Weight);
        }
      }
    }
  }
  return MakeBitmap(size.width(), size.height(), [&](int x, int y) { return means[y][x].Color(); });
}

}  // namespace pomvex
