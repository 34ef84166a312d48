// The soft proof's picture: where it sits in its box, which colour a click picks, how it prints.
#pragma once

#include <QImage>
#include <QPainter>
#include <optional>

#include "color/preview.h"

namespace pomvex {

// What the soft proof shows when the host has given no picture: 4 x 16 patches of 20 pixels, red
// by column, green by block of four rows and blue by row within a block, each in four steps.
QImage SoftProofTestPicture();

// The top left of a picture centred in a box, rounded toward the box's top left corner; negative
// when the picture is the larger.
QPoint PictureOrigin(QSize box, QSize picture);

// The source colour under a point of the box, if the point lies on the picture. A palette of fewer
// than two colours has nothing to pick.
std::optional<TRgb> PickPreviewColor(const TPreview& preview, QSize box, QPoint point);

// The picture centred, with a light grey shadow to the right and below.
void DrawProofPicture(QPainter& painter, QSize box, const QImage& picture);

// The resolution at which a thumbnail as wide as this prints 50 mm wide.
int ThumbnailDpi(int width);

}  // namespace pomvex
