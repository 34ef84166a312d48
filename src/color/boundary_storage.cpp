/*
 * Packs a gamut boundary into a binary record of fixed size, which a profile holds as base64 text,
 * and unpacks it again. Loading puts the boundary on the seed sphere first and then overwrites
 * just those segments whose stored numbers are finite, so a short block still gives a complete
 * boundary. Saving stores each segment's point in polar form, with the black lightness in the
 * header.
 */
#include "color/boundary_storage.h"

#include <QByteArray>
#include <stdexcept>

#include "base/bytes.h"

namespace pomvex {
namespace {

constexpr std::string_view kSection = "GBD";
constexpr size_t kLineLength = 60;
constexpr float kDefaultBlackJ = 50;

struct TGbdHeader {
  int32_t HueCount = kSegments - 1;  // the highest index, despite the name
  int32_t ElevationCount = kSegments - 1;
  float BlackJ = kDefaultBlackJ;
  int32_t Reserved[2] = {};
};

struct TStoredPoint {
  float Hue = NAN, Elevation = NAN, Radius = NAN;  // what a short block leaves
};

struct TStoredBoundary {
  TGbdHeader Header;
  TStoredPoint Points[kSegments][kSegments];
};
// The header takes 20 bytes and the 21 x 21 points 12 bytes each: 20 + 5292 = 5312. The record is
// stored byte for byte, so its layout is the file format.
static_assert(sizeof(TStoredBoundary) == 5312);

TStoredBoundary ReadStoredBoundary(const TIniFile& profile) {
  std::string text;
  for (const std::string& line : profile.ReadCountedList(kSection)) text += line;
  std::string bytes = QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
  // Part of a number would pass for another number.
  bytes.resize(bytes.size() / sizeof(float) * sizeof(float));
  TStoredBoundary stored;
  ReadOver(stored, bytes);
  return stored;
}

}  // namespace

float LoadGbd(const TIniFile& profile, TGamutBoundary& boundary) {
  ResetBoundary(boundary, kSeedRadius);
  const TStoredBoundary stored = ReadStoredBoundary(profile);
  if (stored.Header.HueCount != kSegments - 1) {
    throw std::runtime_error(R"(GAMUT NVAL WRONG SIZE (Drivers\Gamut\usegment))");
  }
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      const TStoredPoint& point = stored.Points[h][e];
      const TPolar polar = {point.Hue, point.Elevation, point.Radius};
      // One infinity or NAN among the three makes the sum non-finite, so a single test covers them
      // all.
      if (!std::isfinite(polar.Hue + polar.Elevation + polar.Radius)) continue;
      boundary[h][e].SetPoint(PolarToJab(polar));
      boundary[h][e].SetPolar(polar);
      boundary[h][e].Count = 1;
      ClampSegmentPoint(boundary, h, e);
    }
  }
  return std::isfinite(stored.Header.BlackJ) ? stored.Header.BlackJ : kDefaultBlackJ;
}

void SaveGbd(TIniFile& profile, const TGamutBoundary& boundary, float blackJ) {
  TStoredBoundary stored;
  stored.Header.BlackJ = blackJ;
  for (int h = 0; h < kSegments; ++h) {
    for (int e = 0; e < kSegments; ++e) {
      const TPolar polar = JabToPolar(boundary[h][e].Point());
      stored.Points[h][e] = {static_cast<float>(polar.Hue), static_cast<float>(polar.Elevation),
                             static_cast<float>(polar.Radius)};
    }
  }
  const std::string text =
      QByteArray(BytesOf(stored).data(), sizeof stored).toBase64().toStdString();
  std::vector<std::string> lines;
  // The 5312 bytes become 7084 characters: 118 full lines and a last one of 4.
  for (size_t at = 0; at < text.size(); at += kLineLength)
    lines.push_back(text.substr(at, kLineLength));
  profile.WriteCountedList(kSection, lines);
}

}  // namespace pomvex
