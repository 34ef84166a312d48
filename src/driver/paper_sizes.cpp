/*
 * Holds the paper list as tab-separated text and takes the items apart again: PaperSizeOf reads
 * the measures in millimetres and PaperSizeName the label.
 */
#include "driver/paper_sizes.h"

#include <QString>
#include <QStringList>

namespace pomvex {

// The fields are name, short side, long side and unit, "i" for inches or "m" for millimetres. The
// array's length is fixed, so it has to change with the number of entries.
const std::array<std::string_view, 42> StandardPaperSizes = {
    "ANSI A\t8.5\t11\ti",   "ANSI B\t11\t17\ti",    "ANSI C\t17\t22\ti",
    "ANSI D\t22\t34\ti",    "ANSI E\t34\t44\ti",    "ISO A4\t210\t297\tm",
    "ISO A3\t297\t420\tm",  "ISO A2\t420\t594\tm",  "ISO A1\t594\t841\tm",
    "ISO A0\t841\t1189\tm", "Arch A\t9\t12\ti",     "Arch B\t12\t18\ti",
    "Arch C\t18\t24\ti",    "Arch D\t24\t36\ti",    "Arch E\t36\t48\ti",
    "DIN A0\t881\t1229\tm", "DIN A1\t634\t881\tm",  "DIN A2\t460\t634\tm",
    "DIN A3\t337\t460\tm",  "DIN A4\t250\t337\tm",  "ISO B3\t353\t500\tm",
    "ISO B2\t500\t707\tm",  "ISO B1\t707\t1000\tm", "ISO B0\t1000\t1414\tm",
    "E1\t30\t42\ti",        "E2\t27\t39\ti",        "E3\t26\t38\ti",
    "GA 1\t19\t25\ti",      "GA 2\t23\t35\ti",      "GA 3\t24\t29\ti",
    "GA 4\t25\t38\ti",      "GA 5\t35\t45\ti",      "GA 6\t20\t28\ti",
    "GA 7\t22\t26\ti",      "GA 8\t32\t44\ti",      "GA 9\t36\t45\ti",
    "GA 10\t40\t50\ti",     "RA0\t860\t1220\tm",    "RA1\t610\t860\tm",
    "2A\t1189\t1682\tm",    "COREL\t30\t30\ti",     "Custom",
};

std::optional<QSizeF> PaperSizeOf(std::string_view item, bool portrait) {
  const QString text = QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
  const QStringList fields = text.section('\t', 1).split('\t');
  // "Custom" has no measures and so ends here.
  if (!text.contains('\t') || fields.size() < 3) return std::nullopt;
  // "8.5\t11\ti" becomes 215.9 by 279.4. Any unit but "i" is taken as millimetres.
  const double factor = fields[2] == "i" ? 25.4 : 1;
  bool shortRead = false;
  bool longRead = false;
  const double a = factor * fields[0].toDouble(&shortRead);
  const double b = factor * fields[1].toDouble(&longRead);
  if (!shortRead || !longRead) return std::nullopt;
  // Landscape only swaps the sides.
  return portrait ? QSizeF(a, b) : QSizeF(b, a);
}

// Without a tab, find gives npos and the whole item is the name.
std::string_view PaperSizeName(std::string_view item) { return item.substr(0, item.find('\t')); }

}  // namespace pomvex
