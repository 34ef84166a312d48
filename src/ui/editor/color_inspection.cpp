/*
 * Follows one RGB colour through the engine's conversions to ink amounts and writes the stages as
 * lines of text. The black generation and the ink limit alter one set of inks in place, so their
 * order matters, and so does the point at which each line is taken.
 */
#include "ui/editor/color_inspection.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "base/number_text.h"
#include "color/black_generation.h"

namespace pomvex {
namespace {

// A value that rounds to nought shows without a sign.
std::string Fixed(double value, char decimalSeparator) {
  std::string fixed = FixedText(value, 2);
  std::replace(fixed.begin(), fixed.end(), '.', decimalSeparator);
  return fixed;
}

std::string Joined(std::initializer_list<std::string> items, const char* separator) {
  std::string joined;
  for (const std::string& item : items) {
    if (!joined.empty()) joined += separator;
    joined += item;
  }
  return joined;
}

std::string Whole(int value) { return std::to_string(value); }

std::string Hex(int value) {
  char text[16];
  // Pads to two digits, so 10 becomes 0A; a negative value would print as eight digits, which the
  // buffer still holds.
  std::snprintf(text, sizeof text, "%.2X", static_cast<unsigned>(value));
  return text;
}

std::string InkList(const TInks& inks) {
  return Joined(
      {Whole(inks.K), Whole(inks.C), Whole(inks.M), Whole(inks.Y), Whole(inks.O), Whole(inks.G)},
      " , ");
}

}  // namespace

TColorInspection InspectColor(const TColorEngine& engine, TRgb color, char decimalSeparator) {
  const TColorSpaces& spaces = engine.Spaces;
  // The spaced comma still parts the numbers when the decimal separator is a comma too: 1,50 ,
  // 2,00 , 3,00.
  const auto triple = [decimalSeparator](double x, double y, double z) {
    return Joined(
        {Fixed(x, decimalSeparator), Fixed(y, decimalSeparator), Fixed(z, decimalSeparator)},
        " , ");
  };
  TColorInspection inspection;
  std::vector<std::string>& lines = inspection.Lines;
  lines.push_back("RGB  : " + Joined({Whole(color.R), Whole(color.G), Whole(color.B)}, " , "));
  lines.push_back("RGB/4: " +
                  Joined({Whole(color.R / 4), Whole(color.G / 4), Whole(color.B / 4)}, " , "));
  const TJab source = RgbToJab(spaces, color);
  lines.push_back("JAB  : " + triple(source.J, source.A, source.B));
  const TJab mapped = ApplyGma(engine.Transform, source);
  lines.push_back("JAB<-: " + triple(mapped.J, mapped.A, mapped.B));
  const TLutCoord coord = JabToLutCoord(mapped);
  lines.push_back("CXYZ : " + triple(coord.X, coord.Y, coord.Z));
  // XYZ and Lab are worked back from the table coordinate for display only; the ink lookup below
  // starts from the coordinate itself.
  const TColorTriple xyz = ShiftedLutCoordToXyz(spaces, coord);
  lines.push_back("XYZ  : " + triple(xyz[0], xyz[1], xyz[2]));
  const TLab lab = XyzToLab(spaces, xyz);
  lines.push_back("LAB  : " + triple(lab.L, lab.A, lab.B));

  // Without an ink table the remaining lines are still written, from a default set of inks.
  TInks inks = engine.InkLut ? LookupInkLut(*engine.InkLut, coord) : TInks{};
  lines.push_back("INK     : " + InkList(inks));
  GenerateBlack(engine.CurrentBlackGen, engine.Curves, inks);
  lines.push_back("INK-BG: " +
                  Joined({Whole(inks.K), Whole(inks.C), Whole(inks.M), Whole(inks.Y)}, " , "));
  LimitInk(engine.CurrentBlackGen, inks);
  lines.push_back("INK-LM: " + InkList(inks));
  // Taken after the limit but before the curves, so the returned inks agree with INK-LM and not
  // with INK-RW.
  inspection.Inks = inks;
  // The closing number packs the colour with red lowest: R 1, G 2, B 3 gives 1 + 512 + 196608 =
  // 197121.
  lines.push_back(
      Joined({Hex(inks.K), Hex(inks.C), Hex(inks.M), Hex(inks.Y), Hex(inks.O), Hex(inks.G)}, ",") +
      ",C,0,0,0," + Whole(color.R + 256 * color.G + 65536 * color.B));

  // The curves work on values, 255 for no ink; red and blue go in as none and are not shown.
  TInks values = Inverted({inks.K, inks.C, inks.M, inks.Y, inks.O, inks.G});
  ApplyInkCurveTables(engine.Curves, values);
  lines.push_back("INK-RW: " + InkList(Inverted(values)));
  return inspection;
}

}  // namespace pomvex
