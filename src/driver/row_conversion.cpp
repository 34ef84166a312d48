#include "driver/row_conversion.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "base/rounding.h"
#include "driver/ink_coding.h"

namespace pomvex {
namespace {

void Store(TInkLines& lines, int x, const TInks& values) {
  for (int c = 0; c < lines.Count(); ++c) lines.Lines[c][x] = static_cast<uint8_t>(values[c]);
}

void StoreNode(TInkLines& lines, int x, const TColorTables& tables, int node) {
  for (int c = 0; c < lines.Count(); ++c) lines.Lines[c][x] = tables.At(c, node);
}

// What a level loses on the way to its node is passed to the next pixel, so that a smooth ramp uses
// the two nodes around it in the right proportion.
int IndexWithCarry(int level, int& carry) {
  const unsigned sum = static_cast<unsigned>(std::min(level + carry, 255));  // never below 0
  carry = static_cast<int>(sum % kLevelsPerNode);
  return static_cast<int>(sum / kLevelsPerNode);
}

// One read of a node's inks, Stride bytes wide, spread over Count lines.
template <int Stride, int Count>
void SpreadNodes(uint8_t* const* out, const TColorTables& tables, const int32_t* nodes, int width) {
  static_assert(Stride == 4 || Stride == 8);
  using TWord = std::conditional_t<Stride == 4, uint32_t, uint64_t>;
  const uint8_t* const byNode = tables.ByNode.data();
  // A copy of its own, which the stores of the lines cannot change, so that it stays in registers.
  std::array<uint8_t*, Count> lines;
  std::copy_n(out, Count, lines.begin());
  for (int x = 0; x < width; ++x) {
    TWord inks;
    std::memcpy(&inks, byNode + static_cast<size_t>(nodes[x]) * Stride, Stride);
    for (int c = 0; c < Count; ++c) lines[c][x] = static_cast<uint8_t>(inks >> (8 * c));
  }
}

// The lines of a row, read from the tables node by node when they are interleaved: first the
// nodes of all pixels, so that the reads of the tables need not wait for one another.
template <class TNodeOf>
void StoreNodes(TInkLines& lines, const TColorTables& tables, int width, TNodeOf nodeOf) {
  const int count = lines.Count();
  if (!tables.Interleaved() || count > kMaxChannels) {
    for (int x = 0; x < width; ++x) StoreNode(lines, x, tables, nodeOf(x));
    return;
  }
  std::vector<int32_t>& nodes = lines.Nodes;
  nodes.resize(std::max(width, 0));
  for (int x = 0; x < width; ++x) nodes[x] = nodeOf(x);
  std::array<uint8_t*, kMaxChannels> out{};
  for (int c = 0; c < count; ++c) out[c] = lines.Lines[c].data();
  const int32_t* const first = nodes.data();
  if (tables.Stride == 4 && count == 4) return SpreadNodes<4, 4>(out.data(), tables, first, width);
  if (tables.Stride == 8 && count == 6) return SpreadNodes<8, 6>(out.data(), tables, first, width);
  if (tables.Stride == 8 && count == 8) return SpreadNodes<8, 8>(out.data(), tables, first, width);
  for (int x = 0; x < width; ++x) {
    std::array<uint8_t, kMaxChannels> inks;
    std::memcpy(inks.data(), tables.NodeInks(nodes[x]), tables.Stride);
    for (int c = 0; c < count; ++c) out[c][x] = inks[c];
  }
}

void ConvertRgbRow(TInkLines& lines, const TColorTables& tables, const TPlanes& planes, int width) {
  TRgb carry;
  StoreNodes(lines, tables, width, [&](int x) {
    return LutNodeNumber(IndexWithCarry(planes[2][x], carry.R),
                         IndexWithCarry(planes[1][x], carry.G),
                         IndexWithCarry(planes[0][x], carry.B));
  });
}

void ConvertLabRow(TInkLines& lines, const TColorTables& tables, const TPlanes& planes, int width) {
  StoreNodes(lines, tables, width, [&](int x) {
    const auto index = [&](int plane) { return planes[plane][x] / kLevelsPerNode; };
    return LutNodeNumber(index(0), index(1), index(2));
  });
}

void ConvertCodedRow(TInkLines& lines, const TColorEngine& color, const TPlanes& planes,
                     int width) {
  for (int x = 0; x < width; ++x) {
    Store(lines, x,
          ConvertCodedPixel(color, {{planes[0][x], planes[1][x], planes[2][x]}, planes[3][x]}));
  }
}

}  // namespace

TInkLines AllocInkLines(int width, int channels) {
  TInkLines lines;
  lines.Width = width;
  lines.Lines.assign(channels, std::vector<uint8_t>(width, 255));
  return lines;
}

void ConvertRow(TInkLines& lines, const TColorEngine& color, const TColorTables& tables,
                int32_t pixelMode, const TPlanes& planes, int width) {
  const bool coded = pixelMode == POMVEX_PIXELS_INK;
  if (std::ranges::count(std::span(planes).first(coded ? 4 : 3), nullptr) > 0) {
    throw std::invalid_argument("A plane of the row is missing.");
  }
  ++lines.Version;
  width = std::min(width, lines.Width);
  if (coded) return ConvertCodedRow(lines, color, planes, width);
  if (tables.Channels() < lines.Count())
    throw std::invalid_argument("The job has no colour tables.");
  if (pixelMode == POMVEX_PIXELS_LAB) return ConvertLabRow(lines, tables, planes, width);
  ConvertRgbRow(lines, tables, planes, width);
}

void ConvertRgbPairRow(TInkLines& lines, const TColorEngine& color, const uint8_t* first,
                       const uint8_t* second, int width) {
  ++lines.Version;
  for (int x = 0; x < std::min(width, lines.Width); ++x, first += 3, second += 3) {
    Store(lines, x,
          PrintedValues(color, {first[0], first[1], first[2], second[0], second[1], second[2]}));
  }
}

void ShareScaledRow(TInkLines& lines, TPrintEngine& engine) {
  TRowBuffers& rows = engine.Rows;
  TScaledRow& scaled = lines.Scaled;
  if (scaled.Scaling.Width() != rows.Width || scaled.Scaling.SourceWidth() != lines.Width) {
    scaled = {};
    scaled.Scaling = TLineScaling(lines.Width, rows.Width);
    scaled.Blank.assign(rows.Width, 255);
    scaled.UnscaledBlank.assign(lines.Width, 255);
  }
  rows.SourcesUnchanged = scaled.FromVersion == lines.Version;
  if (!rows.SourcesUnchanged) {
    scaled.FromVersion = lines.Version;
    scaled.Lines.resize(lines.Lines.size());
    for (int c = 0; c < lines.Count(); ++c) {
      scaled.Lines[c].resize(rows.Width);
      scaled.Scaling.Scale(lines.Lines[c], scaled.Lines[c]);
    }
  }
  for (int c = 0; c < rows.ChannelCount; ++c) {
    rows.Sources[c] = c < lines.Count() ? scaled.Lines[c] : scaled.Blank;
    rows.UnscaledSources[c] = c < lines.Count() ? lines.Lines[c] : scaled.UnscaledBlank;
  }
  rows.SourceScaling = &scaled.Scaling;
}

}  // namespace pomvex
