// Single settings as the text that the host exchanges, by the kinds of pomvex/plugin.h.
#pragma once

#include <string>

#include "driver/driver.h"

namespace pomvex {

// False, with nothing changed, for a text that does not convert. Throws TProfileError.
bool SetSettingText(TDriver& driver, int32_t kind, const std::string& text);

std::string GetSettingText(const TPrinterSettings& settings, int32_t kind);

}  // namespace pomvex
