// Finished colour tables on disk. The cache only saves time, so none of this ever fails a job.
#pragma once

#include <optional>
#include <string>

#include "base/files.h"
#include "driver/driver.h"

namespace pomvex {

// Covers the settings' profile path, and the gamut mapping and black generation that are in force.
uint32_t LutCacheKey(const TDriver& driver, int32_t pixelMode, int channels);

struct TLutCacheEntry {
  std::string Path;
  TFileVersion Sources;  // the profile and its ink table together, as they were when loaded
};

// For the loaded profile. Creates the cache's folder; nothing if that fails.
std::optional<TLutCacheEntry> FindLutCacheEntry(const TDriver& driver, int32_t pixelMode,
                                                int channels);

// Nothing for a file of the wrong size, one older than its sources, or one made from other files.
std::optional<TColorTables> ReadLutCache(const TLutCacheEntry& entry, int channels);

// The file is dated `started`, a moment before the profile was read, so that it is already out of
// date if the profile changed while the tables were being built.
void WriteLutCache(const TLutCacheEntry& entry, const TFolders& folders, const TColorTables& tables,
                   TFileTime started);

}  // namespace pomvex
