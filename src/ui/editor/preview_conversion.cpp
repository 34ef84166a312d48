/*
 * Converts preview pixels through the colour engine, remembering results so that repeated colours
 * cost little. A snapshot of the options and of the engine state guards the memory: Refresh
 * compares it, and on a difference empties the table and rebuilds the prepared tools. Convert
 * looks a colour up by hash and works it out only on a miss. PreviewColor takes the same steps
 * without memory or prepared tools, and ConvertPreviewRow feeds one image row through Convert.
 */
#include "ui/editor/preview_conversion.h"

#include <algorithm>
#include <string>

namespace pomvex {
namespace {

// A copy of an object's bytes, to tell whether it changed since.
class TBytes {
 public:
  template <typename T>
  void Take(const T& object) {
    Bytes.append(reinterpret_cast<const char*>(&object), sizeof(T));
  }
  bool operator==(const TBytes&) const = default;

 private:
  std::string Bytes;
};

// The one path for both callers, which differ only in the `mapGamut` they hand in. The adjustment
// comes first and the gamut mapping works on its result; the hue stays that of the input until
// `mapGamut` runs. Without Mapped both are skipped.
template <class TMapGamut>
TRgb ShownColor(const TColorEngine& engine, const TJab& jab, TPreviewOptions options,
                const TMapGamut& mapGamut) {
  const TPolar polar = JabToPolar(jab);
  TLightnessChroma point = {jab.J, polar.Chroma()};
  if (options.Mapped) point = AdjustLightnessChroma(engine.Transform, point, polar.Hue);
  TJab shown = AtHue(point, polar.Hue);
  if (options.Mapped) shown = mapGamut(shown);
  return options.Monitor ? JabToMonitorRgb(engine.Spaces, shown) : JabToRgb(engine.Spaces, shown);
}

}  // namespace

TRgb PreviewColor(const TColorEngine& engine, TRgb color, TPreviewOptions options) {
  return ShownColor(engine, RgbToJab(engine.Spaces, color), options,
                    [&](const TJab& jab) { return MapGamut(engine.Transform, jab); });
}

struct TPreviewConversion::TState {
  TState(const TColorEngine& engine, TPreviewOptions options) {
    Bytes.Take(options);
    Bytes.Take(engine.Transform.CurrentGma);
    Bytes.Take(engine.Transform.GmaReadFlag);
    // Only the TGamuts base part of the transform is taken here; the mapping and the switch are
    // taken separately above.
    Bytes.Take(static_cast<const TGamuts&>(engine.Transform));
    Bytes.Take(engine.Spaces);
  }
  bool operator==(const TState& other) const { return Bytes == other.Bytes; }

  TBytes Bytes;
};

// What the conversion works out once for the state that it converts under.
struct TPreviewConversion::TPrepared {
  explicit TPrepared(const TColorEngine& engine)
      : Levels(engine.Spaces), Mapper(engine.Transform) {}

  TLinearLevels Levels;
  TGamutMapper Mapper;
};

TPreviewConversion::TPreviewConversion(const TColorEngine& engine) : Engine(engine) {}

// Defined here because the unique_ptr members need the complete TState and TPrepared, which the
// header only declares.
TPreviewConversion::~TPreviewConversion() = default;

constexpr int kKnownBits = 16;

size_t TPreviewConversion::KnownColors() const {
  return std::ranges::count_if(Known, [](const TKnown& known) { return known.Color != kNone; });
}

void TPreviewConversion::Refresh(TPreviewOptions options) {
  auto now = std::make_unique<TState>(Engine, options);
  if (Seen && *Seen == *now) return;
  // 65536 empty places. The old results go before the new snapshot is kept, so none outlives the
  // state it was made under.
  Known.assign(size_t{1} << kKnownBits, {});
  Options = options;
  Seen = std::move(now);
  Prepared = std::make_unique<TPrepared>(Engine);
}

TRgb TPreviewConversion::Convert(TRgb color) {
  // A caller that never refreshed gets the default options. Later changes are noticed only through
  // Refresh, not here.
  if (!Seen) Refresh(Options);
  const uint32_t key = (color.R & 255) << 16 | (color.G & 255) << 8 | (color.B & 255);
  // The product wraps at 32 bits and its top 16 bits choose the place: key 1 gives 0x9E3779B1 and
  // so place 0x9E37. Two colours may share a place; the later one then replaces the earlier, which
  // costs a new conversion but never gives a wrong result.
  TKnown& known = Known[(key * 2654435761u) >> (32 - kKnownBits)];
  // A key has at most 24 bits, so it can't equal kNone and an empty place always misses.
  if (known.Color != key) {
    const TJab jab = RgbToJab(Engine.Spaces, Prepared->Levels, color);
    const TRgb shown =
        ShownColor(Engine, jab, Options, [this](const TJab& c) { return Prepared->Mapper.Map(c); });
    known = {key, qRgb(shown.R, shown.G, shown.B)};
  }
  return {qRed(known.Shown), qGreen(known.Shown), qBlue(known.Shown)};
}

bool ConvertPreviewRow(TPreviewConversion& conversion, const QImage& source, QImage& drawn, int y) {
  if (y < 0 || y >= source.height() || y >= drawn.height()) return false;
  // The rows are read and written as QRgb, which needs 4 bytes per pixel.
  if (source.depth() != 32 || drawn.depth() != 32) return false;
  const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
  auto* to = reinterpret_cast<QRgb*>(drawn.scanLine(y));
  const int width = std::min(source.width(), drawn.width());
  for (int x = 0; x < width; ++x) {
    const TRgb shown = conversion.Convert({qRed(from[x]), qGreen(from[x]), qBlue(from[x])});
    // qRgb sets alpha to 255, so a converted pixel hides whatever lies beneath the drawn image.
    to[x] = qRgb(shown.R, shown.G, shown.B);
  }
  return true;
}

}  // namespace pomvex
