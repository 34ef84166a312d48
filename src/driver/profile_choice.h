// Making a profile the settings' own.
#pragma once

#include <string>
#include <string_view>

#include "driver/driver.h"

namespace pomvex {

// Takes over the black generation, resolution, ink set and print mode that the profile was made
// for, but not its gamut mapping. Without a readable file the printer's settings stay as they are.
void ApplyProfile(TDriver& driver, const std::string& path);

// Applies the profile closest to the settings, with its gamut mapping. The print mode wanted is
// `printMode`, or that of the current profile when it is empty. With no profile in the profile
// folder, the settings' path ends up empty. Throws TProfileError.
void SelectClosestProfile(TDriver& driver, std::string_view printMode = {});

}  // namespace pomvex
