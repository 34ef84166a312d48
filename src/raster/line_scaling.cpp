#include "raster/line_scaling.h"

#include <algorithm>

#include "base/rounding.h"

#undef HWY_TARGET_INCLUDE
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

TLineScaling::TLineScaling(int sourceWidth, int width)
    : SourceWidth_(sourceWidth), Width_(width), Index(std::max(width, 0)) {
  for (int x = 0; x < width; ++x) Index[x] = ScaleIndex(x, width, sourceWidth);
  if (sourceWidth < 16) return;
  for (int first = 0; first + 16 <= width; first += 16) {
    TBlock block{.Start = std::min(Index[first], sourceWidth - 16), .Picks = {}};
    for (int k = 0; k < 16; ++k) {
      const int pick = Index[first + k] - block.Start;
      if (pick < 0 || pick >= 16) {
        Blocks.clear();
        return;
      }
      block.Picks[k] = static_cast<uint8_t>(pick);
    }
    Blocks.push_back(block);
  }
}

void TLineScaling::Scale(std::span<const uint8_t> source, std::span<uint8_t> line) const {
  HWY_DYNAMIC_DISPATCH(line_scaling::ScaleBlocks)(source.data(), Blocks, line.data());
  for (size_t x = 16 * Blocks.size(); x < Index.size(); ++x) line[x] = source[Index[x]];
}

}  // namespace pomvex
#endif
