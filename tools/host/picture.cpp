#include "picture.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>

#include "host_error.h"
#include "stated_resolution.h"

namespace pomvex::host {
namespace {

// A premultiplied channel c·a plus white's share (255 - a) is the pixel laid over paper.
QImage OverPaper(const QImage& image) {
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  QImage paper = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < paper.height(); ++y) {
    auto* pixel = reinterpret_cast<QRgb*>(paper.scanLine(y));
    for (int x = 0; x < paper.width(); ++x) {
      const int clear = 255 - qAlpha(pixel[x]);
      pixel[x] = qRgb(qRed(pixel[x]) + clear, qGreen(pixel[x]) + clear, qBlue(pixel[x]) + clear);
    }
  }
  return paper.convertToFormat(QImage::Format_RGB32);
}

// Its header holds the resolution, before the pixels and whatever large chunks precede them.
std::optional<QSizeF> ResolutionOf(const std::string& path) {
  QFile file(QFile::decodeName(path.c_str()));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray start = file.read(1 << 20);
  return StatedResolution({start.constData(), static_cast<size_t>(start.size())});
}

}  // namespace

TPicture ReadPicture(const std::string& path) {
  // A poster may well be larger than Qt's guard against broken files allows.
  QImageReader::setAllocationLimit(0);
  QImageReader reader(QFile::decodeName(path.c_str()));
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) {
    throw THostError(kBadRequest,
                     "cannot read the picture " + path + ": " + reader.errorString().toStdString());
  }
  if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb) {
    image.convertToColorSpace(QColorSpace::SRgb);
  }
  std::optional<QSizeF> resolution = ResolutionOf(path);
  if (resolution && reader.transformation() & QImageIOHandler::TransformationRotate90) {
    resolution->transpose();
  }
  return {OverPaper(image), resolution};
}

}  // namespace pomvex::host
