/*
 * Saves finished colour tables in a temporary folder and finds them again for a later job with the
 * same settings. FindLutCacheEntry names the file by a hash of the settings and notes the state of
 * the source files; ReadLutCache and WriteLutCache both work from that entry. Failures to find or
 * write a cache file are turned into an empty answer or ignored, and the tables are then built
 * anew.
 */
#include "driver/table_cache.h"

#include <algorithm>
#include <stdexcept>

#include "base/bytes.h"
#include "base/counted_string.h"
#include "base/number_text.h"
#include "base/paths.h"

namespace pomvex {
namespace {

// More than 500 MiB must be free, or no cache file is written.
bool HasSpaceForLutCache(const TFolders& folders) {
  return FreeBytes(folders.GetTempDir()) > uint64_t{500} << 20;
}

std::optional<std::string> LutCacheFileName(const TSystemFolders& system, uint32_t key) {
  const std::optional<std::string> temp = PrivateTempDir(system);
  if (!temp || !CreateFolder(*temp + "Delvantix")) return std::nullopt;
  return *temp + "Delvantix/~DX#" + HexText(key) + ".tmp";
}

// Dates alone would miss a link, or a folder, that has been switched to an older profile.
bool IsUpToDate(const TLutCacheEntry& entry) {
  // Equal dates still count as up to date. A file whose note is empty is judged by its date alone.
  const std::optional<TFileLabel> label = ReadFileLabel(entry.Path);
  return label && label->Modified >= entry.Sources.Changed &&
         (label->Note.empty() || label->Note == entry.Sources.Identity);
}

}  // namespace

// Each hash is the seed of the next, so the order of the steps is part of the key: changing it
// leaves earlier cache files unfound.
uint32_t LutCacheKey(const TDriver& driver, int32_t pixelMode, int channels) {
  uint32_t key = channels * 10 + pixelMode + (pixelMode == POMVEX_PIXELS_LAB ? 1 : 0);
  key = HashBytes(TextOf(driver.PrinterSettings.ProfilePath), key);
  key = HashBytes(BytesOf(driver.Color.Transform.CurrentGma), key);
  return HashBytes(BytesOf(driver.Color.CurrentBlackGen), key);
}

std::optional<TLutCacheEntry> FindLutCacheEntry(const TDriver& driver, int32_t pixelMode,
                                                int channels) {
  const auto path = LutCacheFileName(driver.System, LutCacheKey(driver, pixelMode, channels));
  const auto profile = ReadFileVersion(driver.Color.ProfilePath);
  const auto table = ReadFileVersion(driver.Color.InkLutPath);
  if (!path || !profile || !table) return std::nullopt;
  // The later of the two dates stands for both sources, so a change to either one outdates the
  // cache.
  return TLutCacheEntry{
      *path,
      {std::max(profile->Changed, table->Changed), profile->Identity + ' ' + table->Identity}};
}

std::optional<TColorTables> ReadLutCache(const TLutCacheEntry& entry, int channels) {
  if (!IsUpToDate(entry)) return std::nullopt;
  // One byte for each channel of each node. Reading one byte beyond that exposes a file that is
  // too long, while a missing file gives an empty string and fails the same comparison.
  const size_t size = size_t{kLutNodeCount} * channels;
  const std::string bytes = TryReadFileStart(entry.Path, size + 1).value_or("");
  if (bytes.size() != size) return std::nullopt;
  return TColorTables{{bytes.begin(), bytes.end()}};
}

void WriteLutCache(const TLutCacheEntry& entry, const TFolders& folders, const TColorTables& tables,
                   TFileTime started) {
  try {
    if (!HasSpaceForLutCache(folders)) return;
    // The label written here is what IsUpToDate compares later: the date against the sources'
    // change, the note against their identity.
    ReplaceFile(entry.Path, AsChars(tables.Nodes), TFileLabel{started, entry.Sources.Identity});
  } catch (const std::runtime_error&) {
    // The next job builds its tables again.
  }
}

}  // namespace pomvex
