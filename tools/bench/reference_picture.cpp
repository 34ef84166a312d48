/*
 * Draws a synthetic picture pixel by pixel and moves it to and from files. TScene computes each
 * colour from the coordinates and fixed seeds alone, so the same size gives the same picture on
 * every run. The writers put the same packed RGB bytes behind a PPM or a PostScript header.
 * ReadPpm does not fill Pixels but maps the file and keeps the mapping in the picture.
 */
#include "reference_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pomvex::bench {
namespace {

// Only integer hashing, polynomials and square roots, which give the same bits everywhere.
struct TColor {
  double R, G, B;  // 0..255
};

// t = 0 gives a and t = 1 gives b. It is not clamped here, so callers must keep t within 0..1.
TColor Mix(TColor a, TColor b, double t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

TColor Scaled(TColor c, double f) { return {c.R * f, c.G * f, c.B * f}; }

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// Answers 0 up to edge0 and 1 from edge1 on, with a slope of zero at both ends; a quarter of the
// way gives 0.15625. The two edges must differ, since their distance is the divisor.
double SmoothStep(double edge0, double edge1, double x) {
  const double t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// Unsigned arithmetic wraps modulo 2^32, so the result is the same on every machine. The constant
// added to y keeps the all-zero input from hashing to 0, a value that the mixing steps would leave
// unchanged.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// 0..1, uniform.
double Random(int x, int y, uint32_t seed) {
  // Divides by 2^32, so the largest hash still stays just below 1.
  return Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) * (1.0 / 4294967296.0);
}

// Value noise over a lattice of `cell` pixels, 0..1.
double Noise(double x, double y, double cell, uint32_t seed) {
  // Blends the random values at the four corners of the lattice cell around the point. With a cell
  // of 90, x = 135 lies halfway between columns 1 and 2. The smooth weights flatten out at the
  // lattice lines, which hides the creases of a plain linear blend.
  const double fx = x / cell;
  const double fy = y / cell;
  const double ix = std::floor(fx);
  const double iy = std::floor(fy);
  const double tx = SmoothStep(0, 1, fx - ix);
  const double ty = SmoothStep(0, 1, fy - iy);
  const int x0 = static_cast<int>(ix);
  const int y0 = static_cast<int>(iy);
  const double top = Random(x0, y0, seed) + (Random(x0 + 1, y0, seed) - Random(x0, y0, seed)) * tx;
  const double bottom =
      Random(x0, y0 + 1, seed) + (Random(x0 + 1, y0 + 1, seed) - Random(x0, y0 + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

// Octaves from `cell` down to `finest` pixels, each half the size and weight of the one before.
double Fractal(double x, double y, double cell, double finest, uint32_t seed) {
  double sum = 0;
  double weight = 1;
  double total = 0;
  uint32_t octave = 0;
  // A cell of 64 with a finest of 1 gives seven octaves: 64, 32, 16, 8, 4, 2 and 1. The first cell
  // must not be smaller than finest, or there would be no weight to divide by.
  while (cell >= finest) {
    // Each octave gets its own seed, so the lattices do not repeat one another where their points
    // coincide.
    sum += weight * Noise(x, y, cell, seed + octave * 7919);
    total += weight;
    ++octave;
    cell /= 2;
    weight *= 0.55;
  }
  // Dividing by the sum of the weights brings the result back to 0..1, however many octaves there
  // were.
  return sum / total;
}

// A hue from 0 to 1 at full saturation.
TColor Hue(double h) {
  // Each channel is a clamped ramp around the colour circle: h = 0 gives pure red, and h = 0.5
  // gives no red but full green and blue, which is cyan.
  const double r = Clamp01(std::abs(h * 6 - 3) - 1);
  const double g = Clamp01(2 - std::abs(h * 6 - 2));
  const double b = Clamp01(2 - std::abs(h * 6 - 4));
  return {255 * r, 255 * g, 255 * b};
}

// Paints in layers: each method takes the colour so far and returns it unchanged outside its own
// shape, so a later call in At covers the earlier ones. Positions are fractions of W and H, while
// most sizes scale with S.
class TScene {
 public:
  TScene(int width, int height) : W(width), H(height), S(width / 3600.0) {}

  TColor At(int px, int py) const {
    const double x = px;
    const double y = py;
    TColor c = y < Horizon(x) ? Sky(x, y) : Land(x, y);
    c = House(px, py, c);
    c = Balls(x, y, c);
    c = Face(x, y, c);
    c = Rings(px, py, c);
    c = LinePairs(px, py, c);
    // Must come last, so that the grain and the upper limit apply to every layer.
    return Grain(px, py, c);
  }

 private:
  double Horizon(double x) const {
    // Passing y = 0 makes the noise depend on x alone, giving one height per column. At 3600 x
    // 2400 it lies within 80 pixels of row 1008.
    return H * 0.42 + 160 * S * (Fractal(x, 0, 900 * S, 4, 11) - 0.5);
  }

  TColor Sky(double x, double y) const {
    TColor sky = Mix({38, 86, 168}, {186, 212, 234}, SmoothStep(0, H * 0.45, y));
    // Stretching y by 2.2 makes the clouds wider than they are high. Noise below 0.52 leaves clear
    // sky, above 0.72 full cloud.
    const double cloud = SmoothStep(0.52, 0.72, Fractal(x, y * 2.2, 520 * S, 3, 23));
    sky = Mix(sky, {242, 240, 236}, 0.85 * cloud);
    // A sun with a soft glow and a hard rim.
    const double d = std::sqrt((x - 0.8 * W) * (x - 0.8 * W) + (y - 0.15 * H) * (y - 0.15 * H));
    sky = Mix(sky, {255, 236, 170}, 0.7 * (1 - SmoothStep(90 * S, 320 * S, d)));
    // Cuts off without a blend, inside the 90 pixels where the glow is still at full strength.
    if (d < 88 * S) sky = {252, 238, 150};
    return sky;
  }

  // Distant hills fade into haze; near foliage goes down to single leaves.
  TColor Land(double x, double y) const {
    // Is 0 at the horizon and 1 from 62 % of the height on; the last step uses it to pass from the
    // hills to the foliage.
    const double depth = SmoothStep(Horizon(x), H * 0.62, y);
    const double far = Fractal(x, y, 90 * S, 2, 31);
    const TColor hills = Mix({96, 132, 150}, {58, 104, 82}, far);
    const double leaves = Fractal(x, y, 64 * S, 1, 41);
    // Two ramps that meet in the same middle green at 0.5, so there is no jump where the case
    // changes.
    TColor foliage = leaves < 0.5 ? Mix({8, 22, 6}, {52, 112, 30}, leaves * 2)
                                  : Mix({52, 112, 30}, {182, 198, 58}, leaves * 2 - 1);
    // One value per pixel: the top 1.5 % become bright specks and the lowest 2 % dark ones.
    const double speck = Random(static_cast<int>(x), static_cast<int>(y), 43);
    if (speck > 0.985) foliage = {226, 232, 150};
    if (speck < 0.02) foliage = {6, 14, 4};
    // Flowers in the meadow: small hard-edged dots of saturated colour.
    const double flower = Noise(x, y, 7 * S, 47);
    // The hue is chosen per tile of 9 x 9 pixels, so neighbouring pixels of a flower mostly share
    // one colour.
    if (flower > 0.9 && y > H * 0.7) foliage = Hue(Random(int(x / 9), int(y / 9), 53));
    return Mix(hills, foliage, depth);
  }

  TColor House(int px, int py, TColor c) const {
    const int left = static_cast<int>(W * 0.05);
    const int right = static_cast<int>(W * 0.27);
    const int top = static_cast<int>(H * 0.3);
    const int bottom = static_cast<int>(H * 0.66);
    if (px < left || px >= right || py < top || py >= bottom) return c;
    const double shade = 0.75 + 0.25 * (px - left) / double(right - left);
    TColor wall = Scaled({198, 150, 112}, shade);
    const int cellW = static_cast<int>(90 * S);
    const int cellH = static_cast<int>(120 * S);
    // The remainders repeat one cell over the whole wall, so every window is the same. At full
    // size a cell is 90 x 120 pixels and the window takes its middle half each way.
    const int wx = (px - left) % cellW;
    const int wy = (py - top) % cellH;
    if (wx > cellW / 4 && wx < cellW * 3 / 4 && wy > cellH / 4 && wy < cellH * 3 / 4) {
      // A window: dark glass with a bright reflection and a one-pixel frame.
      wall = Mix({18, 28, 46}, {150, 190, 220}, SmoothStep(0, cellH * 0.5, wy - cellH / 4.0));
      // Draws the left and top edge of the window and an upright bar down its middle.
      if (wx == cellW / 4 + 1 || wy == cellH / 4 + 1 || wx == cellW / 2) wall = {236, 234, 228};
    }
    return wall;
  }

  // Shaded balls of pure hues: a highlight, a smooth fall-off and a sharp edge.
  TColor Balls(double x, double y, TColor c) const {
    static constexpr std::array<std::array<double, 4>, 8> kBalls{{{0.36, 0.74, 150, 0.0},
                                                                  {0.46, 0.84, 120, 0.08},
                                                                  {0.55, 0.72, 170, 0.16},
                                                                  {0.65, 0.86, 140, 0.33},
                                                                  {0.74, 0.70, 110, 0.5},
                                                                  {0.84, 0.82, 160, 0.66},
                                                                  {0.93, 0.68, 120, 0.83},
                                                                  {0.58, 0.93, 90, 0.92}}};
    // The balls are taken in order, so where two overlap the later one lies in front.
    for (const auto& [bx, by, radius, hue] : kBalls) {
      const double r = radius * S;
      const double dx = x - bx * W;
      const double dy = y - by * H;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d >= r) continue;
      // The distance to a light spot up and to the left of the centre, by 0.4 of the radius each
      // way. The colour is whitened near that spot and falls to a quarter of its brightness from
      // 1.4 radii on.
      const double light =
          std::sqrt((dx + 0.4 * r) * (dx + 0.4 * r) + (dy + 0.4 * r) * (dy + 0.4 * r));
      const TColor base = Hue(hue);
      const TColor lit = Mix(base, {255, 255, 255}, 0.6 * (1 - SmoothStep(0, 0.5 * r, light)));
      c = Mix(lit, Scaled(base, 0.25), SmoothStep(0.3 * r, 1.4 * r, light));
    }
    return c;
  }

  // An oval face with a skin gradient, in front of the hills.
  TColor Face(double x, double y, TColor c) const {
    const double dx = (x - 0.4 * W) / (150 * S);
    const double dy = (y - 0.47 * H) / (200 * S);
    // The squared distance in units of the half axes, 150 and 200 pixels at full size, so the oval
    // is where it stays below 1. The band above 0.97 becomes a darker rim.
    const double e = dx * dx + dy * dy;
    if (e >= 1) return c;
    const TColor skin = Mix({236, 196, 168}, {150, 96, 70}, SmoothStep(0.1, 1.0, e + 0.4 * dx));
    return Mix(skin, {120, 40, 40}, e > 0.97 ? 0.6 : 0.0);
  }

  // Rings that narrow to single pixels.
  TColor Rings(int px, int py, TColor c) const {
    const int64_t dx = px - static_cast<int64_t>(W * 0.12);
    const int64_t dy = py - static_cast<int64_t>(H * 0.82);
    const int64_t d2 = dx * dx + dy * dy;
    const int64_t radius = static_cast<int64_t>(260 * S);
    if (d2 >= radius * radius) return c;
    // The colour changes each time the squared distance grows by 180 at full size, so the rings
    // get thinner outwards: near a radius of 90 one is about a pixel wide. The maximum keeps the
    // divisor at 1 or more for small pictures.
    const bool dark = (d2 / static_cast<int64_t>(std::max(1.0, 180 * S))) % 2 != 0;
    return dark ? TColor{30, 20, 60} : TColor{220, 210, 120};
  }

  // Pairs of lines one, two and three pixels wide, across and along.
  TColor LinePairs(int px, int py, TColor c) const {
    const int left = static_cast<int>(W * 0.28);
    const int top = static_cast<int>(H * 0.9);
    const int size = static_cast<int>(180 * S);
    if (px < left || py < top || px >= left + 3 * size || py >= top + size) return c;
    const int width = 1 + (px - left) / size;
    // The left half of a square counts columns and so has upright lines; the right half counts
    // rows and has level ones.
    const int along = (px - left) % size < size / 2 ? px : py;
    return (along / width) % 2 ? TColor{16, 16, 16} : TColor{232, 40, 96};
  }

  // Film grain, and never full white.
  TColor Grain(int px, int py, TColor c) const {
    // Adds up to 3.5 either way, with a seed per channel so that the grain is coloured. Values
    // that drop below 0 are caught later by Byte.
    const auto grain = [&](uint32_t seed) { return 7 * (Random(px, py, seed) - 0.5); };
    return {std::min(c.R + grain(61), 248.0), std::min(c.G + grain(67), 248.0),
            std::min(c.B + grain(71), 248.0)};
  }

  int W, H;
  double S;  // the scene is laid out for a width of 3600 pixels
};

// Clamps before narrowing, so that -3 becomes 0 and does not wrap to 253.
uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

TRgbPicture DrawReferencePicture(int width, int height) {
  const TScene scene(width, height);
  TRgbPicture picture{width, height, std::vector<uint8_t>(size_t{3} * width * height)};
  // Rows run from the top without padding, three bytes a pixel, which is the layout both writers
  // copy out as it is.
  uint8_t* out = picture.Pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, out += 3) {
      const TColor c = scene.At(x, y);
      out[0] = Byte(c.R);
      out[1] = Byte(c.G);
      out[2] = Byte(c.B);
    }
  }
  return picture;
}

void WritePpm(const TRgbPicture& picture, const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << picture.Width << ' ' << picture.Height << "\n255\n";
  file.write(reinterpret_cast<const char*>(picture.Data()),
             static_cast<std::streamsize>(picture.Size()));
  // Flushing brings out errors such as a full disk, which the destructor would swallow.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

TRgbPicture ReadPpm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  TRgbPicture picture;
  int maximum = 0;
  file >> magic >> picture.Width >> picture.Height >> maximum;
  // Takes exactly one character, the white space that ends the header. Skipping more could swallow
  // pixels whose bytes happen to look like blanks.
  file.get();
  if (!file || magic != "P6" || maximum != 255 || picture.Width < 1 || picture.Height < 1) {
    throw std::runtime_error(path + " is no 8-bit binary PPM file");
  }
  const auto start = static_cast<size_t>(file.tellg());
  file.close();

  // Mapped with all its pages at once: a read would first clear a buffer of this size, page by
  // page, and then copy the file into it.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (descriptor < 0 || fstat(descriptor, &status) != 0) {
    if (descriptor >= 0) close(descriptor);
    throw std::runtime_error("cannot read " + path);
  }
  const auto size = static_cast<size_t>(status.st_size);
  // Checked before mapping, because touching a page beyond the end of the file would kill the
  // process with a signal. Bytes after the pixels are accepted.
  if (size < start + picture.Size()) {
    close(descriptor);
    throw std::runtime_error(path + " ends early");
  }
  // The mapping starts at offset 0, since an offset must be a multiple of the page size and the
  // pixels begin right after a short header.
  void* const mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
  // The mapping stays valid without the descriptor.
  close(descriptor);
  if (mapping == MAP_FAILED) throw std::runtime_error("cannot map " + path);
  // Points at the first pixel but releases the mapping by its real start and size. Copies of the
  // picture share it, and the last one to go unmaps it.
  picture.Mapped =
      std::shared_ptr<const uint8_t>(static_cast<const uint8_t*>(mapping) + start,
                                     [mapping, size](const uint8_t*) { munmap(mapping, size); });
  return picture;
}

// Writes a page with a single image. The matrix has a negative height because PostScript counts
// upwards while the rows run from the top down, so without it the picture would stand on its head.
void WritePostScript(const TRgbPicture& picture, double pageWidth, double pageHeight,
                     const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  const int w = picture.Width;
  const int h = picture.Height;
  // The image's unit square, scaled to the page; its data follows the operator's name.
  file << "%!PS\n"
       << pageWidth << ' ' << pageHeight << " scale\n"
       << w << ' ' << h << " 8 [" << w << " 0 0 " << -h << " 0 " << h
       << "] currentfile false 3 colorimage\n";
  // The operator reads these raw bytes from the program file itself and takes width * height * 3
  // of them, so the count must be exact or showpage would be read as pixels.
  file.write(reinterpret_cast<const char*>(picture.Data()),
             static_cast<std::streamsize>(picture.Size()));
  file << "\nshowpage\n";
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace pomvex::bench
