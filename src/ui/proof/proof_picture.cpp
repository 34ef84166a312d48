/*
 * Works out the geometry and colours of the proof picture. DrawProofPicture and PickPreviewColor
 * both place it through PictureOrigin, so drawing and picking agree as long as the drawn picture
 * has the preview's size.
 */
#include "ui/proof/proof_picture.h"

#include "base/bitmap.h"
#include "base/rounding.h"

namespace pomvex {

QImage SoftProofTestPicture() {
  constexpr int kPatch = 20;
  QImage picture = NewBitmap(4 * kPatch, 16 * kPatch);
  QPainter painter(&picture);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) {
        // The steps come out as 0, 85, 170 and 255. The row is 4 * j + k, so j = 2 and k = 1 paint
        // row 9.
        const QColor color(i * 255 / 3, j * 255 / 3, k * 255 / 3);
        painter.fillRect(kPatch * i, kPatch * (4 * j + k), kPatch, kPatch, color);
      }
    }
  }
  return picture;
}

QPoint PictureOrigin(QSize box, QSize picture) {
  return {(box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2};
}

std::optional<TRgb> PickPreviewColor(const TPreview& preview, QSize box, QPoint point) {
  const int colors = static_cast<int>(preview.PreviewPalette.size());
  if (colors < 2 || !preview.Exists()) return std::nullopt;
  const QPoint at = point - PictureOrigin(box, {preview.PreviewWidth, preview.PreviewHeight});
  if (at.x() < 0 || at.x() >= preview.PreviewWidth || at.y() < 0 ||
      at.y() >= preview.PreviewHeight) {
    return std::nullopt;
  }
  // The map runs row by row. With a palette of 5, the modulus below turns -1 into 4 and 8 into 3.
  const int index = preview.PreviewIndexMap[at.x() + at.y() * preview.PreviewWidth];
  // An index map from elsewhere may hold any number; the modulus keeps it in the palette.
  return preview.PreviewPalette[((index % colors) + colors) % colors].Source;
}

void DrawProofPicture(QPainter& painter, QSize box, const QImage& picture) {
  if (picture.isNull()) return;
  const QPoint origin = PictureOrigin(box, picture.size());
  const int w = picture.width(), h = picture.height();
  const QColor shadow(226, 226, 226);
  painter.fillRect(origin.x() + w, origin.y() + 6, 6, h, shadow);
  painter.fillRect(origin.x() + 6, origin.y() + h, w, 6, shadow);
  painter.drawImage(origin, picture);
}

// 50 mm is about 1.9685 inches, so 200 pixels need 101.6 dots per inch, rounded to 102.
int ThumbnailDpi(int width) { return Round(width / 1.968503937007874); }

}  // namespace pomvex
