// Reads back what the yardstick printed, to see that the picture covers its page.
#pragma once

#include <string>

namespace pomvex::bench {

// The rectangle of the page in which any dot was set, both ends included.
struct TInkedArea {
  int Width = 0, Height = 0;  // of the page
  int Left = 0, Top = 0, Right = -1, Bottom = -1;

  bool Blank() const { return Right < Left; }
  bool FillsPage() const {
    return Left == 0 && Top == 0 && Right == Width - 1 && Bottom == Height - 1;
  }
};

// Raw PBM images (P4) one after another, such as one for each separation; the area covers them all.
TInkedArea InkedAreaOfPbm(const std::string& path);

// A TIFF image of one-bit separations, packed in pixels, uncompressed or in PackBits.
TInkedArea InkedAreaOfTiff(const std::string& path);

}  // namespace pomvex::bench
