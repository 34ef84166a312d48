/*
 * Reduces a picture to a palette and one index per pixel, so that a change of colours touches only
 * the palette. MakePreview builds both; MapPalette and ShowOriginalPalette then rewrite the
 * colours of the entries, and RenderPreview and RenderMappedLab draw the index map with them.
 * BitmapToLab works without a preview and converts pixel by pixel.
 */
#include "color/preview.h"

#include <algorithm>
#include <stdexcept>

#include "base/rounding.h"
#include "color/palette_dither.h"
#include "color/quantizer.h"

namespace pomvex {
namespace {

constexpr int kQuantizerDepth = 6;
constexpr int kMaxColorCount = 1 << (3 * kQuantizerDepth);  // all that the quantizer tells apart

std::vector<TRgb> QuantizePreview(const QImage& image, int colorCount) {
  // A count below 1 gets past this test and is refused by the quantizer's constructor.
  if (colorCount > kMaxColorCount) throw std::invalid_argument("Too many colours for the preview.");
  TColorQuantizer quantizer(colorCount, kQuantizerDepth);
  quantizer.ScanBitmap(image);
  std::vector<TRgb> palette = quantizer.BuildPalette();
  // Pads the palette to a fixed length. Nothing is cut off, as the quantizer keeps to colorCount
  // colours at most.
  palette.resize(colorCount);
  // Must go in front: the ditherer passes no error on from entry 0, which is the pure red.
  palette.insert(palette.begin(), {{255, 0, 0}, {0, 0, 0}});
  return palette;
}

// Draws the index map at any size in the colours that colorOf gives the palette's entries.
template <class TColorOf>
QImage Render(const TPreview& preview, int width, int height, TColorOf colorOf) {
  // Converts each entry once, so that colorOf runs per palette entry and not per pixel.
  std::vector<TRgb> colors(preview.PreviewPalette.size());
  std::ranges::transform(preview.PreviewPalette, colors.begin(), colorOf);
  const auto source = [](int64_t position, int64_t count, int sourceCount) {
    return 2 * position * (sourceCount - 1) / (2 * count - 1);
  };
  return MakeBitmap(width, height, [&](int x, int y) {
    // Row times width is taken in 64 bits, since the product can exceed an int for large pictures.
    const int64_t row = source(y, height, preview.PreviewHeight);
    const int64_t column = source(x, width, preview.PreviewWidth);
    return colors[preview.PreviewIndexMap[row * preview.PreviewWidth + column]];
  });
}

// Shifts -128..127 to 0..255 after limiting it: 0 gives 128, and -200 gives 0.
int OpponentByte(double value) { return std::clamp(Round(value), -128, 127) + 128; }

}  // namespace

TPreview MakePreview(const TColorSpaces& spaces, const QImage& image, int colorCount) {
  if (image.isNull()) return {};
  const QImage pixels = WithBgrBytes(image);
  const std::vector<TRgb> palette = QuantizePreview(pixels, colorCount == 0 ? 500 : colorCount);
  TPreview preview{{}, DitherToPalette(pixels, palette), image.width(), image.height()};
  for (const TRgb color : palette) {
    const TJab jab = RgbToJab(spaces, color);
    // Until one of the palette routines runs, an entry is displayed in its source colour, without
    // a trip through Jab.
    preview.PreviewPalette.push_back({color, color, jab, jab});
  }
  return preview;
}

void MapPalette(TPreview& preview, const TColorSpaces& spaces, const TGamutTransform& transform) {
  for (TPreviewColor& entry : preview.PreviewPalette) {
    // Starts from the source colour and not from the last mapped one, so repeated calls with new
    // transforms do not build on each other.
    entry.MappedJab = ApplyGma(transform, entry.SourceJab);
    entry.Displayed = JabToMonitorRgb(spaces, entry.MappedJab);
  }
}

void ShowOriginalPalette(TPreview& preview, const TColorSpaces& spaces) {
  for (TPreviewColor& entry : preview.PreviewPalette) {
    entry.MappedJab = entry.SourceJab;
    // Takes the same way to the monitor as the mapped colours, so that the two views differ by the
    // gamut mapping alone.
    entry.Displayed = JabToMonitorRgb(spaces, entry.SourceJab);
  }
}

QImage RenderPreview(const TPreview& preview, int width, int height) {
  if (!preview.Exists() || width < 0 || height < 0) return {};
  return Render(preview, width == 0 ? preview.PreviewWidth : width,
                height == 0 ? preview.PreviewHeight : height,
                [](const TPreviewColor& entry) { return entry.Displayed; });
}

TRgb LabCoded(const TLab& color) {
  return {.R = OpponentByte(color.B), .G = OpponentByte(color.A), .B = RoundToByte(2.55 * color.L)};
}

TRgb LabCodedFromPercent(const TLab& color) {
  return {.R = OpponentByte(color.B),
          .G = OpponentByte(color.A),
          .B = RoundToByte(color.L * 255 / 100)};
}

QImage RenderMappedLab(const TPreview& preview, TColorSpaces spaces) {
  if (!preview.Exists()) return {};
  // The parameter is a copy, so the caller's white stays as it was.
  spaces.LabWhite = spaces.ProfileWhite;
  UpdateViewingConditions(spaces);
  return Render(
      preview, preview.PreviewWidth, preview.PreviewHeight,
      [&](const TPreviewColor& entry) { return LabCoded(JabToLab(spaces, entry.MappedJab)); });
}

QImage BitmapToLab(TColorSpaces spaces, const QImage& image) {
  if (image.isNull()) return {};
  spaces.LabWhite = spaces.StandardRgbSpace.RgbWhite;
  const QImage pixels = WithBgrBytes(image);
  return MakeBitmap(image.width(), image.height(), [&](int x, int y) {
    return LabCodedFromPercent(RgbToLab(spaces, ColorAt(pixels, x, y)));
  });
}

}  // namespace pomvex
