// What the printer is: its names, its ink sets and its print modes.
#pragma once

#include <array>
#include <string_view>

#include "pomvex/plugin.h"

namespace pomvex {

inline constexpr std::string_view kDriverId = "Pomvex_CJ";
inline constexpr std::string_view kPrinterType = "POMVEX_INK";

inline constexpr std::array<std::string_view, 13> InkSetNames = {"CMYK",
                                                                 "CMYK_OrGr",
                                                                 "CMYK_LCLM",
                                                                 "CMYK_OrGr_LCLM",
                                                                 "CMYK_LCLM_MCMM",
                                                                 "CMYK_OrGrRB",
                                                                 "?",
                                                                 "?",
                                                                 "?",
                                                                 "?",
                                                                 "MONO",
                                                                 "RGB",
                                                                 "?"};

// "?" for a number outside the table.
std::string_view InkSetName(int32_t inkSet);

void FillPrinterInfo(const TPrinterSettings& settings, TPrinterInfo& info);

// Names count exactly. An unknown ink set is "CMYK_LCLM", an unknown mode "NORMAL"; the mode
// "CUSTOM" changes nothing.
void SelectInkSet(TPrinterSettings& settings, std::string_view name);
void SelectPrintMode(TPrinterSettings& settings, std::string_view mode);

}  // namespace pomvex
