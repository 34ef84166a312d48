/*
 * Recognizes PNG, JPEG or BMP by the first bytes and walks that format's header for a pixel
 * density, converted to dots per inch. It works on whatever part of the file it is given: a header
 * that is cut short yields nothing.
 */
#include "stated_resolution.h"

#include <cstdint>

namespace pomvex::host {
namespace {

constexpr double kInchesPerMetre = 1 / 0.0254;

// Callers check that the bytes exist. The two bytes 01 2C give 300.
uint32_t BigEndian(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

uint32_t LittleEndian(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// Zero or negative densities count as not stated; the JPEG and BMP readers rely on this.
std::optional<QSizeF> Resolution(double x, double y) {
  if (x <= 0 || y <= 0) return std::nullopt;
  return QSizeF(x, y);
}

// Chunks of a length, a type, the data and a checksum; pHYs comes before the pixels.
std::optional<QSizeF> FromPng(std::string_view file) {
  for (size_t chunk = 8; chunk + 8 <= file.size();) {
    const uint32_t length = BigEndian(file, chunk, 4);
    const std::string_view type = file.substr(chunk + 4, 4);
    if (type == "IDAT") break;
    // The unit byte follows two four-byte densities; 1 means per metre. Having this byte in range
    // also covers the reads of both densities, where 11811 gives about 300 dpi.
    const bool perMetre = chunk + 17 <= file.size() && file[chunk + 16] == 1;
    if (type == "pHYs" && length == 9 && perMetre) {
      return Resolution(BigEndian(file, chunk + 8, 4) / kInchesPerMetre,
                        BigEndian(file, chunk + 12, 4) / kInchesPerMetre);
    }
    // The 12 bytes are length, type and checksum. In 32 bits, a length of 0xFFFFFFF4 would make
    // the step zero and the loop endless.
    chunk += uint64_t{length} + 12;
  }
  return std::nullopt;
}

// Segments of a marker and a length; the JFIF segment gives a density per inch or centimetre.
std::optional<QSizeF> FromJpeg(std::string_view file) {
  for (size_t segment = 2; segment + 4 <= file.size() && file[segment] == '\xFF';) {
    const auto marker = static_cast<uint8_t>(file[segment + 1]);
    const uint32_t length = BigEndian(file, segment + 2, 2);
    // The compressed scan starts here, and no more header segments are looked for.
    if (marker == 0xDA) break;
    // The length counts its own two bytes; a value below 2 would wrap in the subtraction.
    const std::string_view data = file.substr(segment + 4, length >= 2 ? length - 2 : 0);
    if (marker == 0xE0 && data.size() >= 12 && data.starts_with(std::string_view("JFIF\0", 5))) {
      // Unit 1 is per inch and 2 per centimetre, so 118 becomes 299.72. Other units give zero,
      // which Resolution turns into nothing.
      const double perInch = data[7] == 1 ? 1 : data[7] == 2 ? 2.54 : 0;
      return Resolution(BigEndian(data, 8, 2) * perInch, BigEndian(data, 10, 2) * perInch);
    }
    segment += 2 + length;
  }
  return std::nullopt;
}

// The information header that follows the file header holds pixels per metre.
std::optional<QSizeF> FromBmp(std::string_view file) {
  // The last field read ends at byte 46, and information headers shorter than 40 bytes lack these
  // fields.
  if (file.size() < 46 || LittleEndian(file, 14) < 40) return std::nullopt;
  return Resolution(static_cast<int32_t>(LittleEndian(file, 38)) / kInchesPerMetre,
                    static_cast<int32_t>(LittleEndian(file, 42)) / kInchesPerMetre);
}

}  // namespace

std::optional<QSizeF> StatedResolution(std::string_view start) {
  if (start.starts_with("\x89PNG\r\n\x1A\n")) return FromPng(start);
  if (start.starts_with("\xFF\xD8")) return FromJpeg(start);
  if (start.starts_with("BM")) return FromBmp(start);
  return std::nullopt;
}

}  // namespace pomvex::host
