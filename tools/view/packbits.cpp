#include "view/packbits.h"

#include <algorithm>

namespace pomvex::view {
namespace {

constexpr int kLongestLiteral = 127;  // count byte, one less than the run
constexpr int kLongestRepeat = -127;  // count byte, as a signed byte

// The packed bytes grow as runs are made, and a count byte is rewritten while its run grows.
class TRunWriter {
 public:
  explicit TRunWriter(std::vector<uint8_t>& packed) : Packed(packed) {}

  void StartLiteral(uint8_t byte) {
    Header = Packed.size();
    Count = 0;
    Packed.push_back(0);
    Packed.push_back(byte);
  }
  void GrowLiteral(uint8_t byte) {
    SetCount(Count + 1);
    Packed.push_back(byte);
  }
  void GrowRepeat() { SetCount(Count - 1); }
  // The last byte of the literal and the two that follow it are equal.
  void TurnLastIntoRepeat() {
    if (Count > 0) {
      SetCount(Count - 1);
      Header = Packed.size() - 1;
      Packed.push_back(Packed.back());
    }
    SetCount(-1);
  }

  int Count = 0;  // >= 0: a literal of Count + 1 bytes; < 0: a repeat of 1 - Count

 private:
  void SetCount(int count) {
    Count = count;
    Packed[Header] = static_cast<uint8_t>(count);
  }

  std::vector<uint8_t>& Packed;
  size_t Header = 0;
};

}  // namespace

std::optional<TPackBitsFault> UnpackBits(std::span<const uint8_t> packed,
                                         std::vector<uint8_t>& unpacked) {
  unpacked.clear();
  for (size_t at = 0; at < packed.size();) {
    // The count byte is signed: 0..127 a literal, 129..255 a repeat.
    const int count = packed[at] < 128 ? packed[at] : packed[at] - 256;
    if (count == -128) return TPackBitsFault{at, "the PackBits count 128, which is not used"};
    const size_t length = count >= 0 ? count + 1 : 1;
    if (length > packed.size() - at - 1) {
      return TPackBitsFault{at, "a PackBits run that passes the end of its plane"};
    }
    const auto run = packed.subspan(at + 1, length);
    if (count >= 0) {
      unpacked.insert(unpacked.end(), run.begin(), run.end());
    } else {
      unpacked.insert(unpacked.end(), 1 - count, run[0]);
    }
    at += 1 + length;
  }
  return std::nullopt;
}

void PackBits(std::span<const uint8_t> bytes, std::vector<uint8_t>& packed) {
  packed.clear();
  if (bytes.empty()) return;
  TRunWriter runs(packed);
  runs.StartLiteral(bytes[0]);
  uint8_t current = bytes[0];
  const size_t last = bytes.size() - 1;
  for (size_t k = 1; k <= last; ++k) {
    const uint8_t byte = bytes[k];
    if (runs.Count < 0) {
      if (byte == current && runs.Count > kLongestRepeat) {
        runs.GrowRepeat();
      } else {
        runs.StartLiteral(current = byte);
      }
    } else if (byte == current && k + 1 < last && bytes[k + 1] == current) {
      runs.TurnLastIntoRepeat();
    } else if (runs.Count >= kLongestLiteral) {
      runs.StartLiteral(current = byte);
    } else {
      runs.GrowLiteral(current = byte);
    }
  }
}

std::optional<TPackBitsFault> UnpackChosenRuns(std::span<const uint8_t> packed,
                                               std::vector<uint8_t>& unpacked,
                                               std::vector<uint8_t>& repacked) {
  if (auto fault = UnpackBits(packed, unpacked)) return fault;
  PackBits(unpacked, repacked);
  const size_t same = std::ranges::mismatch(packed, repacked).in1 - packed.begin();
  if (same == packed.size() && same == repacked.size()) return std::nullopt;
  return TPackBitsFault{same, "PackBits runs that the printer's encoder does not choose"};
}

}  // namespace pomvex::view
