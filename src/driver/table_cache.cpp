#include "driver/table_cache.h"

#include <stdexcept>

#include "base/bytes.h"
#include "base/counted_string.h"
#include "base/number_text.h"
#include "base/paths.h"

namespace pomvex {
namespace {

bool HasSpaceForLutCache(const TFolders& folders) {
  return FreeBytes(folders.GetTempDir()) > uint64_t{500} << 20;
}

bool IsUpToDate(const std::string& path, const std::string& source) {
  const std::optional<TFileTimes> own = ReadFileTimes(path);
  const std::optional<TFileTimes> other = ReadFileTimes(source);
  return own && other && own->Modified >= other->Changed;
}

}  // namespace

uint32_t LutCacheKey(const TDriver& driver, int32_t pixelMode, int channels) {
  uint32_t key = channels * 10 + pixelMode + (pixelMode == POMVEX_PIXELS_LAB ? 1 : 0);
  key = HashBytes(TextOf(driver.PrinterSettings.ProfilePath), key);
  key = HashBytes(BytesOf(driver.Color.Transform.CurrentGma), key);
  return HashBytes(BytesOf(driver.Color.CurrentBlackGen), key);
}

std::optional<std::string> LutCacheFileName(const TSystemFolders& system, uint32_t key) {
  const std::optional<std::string> temp = PrivateTempDir(system);
  if (!temp || !CreateFolder(*temp + "Delvantix")) return std::nullopt;
  return *temp + "Delvantix/~DX#" + HexText(key) + ".tmp";
}

std::optional<TColorTables> ReadLutCache(const std::string& path, const TColorEngine& color,
                                         int channels) {
  if (!IsUpToDate(path, color.ProfilePath) || !IsUpToDate(path, color.InkLutPath))
    return std::nullopt;
  const size_t size = size_t{kLutNodeCount} * channels;
  const std::string bytes = TryReadFileStart(path, size + 1).value_or("");
  if (bytes.size() != size) return std::nullopt;
  return TColorTables{{bytes.begin(), bytes.end()}};
}

void WriteLutCache(const std::string& path, const TFolders& folders, const TColorTables& tables,
                   TFileTime started) {
  try {
    if (HasSpaceForLutCache(folders)) ReplaceFile(path, AsChars(tables.Nodes), started);
  } catch (const std::runtime_error&) {
    // The next job builds its tables again.
  }
}

}  // namespace pomvex
