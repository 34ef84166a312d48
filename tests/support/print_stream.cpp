#include "support/print_stream.h"

#include <numeric>
#include <stdexcept>

#include "base/bytes.h"

namespace pomvex::test {
namespace {

class TCursor {
 public:
  explicit TCursor(std::string_view bytes) : Rest(bytes) {}

  bool AtEnd() const { return Rest.empty(); }

  std::string_view Take(size_t count) {
    if (count > Rest.size()) throw std::runtime_error("The stream ends too soon.");
    const std::string_view taken = Rest.substr(0, count);
    Rest.remove_prefix(count);
    return taken;
  }

  bool Skip(std::string_view text) { return Rest.starts_with(text) && !Take(text.size()).empty(); }

  void SkipPast(std::string_view text) {
    Take(Rest.find(text));
    Take(text.size());
  }

  int NumberBefore(char end) {
    const int number = std::stoi(std::string(Take(Rest.find_first_not_of("0123456789"))));
    if (Take(1)[0] != end) throw std::runtime_error(std::string("Expected ") + end);
    return number;
  }

 private:
  std::string_view Rest;
};

std::string Unpack(TCursor packed) {
  std::string bytes;
  while (!packed.AtEnd()) {
    const auto count = static_cast<int8_t>(packed.Take(1)[0]);
    bytes +=
        count < 0 ? std::string(1 - count, packed.Take(1)[0]) : std::string(packed.Take(count + 1));
  }
  return bytes;
}

void AppendDots(std::vector<uint8_t>& plane, const std::string& bytes, int width, int bitsPerDot) {
  for (size_t bit = 0; bit < static_cast<size_t>(width) * bitsPerDot; bit += bitsPerDot) {
    const uint8_t byte = bit / 8 < bytes.size() ? bytes[bit / 8] : 0;
    plane.push_back(static_cast<uint8_t>((byte << bit % 8 & 255) >> (8 - bitsPerDot)));
  }
}

}  // namespace

std::vector<double> TPrintedRaster::Coverage() const {
  std::vector<double> means;
  for (const auto& plane : Planes) {
    means.push_back(std::accumulate(plane.begin(), plane.end(), 0.0) / Width / RowCount);
  }
  return means;
}

TPrintedRaster ReadRaster(const std::string& stream, int bitsPerDot) {
  TCursor cursor(stream);
  TPrintedRaster raster;
  cursor.SkipPast("\033%0A\033*r");
  raster.Width = cursor.NumberBefore('S') - 2;
  cursor.SkipPast("\033*r-");
  raster.Planes.resize(cursor.NumberBefore('U'));
  cursor.SkipPast("\033*r1A");
  for (; !cursor.Skip("\033*rC"); ++raster.RowCount) {
    for (auto& plane : raster.Planes) {
      if (!cursor.Skip("\033*b")) throw std::runtime_error("Expected a plane.");
      const int size = cursor.NumberBefore(&plane == &raster.Planes.back() ? 'W' : 'V');
      AppendDots(plane, Unpack(TCursor(cursor.Take(size))), raster.Width, bitsPerDot);
    }
  }
  return raster;
}

uint32_t StreamHash(const std::string& stream) {
  return HashBytes(stream.substr(stream.find("@PJL SET")), 0);
}

}  // namespace pomvex::test
