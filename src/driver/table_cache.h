// Finished colour tables on disk. The cache only saves time, so none of this ever fails a job.
#pragma once

#include <optional>
#include <string>

#include "base/files.h"
#include "driver/driver.h"

namespace pomvex {

// Covers the settings' profile path, and the gamut mapping and black generation that are in force.
uint32_t LutCacheKey(const TDriver& driver, int32_t pixelMode, int channels);

// Creates the file's folder; nothing if that fails.
std::optional<std::string> LutCacheFileName(const TSystemFolders& system, uint32_t key);

// Nothing for a file of the wrong size, or one older than the loaded profile or its table.
std::optional<TColorTables> ReadLutCache(const std::string& path, const TColorEngine& color,
                                         int channels);

// The file is dated `started`, a moment before the profile was read, so that it is already out of
// date if the profile changed while the tables were being built.
void WriteLutCache(const std::string& path, const TFolders& folders, const TColorTables& tables,
                   TFileTime started);

}  // namespace pomvex
