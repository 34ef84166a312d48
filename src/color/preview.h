// The soft proof's picture, held as a palette and an index map. A new gamut mapping then costs two
// thousand colours at most, however many pixels show them.
#pragma once

#include <cstdint>
#include <vector>

#include "color/color_spaces.h"
#include "color/gamut_transform.h"

namespace pomvex {

struct TPreviewColor {
  TRgb Source;
  TRgb Displayed;
  TJab SourceJab;
  TJab MappedJab;
};

struct TPreview {
  // Pure red, black, and then the picture's colours; what the picture does not need is black.
  std::vector<TPreviewColor> PreviewPalette;
  std::vector<int32_t> PreviewIndexMap;  // row by row from the top
  int PreviewWidth = 0;
  int PreviewHeight = 0;

  bool Exists() const { return !PreviewIndexMap.empty(); }
};

// A colour count of 0 means 500; a negative or absurdly large one throws. A null image gives none.
TPreview MakePreview(const TColorSpaces& spaces, const QImage& image, int colorCount);

// Shows the colours as they will print, on the calibrated monitor.
void MapPalette(TPreview& preview, const TColorSpaces& spaces, const TGamutTransform& transform);

// Shows the colours unmapped.
void ShowOriginalPalette(TPreview& preview, const TColorSpaces& spaces);

// A side of 0 is the preview's own. Null without a preview, or for a negative side.
QImage RenderPreview(const TPreview& preview, int width, int height);

// Lab-coded pictures are what the tools print: their blue, green and red bytes hold 2.55 L,
// a + 128 and b + 128.
TRgb LabCoded(const TLab& color);

// The tools' own pictures (headers, captions, charts) take L 255 / 100 for the lightness byte,
// which rounds the other way from 2.55 L where the product ends in a half: L 50 gives 128.
TRgb LabCodedFromPercent(const TLab& color);

// The mapped colours, Lab-coded against the profile's white. Null without a preview.
QImage RenderMappedLab(const TPreview& preview, TColorSpaces spaces);

// An RGB picture, Lab-coded against the monitor's white.
QImage BitmapToLab(TColorSpaces spaces, const QImage& image);

}  // namespace pomvex
