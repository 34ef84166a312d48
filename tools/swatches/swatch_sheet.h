// The built-in swatch list: the sheet that a profile is made from, with the model's colours.
#pragma once

#include <string>
#include <vector>

#include "ink_model.h"

namespace pomvex::swatches {

// 300 %. Black is never reduced; the other inks share what it leaves.
inline constexpr int kInkLimit = 765;

struct TSwatch {
  TInkBytes Inks{};
  bool Spacer = false;  // a blank place on the sheet
};

TInkBytes LimitInk(TInkBytes inks);

// The 334 places in the order of the sheet.
std::vector<TSwatch> SheetLayout();

// "K,C,M,Y,O,G, type,X,Y,Z,display colour", with the amounts and the display colour in hexadecimal.
std::string SwatchLine(const TSwatch& swatch);

// One line for each place, each ended by a line feed.
std::string SwatchListText();

}  // namespace pomvex::swatches
