/*
 * Turns one row of pixels into a line of bytes for each ink channel, then scales these lines to
 * the engine's row width. ConvertRow converts ink pixels one by one and looks up the others in the
 * colour tables; ConvertRgbPairRow takes two RGB rows instead. Both raise the version of the
 * lines, by which ShareScaledRow knows whether its scaled copies are still current, so it has to
 * run after the conversion.
 */
#include "driver/row_conversion.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "driver/ink_coding.h"
#include "driver/row_conversion_kernels.h"

namespace pomvex {
namespace {

void Store(TInkLines& lines, int x, const TInks& values) {
  for (int c = 0; c < lines.Count(); ++c) lines.Lines[c][x] = static_cast<uint8_t>(values[c]);
}

// The tables' inks at the node of every pixel, which the pixel's three planes choose: read node by
// node when the tables are interleaved.
void ConvertTableRow(TInkLines& lines, const TColorTables& tables, const TNodePlanes& planes,
                     int width, bool carry) {
  const int count = lines.Count();
  std::vector<uint8_t>& indices = lines.Indices;
  // Three runs of `width` indices, one for each plane: pixel x has its own at x, width + x and 2 *
  // width + x.
  indices.resize(size_t{3} * std::max(width, 0));
  // The fast path needs interleaved tables and has output pointers for kMaxChannels at most; other
  // cases look up each channel by itself.
  if (!tables.Interleaved() || count > kMaxChannels) {
    NodeIndicesPlain(planes, width, carry, indices.data());
    for (int x = 0; x < width; ++x) {
      const int node = LutNodeNumber(indices[x], indices[width + x], indices[2 * width + x]);
      for (int c = 0; c < count; ++c) lines.Lines[c][x] = tables.At(c, node);
    }
    return;
  }
  NodeIndices(planes, width, carry, indices.data());
  std::array<uint8_t*, kMaxChannels> out{};
  for (int c = 0; c < count; ++c) out[c] = lines.Lines[c].data();
  SpreadNodeInks(tables.ByNode.data(), tables.Stride, indices.data(), width, out.data(), count);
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
  // 255 is the blank value, as in the blank lines of ShareScaledRow.
  lines.Lines.assign(channels, std::vector<uint8_t>(width, 255));
  return lines;
}

void ConvertRow(TInkLines& lines, const TColorEngine& color, const TColorTables& tables,
                int32_t pixelMode, const TPlanes& planes, int width) {
  const bool coded = pixelMode == POMVEX_PIXELS_INK;
  // Ink pixels need four planes, the other modes three, so the fourth may be null there.
  if (std::ranges::count(std::span(planes).first(coded ? 4 : 3), nullptr) > 0) {
    throw std::invalid_argument("A plane of the row is missing.");
  }
  ++lines.Version;
  // Pixels past the allocated width are dropped. After a narrower row the rest of each line keeps
  // its earlier values.
  width = std::min(width, lines.Width);
  if (coded) return ConvertCodedRow(lines, color, planes, width);
  if (tables.Channels() < lines.Count())
    throw std::invalid_argument("The job has no colour tables.");
  // Lab-coded rows choose their nodes by L, a and b and carry nothing; all others by red, green
  // and blue, each passing what its node leaves over on to the next pixel.
  if (pixelMode == POMVEX_PIXELS_LAB) {
    return ConvertTableRow(lines, tables, {planes[0], planes[1], planes[2]}, width, false);
  }
  ConvertTableRow(lines, tables, {planes[2], planes[1], planes[0]}, width, true);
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
  // A change of either width drops the scaled lines together with their version, since they no
  // longer fit.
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
  // The engine may have more channels than the lines: with six against four, channels 4 and 5 get
  // the blank lines.
  for (int c = 0; c < rows.ChannelCount; ++c) {
    rows.Sources[c] = c < lines.Count() ? scaled.Lines[c] : scaled.Blank;
    rows.UnscaledSources[c] = c < lines.Count() ? lines.Lines[c] : scaled.UnscaledBlank;
  }
  // Points into `lines`, which must therefore stay alive and in place while the engine uses the
  // rows.
  rows.SourceScaling = &scaled.Scaling;
}

}  // namespace pomvex
