// Conversions between monitor RGB, XYZ, CIELAB, JAB and the coordinates of the ink table.
#pragma once

#include <array>

#include "base/bitmap.h"
#include "color/appearance_model.h"

namespace pomvex {

inline constexpr TColorTriple kDefaultProfileWhite = {0.968, 1.0, 0.8867};

struct TLab {
  double L = 0, A = 0, B = 0;
};

// A / 180, B / 180 and (J - 50) / 50; the ink table covers -1..1 on each.
struct TLutCoord {
  double X = 0, Y = 0, Z = 0;
};

// A colour for the screen, clipped channel by channel.
struct TDisplayColor : TRgb {
  bool OutOfGamut = false;  // the clipping took more than a rounding error
};

struct TRgbSpace {
  TMatrix3 Matrix{};  // linear RGB to XYZ
  TMatrix3 Inverse{};
  TColorTriple Gammas{};
  TColorTriple RgbWhite{};           // the XYZ of (255, 255, 255)
  TColorTriple MonitorModelWhite{};  // the XYZ that the appearance model calls (100, 0, 0)
};

struct TColorSpaces {
  TColorSpaces();

  // Where RGB input comes from: the sRGB primaries with a plain gamma of 2.2.
  TRgbSpace StandardRgbSpace;
  TViewingConditions MonitorConditions;

  // The print, seen under the profile's white. CIELAB goes through these.
  TColorTriple ProfileWhite = kDefaultProfileWhite;
  TColorTriple LabWhite = kDefaultProfileWhite;
  TColorTriple PrintModelWhite{};
  TViewingConditions PrintConditions;

  // The user's own monitor, which only the soft proof is drawn for.
  TRgbSpace CalibratedRgbSpace;
  TViewingConditions CalibratedConditions;
  TColorTriple ProfileBlackPoint{};  // the first two shift the shown A and B of dark colours
};

// Brings the monitor's and the print's conditions in line with ProfileWhite.
void UpdateViewingConditions(TColorSpaces& spaces);

// `primaries` holds the XYZ of red, green and blue, in that order.
void SetMonitorModel(TColorSpaces& spaces, const std::array<TColorTriple, 3>& primaries,
                     const TColorTriple& gammas, const TScene& scene);

TColorTriple RgbToXyz(const TColorSpaces& spaces, TRgb color);
TDisplayColor XyzToRgb(const TColorSpaces& spaces, const TColorTriple& xyz);
TLab XyzToLab(const TColorSpaces& spaces, const TColorTriple& xyz);
TColorTriple LabToXyz(const TColorSpaces& spaces, const TLab& color);
TLab RgbToLab(const TColorSpaces& spaces, TRgb color);
TDisplayColor LabToRgb(const TColorSpaces& spaces, const TLab& color);

// The whites of RGB and of CIELAB both correspond to JAB (100, 0, 0).
TJab RgbToJab(const TColorSpaces& spaces, TRgb color);

// The linear light of every level 0..255 of each channel of the standard RGB space.
struct TLinearLevels {
  explicit TLinearLevels(const TColorSpaces& spaces);

  std::array<std::array<double, 256>, 3> Channels;
};

// RgbToJab with the same result, the levels looked up where they lie in 0..255.
TJab RgbToJab(const TColorSpaces& spaces, const TLinearLevels& levels, TRgb color);
TDisplayColor JabToRgb(const TColorSpaces& spaces, const TJab& color);
TJab LabToJab(const TColorSpaces& spaces, const TLab& color);
TLab JabToLab(const TColorSpaces& spaces, const TJab& color);

// Limited to -1..1. A colour that is no number becomes paper white, which costs no ink.
TLutCoord JabToLutCoord(const TJab& color);
TJab LutCoordToJab(const TLutCoord& coord);
TLutCoord ApplyBlackPointShift(const TColorSpaces& spaces, const TLutCoord& coord);
TColorTriple LutCoordToXyz(const TColorSpaces& spaces, const TLutCoord& coord);
TColorTriple ShiftedLutCoordToXyz(const TColorSpaces& spaces, const TLutCoord& coord);

// How the calibrated monitor shows a printed colour.
TDisplayColor JabToMonitorRgb(const TColorSpaces& spaces, const TJab& color);

// `color` is 0x00BBGGRR.
constexpr TRgb ColorToRgb(int32_t color) {
  return {color & 255, color >> 8 & 255, color >> 16 & 255};
}

}  // namespace pomvex
