// Draws the project's own sample picture: a sky, a meadow, three skin tones, a colour wheel, and
// neutral and colour ramps, all that a print must show cleanly. The same bytes on every machine.

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

struct TRgb {
  double R, G, B;  // 0..1, in sRGB
};

constexpr int kWidth = 1800;
constexpr int kHeight = 1200;
constexpr int kHorizon = 820;  // the top of the ramps
constexpr double kPi = std::numbers::pi;

TRgb Mix(TRgb a, TRgb b, double t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// Hue 0..1 at full saturation and value.
TRgb Hue(double h) {
  const double r = std::clamp(std::abs(h * 6 - 3) - 1, 0.0, 1.0);
  const double g = std::clamp(2 - std::abs(h * 6 - 2), 0.0, 1.0);
  const double b = std::clamp(2 - std::abs(h * 6 - 4), 0.0, 1.0);
  return {r, g, b};
}

TRgb Sky(double x, double y) {
  TRgb sky = Mix({0.16, 0.36, 0.70}, {0.72, 0.84, 0.93}, std::pow(y / kHorizon, 1.4));
  // Clouds: soft blobs that whiten the sky.
  constexpr std::array<std::array<double, 4>, 6> kClouds{{{260, 140, 170, 45},
                                                          {430, 170, 120, 35},
                                                          {760, 110, 200, 50},
                                                          {1010, 200, 140, 30},
                                                          {610, 260, 160, 28},
                                                          {1150, 90, 110, 30}}};
  double cloud = 0;
  for (const auto& [cx, cy, rx, ry] : kClouds) {
    const double d = ((x - cx) / rx) * ((x - cx) / rx) + ((y - cy) / ry) * ((y - cy) / ry);
    cloud += std::exp(-2.2 * d);
  }
  cloud = std::min(1.0, cloud);
  sky = Mix(sky, {0.97, 0.97, 0.98}, 0.85 * cloud);
  // A warm glow low on the right.
  const double glow = std::exp(-(((x - 1550) * (x - 1550)) + ((y - 640) * (y - 640))) / 90000.0);
  return Mix(sky, {1.0, 0.93, 0.78}, 0.55 * glow);
}

double HillTop(double x) {
  return 640 + 38 * std::sin(x / 210.0) + 22 * std::sin(x / 67.0 + 1.3) + 9 * std::sin(x / 23.0);
}

TRgb Meadow(double x, double y) {
  const double top = HillTop(x);
  const double depth = std::clamp((y - top) / (kHorizon - top), 0.0, 1.0);
  TRgb grass = Mix({0.45, 0.62, 0.28}, {0.18, 0.36, 0.12}, depth);
  // Stripes of light across the field, as a photograph of grass would show.
  const double streak = 0.5 + 0.5 * std::sin(x / 9.0 + 3 * std::sin(y / 31.0));
  return Mix(grass, {0.55, 0.70, 0.33}, 0.12 * streak * (1 - depth));
}

// A face-like oval lit from the upper left, so that each tone runs from highlight to shadow.
bool Face(double x, double y, double cx, TRgb skin, TRgb& out) {
  constexpr double kCy = 520, kRx = 120, kRy = 155;
  const double u = (x - cx) / kRx, v = (y - kCy) / kRy;
  const double r2 = u * u + v * v;
  if (r2 > 1) return false;
  const double nz = std::sqrt(1 - r2);
  const double light = std::clamp(-0.45 * u - 0.45 * v + 0.77 * nz, 0.0, 1.0);
  const TRgb shadow{skin.R * 0.55, skin.G * 0.48, skin.B * 0.45};
  out = Mix(shadow, skin, 0.35 + 0.65 * light);
  const double highlight = std::pow(std::clamp(-0.35 * u - 0.5 * v + 0.8 * nz, 0.0, 1.0), 24);
  out = Mix(out, {1, 0.97, 0.94}, 0.35 * highlight);
  return true;
}

bool Wheel(double x, double y, TRgb& out) {
  constexpr double kCx = 1440, kCy = 420, kRadius = 230;
  const double dx = x - kCx, dy = y - kCy;
  const double r = std::sqrt(dx * dx + dy * dy) / kRadius;
  if (r > 1) return false;
  const double h = (std::atan2(-dy, dx) + kPi) / (2 * kPi);
  out = Mix({1, 1, 1}, Hue(h), r);
  return true;
}

TRgb Ramps(double x, double y) {
  const double t = x / (kWidth - 1);
  if (y < 890) return {t, t, t};  // continuous grey
  if (y < 950) {                  // eleven grey steps
    const double step = std::floor(t * 11) / 10;
    return {step, step, step};
  }
  constexpr std::array<TRgb, 6> kInks{
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}}};
  const int band = std::min(5, static_cast<int>((y - 950) / ((kHeight - 950) / 6.0)));
  const TRgb ink = kInks[band];
  return t < 0.5 ? Mix({1, 1, 1}, ink, t * 2) : Mix(ink, {0, 0, 0}, (t - 0.5) * 2);
}

TRgb Pixel(double x, double y) {
  if (y >= kHorizon) return Ramps(x, y);
  TRgb colour = y < HillTop(x) ? Sky(x, y) : Meadow(x, y);
  TRgb part;
  constexpr std::array<TRgb, 3> kSkins{
      {{0.96, 0.80, 0.69}, {0.80, 0.58, 0.43}, {0.47, 0.31, 0.22}}};
  for (int i = 0; i < 3; ++i) {
    if (Face(x, y, 220 + 290 * i, kSkins[i], part)) colour = part;
  }
  if (Wheel(x, y, part)) colour = part;
  return colour;
}

int Byte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sample-picture OUT.png\n");
    return 2;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      const TRgb c = Pixel(x + 0.5, y + 0.5);
      row[x] = qRgb(Byte(c.R), Byte(c.G), Byte(c.B));
    }
  }
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "make-sample-picture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
