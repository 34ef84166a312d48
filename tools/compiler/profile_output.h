// What the compiler leaves: the ".LUT" beside the profile, and the sections of the profile that
// point to it and describe what it prints.
#pragma once

#include <string>
#include <vector>

#include "base/ini_file.h"
#include "ink_search.h"
#include "printer_gamut.h"

namespace pomvex::compiler {

// 2,197,104 bytes: the mark, 100 reserved bytes, and eight bytes for each node.
std::string LutFileBytes(const std::vector<TInkSolution>& table);

// Beside the profile, under its name.
std::string LutPathOf(const std::string& profilePath);

// The table's name, the paper as the white point, and the gamut. Other sections and lines stay.
void DescribeTable(TIniFile& profile, const std::string& lutPath, const TColorTriple& paper,
                   const TPrinterGamut& gamut);

// Each file is replaced whole, so a reader sees the old or the new, and a failure changes nothing.
void WriteCompiledProfile(const std::string& profilePath, const TIniFile& profile,
                          const std::string& lutBytes);

}  // namespace pomvex::compiler
