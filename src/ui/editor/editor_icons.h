// The pictures of the gamut mapping editor's small buttons, 16 x 16, in the driver's palette.
#pragma once

#include <QIcon>
#include <QPainter>
#include <functional>

namespace pomvex {

// Drawn afresh for each scaling, so that it stays sharp.
QIcon DrawnIcon(const std::function<void(QPainter&)>& draw);

// The record from the profile's section, and into it.
QIcon ReadProfileIcon();
QIcon WriteProfileIcon();
// The record as text on the clipboard.
QIcon CopyTextIcon();
// The record as the defaults make it.
QIcon DefaultsIcon();
// The record into the store, and back from it.
QIcon StoreIcon();
QIcon RecallIcon();

}  // namespace pomvex
