#include "base/text.h"

#include <QString>
#include <QStringDecoder>
#include <algorithm>

namespace pomvex {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

int LowerCase(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// Takes the item at the start of `text` off it.
std::string_view TakeItem(std::string_view& text) {
  const bool quoted = text.starts_with('"');
  if (quoted) text.remove_prefix(1);
  const auto ends = [quoted](char c) { return quoted ? c == '"' : c == ',' || IsBlank(c); };
  const std::string_view item(text.begin(), std::ranges::find_if(text, ends));
  text.remove_prefix(item.size());
  if (quoted && !text.empty()) text.remove_prefix(1);
  return item;
}

// Windows-1252 differs from Latin-1 only in these 32 characters.
QChar FromWindows1252(unsigned char c) {
  constexpr std::u16string_view kFrom128 =
      u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
  static_assert(kFrom128.size() == 32);
  return c >= 128 && c < 160 ? kFrom128[c - 128] : char16_t{c};
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, LowerCase, LowerCase);
}

bool TextBefore(std::string_view a, std::string_view b) {
  return std::ranges::lexicographical_compare(a, b, {}, LowerCase, LowerCase);
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  for (text = TrimLeft(text); !text.empty(); text = TrimLeft(text)) {
    items.emplace_back(TakeItem(text));
    text = TrimLeft(text);
    if (text.starts_with(',')) text.remove_prefix(1);
  }
  return items;
}

QString DisplayText(std::string_view text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString result = utf8(QByteArrayView(text.data(), std::ssize(text)));
  if (!utf8.hasError()) return result;
  result.clear();
  for (const char c : text) result += FromWindows1252(c);
  return result;
}

}  // namespace pomvex
