// 8-bit text, whatever the host's locale is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QString;

namespace pomvex {

// Equal but for the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);

// The order of names in a listing, in which the case of ASCII letters does not count.
bool TextBefore(std::string_view a, std::string_view b);

// Without the blanks and control characters at either end.
std::string_view Trim(std::string_view text);

// The items of a list that commas or blanks separate. An item in double quotes may hold either.
std::vector<std::string> SplitList(std::string_view text);

// Reads `text` as UTF-8 where it is valid, else as Windows-1252.
QString DisplayText(std::string_view text);

}  // namespace pomvex
