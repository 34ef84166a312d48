/*
 * Walks a byte view with a single position, At, that only moves forward and never passes the end.
 * Reads that return text hand back views into the caller's bytes, so those bytes must outlive
 * them. A mismatch and a stream that stops too early are kept apart: the first is reported where
 * it was found, the second at the stream's length. Both end in the same throw, so code after a
 * failing call never runs.
 */
#include "view/stream_cursor.h"

#include <algorithm>
#include <cstdio>

#include "view/stream_error.h"

namespace pomvex::view {
namespace {

constexpr char kEsc = '\x1B';
constexpr size_t kShownBytes = 8;  // of an unknown command

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string Shown(std::string_view bytes) {
  std::string shown;
  bool quoted = false;
  const auto word = [&](std::string_view text) {
    if (quoted) shown += '"';
    if (!shown.empty()) shown += ' ';
    shown += text;
    quoted = false;
  };
  for (const char c : bytes) {
    if (c == kEsc) {
      word("ESC");
    } else if (c == '\n') {
      word("LF");
    } else {
      if (!quoted) shown += shown.empty() ? "\"" : " \"";
      quoted = true;
      char hex[5];
      // The cast keeps a byte such as 0xFF from being sign-extended where char is signed, which
      // would give more than two digits.
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
      shown += c >= ' ' && c <= '~' && c != '"' && c != '\\' ? std::string(1, c) : hex;
    }
  }
  if (quoted) shown += '"';
  return shown;
}

void TStreamCursor::Expect(std::string_view text) {
  const std::string_view rest = Bytes.substr(At);
  // With "ABC" expected at offset 10 and "ABX" there, same is 2, so the fault is at 12 and the
  // text adds "starting at 10".
  const size_t same = std::ranges::mismatch(text, rest).in1 - text.begin();
  if (same == text.size()) {
    At += same;
  } else if (same == rest.size()) {
    Ended();
  } else {
    const std::string from = same > 0 ? " starting at " + std::to_string(Offset()) : "";
    FailAt(Offset() + same, "expected " + Shown(text) + from);
  }
}

bool TStreamCursor::Accept(std::string_view text) {
  if (!LooksAt(text)) return false;
  At += text.size();
  return true;
}

std::string_view TStreamCursor::Take(size_t count) {
  // Subtracting from the size, not adding to At, keeps a huge count from wrapping round.
  if (count > Bytes.size() - At) Ended();
  const std::string_view taken = Bytes.substr(At, count);
  At += count;
  return taken;
}

std::string_view TStreamCursor::Line() {
  const size_t end = Bytes.find('\n', At);
  const size_t escape = Bytes.find(kEsc, At);
  // A missing LF makes end npos, the largest size_t, so an ESC in the rest is still reported
  // before the early end.
  if (escape < end) FailAt(static_cast<int64_t>(escape), "ESC inside a line of the header");
  if (end == std::string_view::npos) Ended();
  const std::string_view line = Bytes.substr(At, end - At);
  At = end + 1;
  return line;
}

uint8_t TStreamCursor::Letter() { return static_cast<uint8_t>(Take(1)[0]); }

int64_t TStreamCursor::Number(int64_t low, int64_t high, std::string_view what) {
  const int64_t start = Offset();
  const bool negative = Accept("-");
  if (AtEnd()) Ended();
  if (!IsDigit(Bytes[At])) Fail("expected a number for " + std::string(what));
  // "0" passes, while "07" fails at its zero.
  if (Bytes[At] == '0' && At + 1 < Bytes.size() && IsDigit(Bytes[At + 1])) {
    Fail("a number with a leading zero");
  }
  int64_t magnitude = 0;
  for (; At < Bytes.size() && IsDigit(Bytes[At]); ++At) {
    magnitude = std::min<int64_t>(magnitude * 10 + (Bytes[At] - '0'), int64_t{1} << 62);
  }
  if (negative && magnitude == 0) FailAt(start, "a number \"-0\"");
  const int64_t number = negative ? -magnitude : magnitude;
  if (number < low || number > high) {
    FailAt(start, std::string(what) + " " + std::string(Bytes.substr(start, At - start)) +
                      " lies outside " + std::to_string(low) + ".." + std::to_string(high));
  }
  return number;
}

void TStreamCursor::Fail(const std::string& what) const { FailAt(Offset(), what); }

void TStreamCursor::FailAt(int64_t offset, const std::string& what) const {
  throw TStreamError(offset, what);
}

void TStreamCursor::Unknown(std::initializer_list<std::string_view> known) const {
  // With "ABC" known, a remaining "AB" counts as cut short, but "AX" as unknown.
  if (std::ranges::any_of(known, [this](std::string_view text) { return EndsWithin(text); })) {
    Ended();
  }
  Fail("unknown command " + Shown(Bytes.substr(At, kShownBytes)) + " in " + std::string(Place));
}

void TStreamCursor::Ended() const {
  FailAt(static_cast<int64_t>(Bytes.size()), "the stream ends inside " + std::string(Place));
}

}  // namespace pomvex::view
