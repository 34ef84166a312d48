// The standard paper sizes that the user can pick as the media size.
#pragma once

#include <QSizeF>
#include <array>
#include <optional>
#include <string_view>

namespace pomvex {

// The name, a tab, the short side, a tab, the long side, a tab and "i" for inches or "m" for
// millimetres; "Custom" is the name alone.
extern const std::array<std::string_view, 42> StandardPaperSizes;

// Width and height in millimetres; nothing for an item without sides.
std::optional<QSizeF> PaperSizeOf(std::string_view item, bool portrait);

std::string_view PaperSizeName(std::string_view item);

}  // namespace pomvex
