// The picture to print, as the driver's RGB rows want it.
#pragma once

#include <QImage>
#include <QSizeF>
#include <optional>
#include <string>

namespace pomvex::host {

struct TPicture {
  // QImage::Format_RGB32: the bytes of a pixel are blue, green, red and 255. Transparent parts have
  // become paper white.
  QImage Pixels;
  // Dots per inch across and along, when the file tells them.
  std::optional<QSizeF> Resolution;
};

// Any format that Qt reads: PNG, JPEG, BMP, PPM and more. Throws THostError when it cannot.
TPicture ReadPicture(const std::string& path);

}  // namespace pomvex::host
