/*
 * Works out a job's size in whole printer dots, and from those dots the millimetres they cover,
 * then checks that area against the media. Sizes pass through inches, so the picture and the
 * printer may each have different resolutions across and along. Requests that cannot be met end in
 * a THostError with a text for the user.
 */
#include "job_size.h"

#include <QString>
#include <cmath>
#include <string>

#include "host_error.h"

namespace pomvex::host {
namespace {

constexpr double kMillimetresPerInch = 25.4;

// Rounded half to even; a job has at least one dot each way.
int DotCount(double dots) {
  // Written as a negation so that NaN, which compares false with everything, is refused too.
  if (!(dots < 0x1p31)) throw THostError(kBadRequest, "the picture would print too large");
  return std::max(1, static_cast<int>(std::nearbyint(dots)));
}

std::string Millimetres(double value) {
  return QString::number(value, 'f', 1).toStdString() + " mm";
}

}  // namespace

// For example, 3000 x 2000 pixels at 300 per inch are 10 x 6.67 inches. A width of 508 mm doubles
// that to 20 x 13.33 inches, which at 600 x 300 dpi gives 12000 x 4000 dots.
TPrintedSize PrintedSize(QSize pixels, std::optional<QSizeF> pictureResolution,
                         std::optional<double> widthMm, TPoint resolution) {
  if (resolution.x < 1 || resolution.y < 1) {
    throw THostError(kBadRequest, "the settings' resolution of " + std::to_string(resolution.x) +
                                      " x " + std::to_string(resolution.y) + " dpi is not usable");
  }
  // Without a resolution of its own, a pixel is a dot of the printer.
  const QSizeF pixelsPerInch = pictureResolution.value_or(QSizeF(resolution.x, resolution.y));
  QSizeF inches(pixels.width() / pixelsPerInch.width(), pixels.height() / pixelsPerInch.height());
  if (widthMm) inches *= *widthMm / kMillimetresPerInch / inches.width();
  const QSize dots(DotCount(inches.width() * resolution.x),
                   DotCount(inches.height() * resolution.y));
  // Computed back from the rounded dots, so that the media check and the cut use the area really
  // covered.
  return {dots, QSizeF(dots.width() * kMillimetresPerInch / resolution.x,
                       dots.height() * kMillimetresPerInch / resolution.y)};
}

void CheckFitsMedia(const TPrintedSize& size, const TPrinterSettings& settings) {
  if (size.Millimetres.width() > settings.MediaWidth) {
    throw THostError(kBadRequest,
                     "the picture would print " + Millimetres(size.Millimetres.width()) +
                         " wide, wider than the media (" + Millimetres(settings.MediaWidth) + ")");
  }
  // Length is checked only for sheets with a known length; a roll, or a length of zero, sets no
  // limit.
  const bool sheet = !settings.Roll && settings.MediaLength > 0;
  if (sheet && size.Millimetres.height() > settings.MediaLength) {
    throw THostError(kBadRequest, "the picture would print " +
                                      Millimetres(size.Millimetres.height()) +
                                      " long, longer than the sheet (" +
                                      Millimetres(settings.MediaLength) + ")");
  }
}

}  // namespace pomvex::host
