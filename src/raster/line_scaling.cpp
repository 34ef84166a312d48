/*
 * Scales lines through a table of source pixels worked out once per pair of widths. The
 * constructor also groups the leading pixels into 16-byte shuffles where it can; Scale runs those
 * first and takes the remaining pixels from the table one by one.
 */
#include "raster/line_scaling.h"

#include <algorithm>

#include "base/rounding.h"

#undef HWY_TARGET_INCLUDE
// Highway includes this path again for each instruction set, so it must name this very file.
#define HWY_TARGET_INCLUDE "raster/line_scaling.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace pomvex::line_scaling::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void ScaleBlocks(const uint8_t* source, std::span<const TLineScaling::TBlock> blocks,
                 uint8_t* line) {
#if HWY_TARGET == HWY_SCALAR
  for (const TLineScaling::TBlock& block : blocks) {
    for (const uint8_t pick : block.Picks) *line++ = source[block.Start + pick];
  }

#else
  // Fixed at 16 bytes on every target, because each block's picks are offsets 0 to 15 into its own
  // 16 source bytes.
  const hn::FixedTag<uint8_t, 16> d;
  for (const TLineScaling::TBlock& block : blocks) {
    const auto pixels = hn::LoadU(d, source + block.Start);
    hn::StoreU(hn::TableLookupBytes(pixels, hn::LoadU(d, block.Picks.data())), d, line);
    line += 16;
  }
#endif
}

}  // namespace pomvex::line_scaling::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pomvex {
namespace line_scaling {
HWY_EXPORT(ScaleBlocks);
}  // namespace line_scaling

namespace {

// Blocks of pixels of `bytes` bytes; none when one of them would read more than 16 bytes.
std::vector<TLineScaling::TBlock> BlocksOf(const std::vector<int32_t>& index, int sourceWidth,
                                           int bytes) {
  const int pixels = 16 / bytes;
  std::vector<TLineScaling::TBlock> blocks;
  // Also keeps the latest start below from going negative.
  if (sourceWidth < pixels) return blocks;
  const int width = static_cast<int>(index.size());
  for (int first = 0; first + pixels <= width; first += pixels) {
    // Pulled back near the end so that the 16-byte read stays inside the source: with 20 one-byte
    // pixels no block starts after 4.
    const int start = std::min(index[first], sourceWidth - pixels);
    TLineScaling::TBlock block{.Start = start * bytes, .Picks = {}};
    for (int k = 0; k < pixels; ++k) {
      const int pick = index[first + k] - start;
      // One block that spans too much, as when halving a line, drops them all: Scale takes the
      // blocks to cover the leading pixels without a gap.
      if (pick < 0 || pick >= pixels) return {};
      // A two-byte pixel moves as a pair: pick 3 becomes bytes 6 and 7.
      for (int b = 0; b < bytes; ++b)
        block.Picks[k * bytes + b] = static_cast<uint8_t>(pick * bytes + b);
    }
    blocks.push_back(block);
  }
  return blocks;
}

}  // namespace

TLineScaling::TLineScaling(int sourceWidth, int width)
    : FromWidth(sourceWidth), ToWidth(width), Index(std::max(width, 0)) {
  for (int x = 0; x < width; ++x) Index[x] = ScaleIndex(x, width, sourceWidth);
  Blocks = BlocksOf(Index, sourceWidth, 1);
  WordBlocks = BlocksOf(Index, sourceWidth, 2);
}

void TLineScaling::Scale(std::span<const uint8_t> source, std::span<uint8_t> line) const {
  HWY_DYNAMIC_DISPATCH(line_scaling::ScaleBlocks)(source.data(), Blocks, line.data());
  // Without blocks this loop starts at 0 and does the whole line.
  for (size_t x = 16 * Blocks.size(); x < Index.size(); ++x) line[x] = source[Index[x]];
}

void TLineScaling::Scale(std::span<const uint16_t> source, std::span<uint16_t> line) const {
  HWY_DYNAMIC_DISPATCH(line_scaling::ScaleBlocks)
  (reinterpret_cast<const uint8_t*>(source.data()), WordBlocks,
   reinterpret_cast<uint8_t*>(line.data()));
  for (size_t x = 8 * WordBlocks.size(); x < Index.size(); ++x) line[x] = source[Index[x]];
}

}  // namespace pomvex
#endif
