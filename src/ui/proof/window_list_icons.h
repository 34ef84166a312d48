// The pictures of the window list's tool bar and of the sample windows' zoom button.
#pragma once

#include <QIcon>

namespace pomvex {

enum class TWindowListIcon {
  Clear,
  Open,
  Save,
  AddAll,
  Edit,
  Print,
  Tile,
  Cascade,
  Large,
  Small,
  Zoom
};

// Drawn within 24 x 24, sharp at any scaling.
QIcon WindowListIcon(TWindowListIcon kind);

}  // namespace pomvex
