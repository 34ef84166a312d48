// The resolution that a picture file states, read from its header: Qt cannot tell a stated one
// from its own default, which depends on the screen.
#pragma once

#include <QSizeF>
#include <optional>
#include <string_view>

namespace pomvex::host {

// Dots per inch across and along, from the start of a PNG (pHYs), JPEG (JFIF) or BMP file. Nothing
// for other formats, and for a file that states none or only an aspect ratio.
std::optional<QSizeF> StatedResolution(std::string_view start);

}  // namespace pomvex::host
