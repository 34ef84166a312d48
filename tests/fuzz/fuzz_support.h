// What the harnesses share: a private folder for the files they write, and a reader that takes
// the input apart.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pomvex::fuzz {

// Made on first use under $TMPDIR (else /tmp), mode 0700; ends in "/".
const std::string& PrivateFolder();

// Replaces whatever is at `path` with `kind`: 0 a file holding `bytes`, 1 nothing, 2 a folder,
// 3 a pipe that nobody writes to. A reader must cope with each without hanging.
void Place(const std::string& path, std::string_view bytes, int kind = 0);

// Takes the input from the front. Past the end every number is 0 and every text empty.
class TInput {
 public:
  TInput(const uint8_t* data, size_t size) : Rest(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return Rest.empty(); }

  uint8_t Byte() {
    if (Rest.empty()) return 0;
    const auto value = static_cast<uint8_t>(Rest.front());
    Rest.remove_prefix(1);
    return value;
  }

  template <class T>
  T Number() {
    T value{};
    const size_t n = std::min(sizeof value, Rest.size());
    if (n > 0) std::memcpy(&value, Rest.data(), n);
    Rest.remove_prefix(n);
    return value;
  }

  std::string_view Take(size_t n) {
    const std::string_view taken = Rest.substr(0, n);
    Rest.remove_prefix(taken.size());
    return taken;
  }

  // Up to the next `mark`, which is dropped; all the rest if there is none.
  std::string_view Until(std::string_view mark) {
    const size_t end = Rest.find(mark);
    const std::string_view taken = Rest.substr(0, end);
    Rest.remove_prefix(end == std::string_view::npos ? Rest.size() : end + mark.size());
    return taken;
  }

  std::string_view All() { return Take(Rest.size()); }

 private:
  std::string_view Rest;
};

}  // namespace pomvex::fuzz
