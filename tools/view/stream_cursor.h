// Reads a byte stream from the front, and names the offset of whatever does not fit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pomvex::view {

// Bytes as a reader sees them: ESC "*r1A" LF.
std::string Shown(std::string_view bytes);

class TStreamCursor {
 public:
  explicit TStreamCursor(std::string_view bytes) : Bytes(bytes) {}

  int64_t Offset() const { return static_cast<int64_t>(At); }
  bool AtEnd() const { return At == Bytes.size(); }
  bool LooksAt(std::string_view text) const { return Bytes.substr(At).starts_with(text); }
  // Whether the stream ends before `text` could be told from what stands there.
  bool EndsWithin(std::string_view text) const { return text.starts_with(Bytes.substr(At)); }

  // What the stream is inside, for the fault of a stream that ends there: "the header".
  void Inside(std::string_view place) { Place = place; }

  void Expect(std::string_view text);
  // Skips `text` if it comes next.
  bool Accept(std::string_view text);
  std::string_view Take(size_t count);
  // Up to the next LF, which it skips; none of the bytes may be ESC.
  std::string_view Line();
  uint8_t Letter();

  // In decimal with no leading zero, "-" before a negative number, within low..high.
  int64_t Number(int64_t low, int64_t high, std::string_view what);

  [[noreturn]] void Fail(const std::string& what) const;
  [[noreturn]] void FailAt(int64_t offset, const std::string& what) const;
  // An unknown command, or the end of the stream if it ends within one of `known`.
  [[noreturn]] void Unknown(std::initializer_list<std::string_view> known = {}) const;
  [[noreturn]] void Ended() const;

 private:
  std::string_view Bytes;
  size_t At = 0;
  std::string_view Place = "the stream";
};

}  // namespace pomvex::view
