#include "raster/dot_packing.h"

#include <algorithm>

namespace pomvex {
namespace {

constexpr size_t kMinDots = 9;
constexpr size_t kMaxRun = 128;

bool RepeatStartsAt(std::span<const uint8_t> bytes, size_t at) {
  return at + 3 < bytes.size() && bytes[at] == bytes[at + 1] && bytes[at] == bytes[at + 2];
}

// The length of the run that starts `bytes`.
size_t RepeatLength(std::span<const uint8_t> bytes) {
  size_t length = 1;
  while (length < std::min(bytes.size(), kMaxRun) && bytes[length] == bytes[0]) ++length;
  return length;
}

size_t LiteralLength(std::span<const uint8_t> bytes) {
  size_t length = 1;
  while (length < std::min(bytes.size(), kMaxRun) && !RepeatStartsAt(bytes, length)) ++length;
  return length;
}

}  // namespace

std::span<uint8_t> PackDots(std::span<uint8_t> line, int bitsPerDot) {
  size_t dots = line.size();
  while (dots > kMinDots && line[dots - 1] == 0) --dots;

  const size_t dotsPerByte = 8 / bitsPerDot;
  const std::span<uint8_t> packed = line.first(PackedSize(dots, bitsPerDot));
  for (size_t i = 0; i < packed.size(); ++i) {
    int byte = 0;
    for (size_t x = i * dotsPerByte; x < (i + 1) * dotsPerByte; ++x) {
      byte = byte << bitsPerDot | (x < dots ? line[x] : 0);
    }
    packed[i] = static_cast<uint8_t>(byte);
  }
  return packed;
}

std::span<uint8_t> PackBitsEncode(std::span<const uint8_t> source, std::span<uint8_t> destination) {
  size_t written = 0;
  while (!source.empty()) {
    const bool repeat = RepeatStartsAt(source, 0);
    const size_t length = repeat ? RepeatLength(source) : LiteralLength(source);
    destination[written++] = static_cast<uint8_t>(repeat ? 257 - length : length - 1);
    for (const uint8_t byte : source.first(repeat ? 1 : length)) destination[written++] = byte;
    source = source.subspan(length);
  }
  return destination.first(written);
}

}  // namespace pomvex
