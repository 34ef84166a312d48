// The generic profile for an ink set, when the settings name no profile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace pomvex::host {

// Of the "*.icc" files in `folder`, by name, the first colour profile of this printer that is
// marked generic and was made for `inkSet`, preferring one whose resolution is within 10 dpi of
// `resolutionX` and whose print mode gives the settings' `passes`; choosing it keeps the job's
// print mode.
std::optional<std::filesystem::path> FindGenericProfile(const std::filesystem::path& folder,
                                                        int32_t inkSet, int32_t resolutionX,
                                                        int32_t passes);

}  // namespace pomvex::host
