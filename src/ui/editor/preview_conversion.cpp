#include "ui/editor/preview_conversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "base/rounding.h"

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

TColorTriple ChangeWhite(const TColorTriple& xyz, const TColorTriple& from,
                         const TColorTriple& to) {
  return MakeTriple([&](int i) { return xyz[i] * to[i] / from[i]; });
}

// At J = 0 the inverse model cannot tell one chroma from another.
TJab AboveBlack(TJab color) {
  color.J = std::max(color.J, 0.01);
  return color;
}

uint8_t ExactChannel(double linear, double gamma) {
  return RoundToByte(255 * std::pow(Limit(linear, 0, 1), 1 / gamma));
}

// The byte that a linear value of one channel shows as, found among the smallest values that
// reach each byte. Near such a value the channel is worked out in full, so that the result is the
// same to the last bit as the full calculation.
class TChannelCurve {
 public:
  explicit TChannelCurve(double gamma) : Gamma(gamma), Usable(gamma > 0 && std::isfinite(gamma)) {
    if (!Usable) return;
    const uint64_t top = std::bit_cast<uint64_t>(1.0);
    for (int k = 1; k < 256; ++k) {
      uint64_t low = 0, high = top;  // non-negative doubles sort as their bits do
      while (low < high) {
        const uint64_t middle = low + (high - low) / 2;
        if (ExactChannel(std::bit_cast<double>(middle), gamma) >= k) {
          high = middle;
        } else {
          low = middle + 1;
        }
      }
      Reaches[k - 1] = std::bit_cast<double>(low);
    }
  }

  uint8_t operator()(double linear) const {
    if (!Usable) return ExactChannel(linear, Gamma);
    const double x = Limit(linear, 0, 1);
    const auto above = std::upper_bound(Reaches.begin(), Reaches.end(), x);
    constexpr double kNear = 1e-13;
    const bool near = (above != Reaches.end() && *above - x < kNear) ||
                      (above != Reaches.begin() && x - above[-1] < kNear);
    if (near) return ExactChannel(linear, Gamma);
    return static_cast<uint8_t>(above - Reaches.begin());
  }

 private:
  double Gamma;
  bool Usable;
  std::array<double, 255> Reaches{};
};

struct TSpaceCurves {
  explicit TSpaceCurves(const TRgbSpace& space)
      : Space(space),
        Channels{TChannelCurve(space.Gammas[0]), TChannelCurve(space.Gammas[1]),
                 TChannelCurve(space.Gammas[2])} {}

  TRgb Display(const TColorTriple& xyz) const {
    const TColorTriple linear = MulMatrix3(Space.Inverse, xyz);
    return {Channels[0](linear[0]), Channels[1](linear[1]), Channels[2](linear[2])};
  }

  TRgbSpace Space;
  std::array<TChannelCurve, 3> Channels;
};

}  // namespace

TRgb PreviewColor(const TColorEngine& engine, TRgb color, TPreviewOptions options) {
  const TJab jab = RgbToJab(engine.Spaces, color);
  const TPolar polar = JabToPolar(jab);
  TLightnessChroma point = {jab.J, polar.Chroma()};
  if (options.Mapped) point = AdjustLightnessChroma(engine.Transform, point, polar.Hue);
  TJab shown = AtHue(point, polar.Hue);
  if (options.Mapped) shown = MapGamut(engine.Transform, shown);
  return options.Monitor ? JabToMonitorRgb(engine.Spaces, shown) : JabToRgb(engine.Spaces, shown);
}

struct TPreviewConversion::TState {
  TState(const TColorEngine& engine, TPreviewOptions options) {
    Bytes.Take(options);
    Bytes.Take(engine.Transform.CurrentGma);
    Bytes.Take(engine.Transform.GmaReadFlag);
    Bytes.Take(static_cast<const TGamuts&>(engine.Transform));
    Bytes.Take(engine.Spaces);
  }
  bool operator==(const TState&) const = default;

  TBytes Bytes;
};

struct TPreviewConversion::TTables {
  explicit TTables(const TColorSpaces& spaces)
      : Standard(spaces.StandardRgbSpace), Calibrated(spaces.CalibratedRgbSpace) {
    const TColorTriple& gammas = spaces.StandardRgbSpace.Gammas;
    for (int i = 0; i < 3; ++i) {
      for (int c = 0; c < 256; ++c) Linear[i][c] = std::pow(c / 255.0, gammas[i]);
    }
  }

