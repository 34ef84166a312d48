/*
 * Turns 8-bit ink planes into 32-bit pictures. DrawPreviewRow mixes the first four planes for one
 * row at a time; MakeSeparation paints a single plane anew through a table of 256 colours. Both
 * work on a flat grey picture, which stays visible in the rows that have not come yet.
 */
#include "ui/job/preview_pictures.h"

#include <algorithm>
#include <array>
#include <span>

#include "drawing/canvas.h"
#include "ui/job/ink_usage.h"
#include "ui/job/job_figures.h"

namespace pomvex {
namespace {

// A component is value * Quarters / 4 + Offset.
struct TComponentRule {
  int Quarters, Offset;

  int Of(int value) const { return value * Quarters / 4 + Offset; }
};

// kInk passes the value through and kLit is full light. The orange entry's {3, 64} runs from 64 at
// full ink to 191 + 64 = 255 at none.
constexpr TComponentRule kInk = {4, 0};
constexpr TComponentRule kLit = {0, 255};

// Red, green and blue, for each channel.
constexpr std::array<std::array<TComponentRule, 3>, kInkCount> kInkRules = {{
    {kInk, kInk, kInk},
    {kInk, kLit, kLit},
    {kLit, kInk, kLit},
    {kLit, kLit, kInk},
    {kLit, {2, 128}, {3, 64}},
    {kInk, kLit, kInk},
    {kLit, kInk, kInk},
    {kInk, kInk, kLit},
}};

QImage FlatPicture(const TStatusPreview& preview, int grey) {
  if (preview.Width == 0) return {};
  return NewCanvas({preview.Width, preview.Height}, QColor(grey, grey, grey));
}

// The light that two layers of ink let through; 255 is no ink.
int Overprint(int value, int blackValue) {
  const int ink = 255 - value;
  const int black = 255 - blackValue;
  // Layers overlap instead of adding up: ink 100 under black 100 gives 200 - 39 = 161, which
  // leaves 94. Adding 127 rounds the division to the nearest.
  return 255 - (ink + black - (ink * black + 127) / 255);
}

}  // namespace

QImage BlankPreview(const TStatusPreview& preview) { return FlatPicture(preview, 240); }

void DrawPreviewRow(QImage& picture, const TStatusPreview& preview, int row) {
  if (picture.size() != QSize(preview.Width, preview.Height) || !picture.valid(0, row)) return;
  auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(row));
  for (int x = 0; x < preview.Width; ++x) {
    const int at = row * preview.Width + x;
    const auto light = [&](int channel) {
      return Overprint(preview.Planes[channel][at], preview.Planes[0][at]);
    };
    // Cyan takes away red, magenta green and yellow blue, each darkened further by black.
    pixels[x] = qRgb(light(1), light(2), light(3));
  }
}

TSeparation MakeSeparation(const TStatusPreview& preview, int channel, bool grayscale) {
  QImage picture = FlatPicture(preview, 230);
  if (picture.isNull()) return {};
  // Grey borrows the black ink's rule but still reads the chosen channel's plane.
  const auto& [red, green, blue] = kInkRules[grayscale ? 0 : channel];
  std::array<QRgb, 256> colors{};
  for (int v = 0; v < 256; ++v) colors[v] = qRgb(red.Of(v), green.Of(v), blue.Of(v));

  // A LastRow of -1 gives an empty span. One pass can fill several rows because rows of 32-bit
  // pixels have no padding between them, just like the plane.
  const auto filled = std::span(preview.Planes[channel < std::ssize(preview.Planes) ? channel : 0])
                          .first(preview.Width * (preview.LastRow + 1));
  std::ranges::transform(filled, reinterpret_cast<QRgb*>(picture.bits()),
                         [&](uint8_t value) { return colors[value]; });
  return {picture, PercentOf(InkIn(filled), 1 + 255 * std::ssize(filled))};
}

}  // namespace pomvex