  // What RgbToJab does, with the channels' powers looked up.
  TJab ToJab(const TColorSpaces& spaces, TRgb color) const {
    const TRgbSpace& space = spaces.StandardRgbSpace;
    const TColorTriple linear = {Linear[0][color.R & 255], Linear[1][color.G & 255],
                                 Linear[2][color.B & 255]};
    return ModelXyzToJab(
        spaces.MonitorConditions,
        ChangeWhite(MulMatrix3(space.Matrix, linear), space.RgbWhite, space.MonitorModelWhite));
  }

  // What JabToRgb and JabToMonitorRgb do.
  TRgb ToScreen(const TColorSpaces& spaces, const TJab& color) const {
    const TRgbSpace& space = spaces.StandardRgbSpace;
    const TColorTriple xyz = ModelJabToXyz(spaces.MonitorConditions, AboveBlack(color));
    return Standard.Display(ChangeWhite(xyz, space.MonitorModelWhite, space.RgbWhite));
  }
  TRgb ToMonitor(const TColorSpaces& spaces, const TJab& color) const {
    const TJab shifted = LutCoordToJab(ApplyBlackPointShift(spaces, JabToLutCoord(color)));
    return Calibrated.Display(ModelJabToXyz(spaces.CalibratedConditions, AboveBlack(shifted)));
  }

  std::array<std::array<double, 256>, 3> Linear{};
  TSpaceCurves Standard;
  TSpaceCurves Calibrated;
};

TPreviewConversion::TPreviewConversion(const TColorEngine& engine) : Engine(engine) {}

TPreviewConversion::~TPreviewConversion() = default;

constexpr int kKnownBits = 16;

size_t TPreviewConversion::KnownColors() const {
  return std::ranges::count_if(Known, [](const TKnown& known) { return known.Color != kNone; });
}

void TPreviewConversion::Refresh(TPreviewOptions options) {
  auto now = std::make_unique<TState>(Engine, options);
  if (Seen && *Seen == *now) return;
  Known.assign(size_t{1} << kKnownBits, {});
  Options = options;
  Seen = std::move(now);
  Tables = std::make_unique<TTables>(Engine.Spaces);
}

TRgb TPreviewConversion::Convert(TRgb color) {
  if (!Seen) Refresh(Options);
  const uint32_t key = (color.R & 255) << 16 | (color.G & 255) << 8 | (color.B & 255);
  TKnown& known = Known[(key * 2654435761u) >> (32 - kKnownBits)];
  if (known.Color != key) {
    const TColorSpaces& spaces = Engine.Spaces;
    const TJab jab = Tables->ToJab(spaces, color);
    const TPolar polar = JabToPolar(jab);
    TLightnessChroma point = {jab.J, polar.Chroma()};
    if (Options.Mapped) point = AdjustLightnessChroma(Engine.Transform, point, polar.Hue);
    TJab shown = AtHue(point, polar.Hue);
    if (Options.Mapped) shown = MapGamut(Engine.Transform, shown);
    const TRgb result =
        Options.Monitor ? Tables->ToMonitor(spaces, shown) : Tables->ToScreen(spaces, shown);
    known = {key, qRgb(result.R, result.G, result.B)};
  }
  return {qRed(known.Shown), qGreen(known.Shown), qBlue(known.Shown)};
}

bool ConvertPreviewRow(TPreviewConversion& conversion, const QImage& source, QImage& drawn, int y) {
  if (y < 0 || y >= source.height() || y >= drawn.height()) return false;
  if (source.depth() != 32 || drawn.depth() != 32) return false;
  const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
  auto* to = reinterpret_cast<QRgb*>(drawn.scanLine(y));
  const int width = std::min(source.width(), drawn.width());
  for (int x = 0; x < width; ++x) {
    const TRgb shown = conversion.Convert({qRed(from[x]), qGreen(from[x]), qBlue(from[x])});
    to[x] = qRgb(shown.R, shown.G, shown.B);
  }
  return true;
}

}  // namespace pomvex
