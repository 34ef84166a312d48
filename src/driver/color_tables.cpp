/*
 * Fills a grid of ink values for a job's RGB or Lab pixels and lets spot colours overwrite parts
 * of it. BuildColorLut loads the profile with its ink table, has ObtainTables read the grid from
 * the cache or compute it node by node, and then interleaves it. The profile in driver.Color is
 * shared state: WithInkTable swaps in the one with a table and puts the settings' own back
 * afterwards. InsertSpotColor needs a finished grid, so it comes after BuildColorLut.
 */
#include "driver/color_tables.h"

#include <algorithm>
#include <optional>

#include "base/counted_string.h"
#include "base/paths.h"
#include "driver/driver.h"
#include "driver/ink_coding.h"
#include "driver/table_cache.h"

namespace pomvex {
namespace {

constexpr int kLastIndex = kLutSide - 1;
// With 65 nodes a side this is 274624 / 64 = 4291, so node 0 draws cube 0 and node 274624 draws
// cube 64.
constexpr int kNodesPerCube = (kLutNodeCount - 1) / 64;

// Both ends belong to it.
struct TIndexRange {
  int First, Last;
};

void FillNodes(TColorTables& tables, const std::array<TIndexRange, 3>& box, const TInks& values) {
  for (int i = box[0].First; i <= box[0].Last; ++i) {
    for (int j = box[1].First; j <= box[1].Last; ++j) {
      for (int k = box[2].First; k <= box[2].Last; ++k)
        SetLutNode(tables, LutNodeNumber(i, j, k), values);
    }
  }
}

// Lightness is cut to a whole number: index 63 gives 6300 / 64 = 98. The other two axes run from
// -128 at index 0 through 0 at index 32 to 128 at index 64.
TLab LabOfNode(int i, int j, int k) {
  const int lightness = 100 * i / kLastIndex;
  const auto opponent = [](int index) { return kLevelsPerNode * index - 128.0; };
  return {1.0 * lightness, opponent(j), opponent(k)};
}

// Index 63 gives 252; index 64 would give 256, so it is held at 255.
int RgbLevel(int index) { return std::min(kLevelsPerNode * index, 255); }

TRgb RgbOfNode(int i, int j, int k) { return {RgbLevel(i), RgbLevel(j), RgbLevel(k)}; }

TColorTables ComputeTables(const TDriver& driver, bool isLab, int channels) {
  const TColorEngine& color = driver.Color;
  // Prepared once for all the nodes: they give exactly what ColorToInks and PrintedValues give.
  std::optional<TInkConversion> toInks;
  // Stays empty only for RGB under DefaultProfileSwitch, where valuesAt takes 255 minus the level
  // as the cyan, magenta and yellow amounts.
  if (isLab || !driver.DefaultProfileSwitch) toInks.emplace(color);
  const TBlackGenerator black(color.CurrentBlackGen);
  const auto printed = [&](const TInks& amounts) { return PrintedValues(color, black, amounts); };
  const auto valuesAt = [&](int i, int j, int k) {
    if (isLab) return printed((*toInks)(LabOfNode(i, j, k)));
    if (!toInks) {
      return printed({.C = 255 - RgbLevel(i), .M = 255 - RgbLevel(j), .Y = 255 - RgbLevel(k)});
    }
    return printed((*toInks)(RgbOfNode(i, j, k)));
  };
  const std::unique_ptr<TTableProgress> progress = driver.User.ShowTableProgress();
  TColorTables tables{std::vector<uint8_t>(size_t{kLutNodeCount} * channels)};
  for (int i = 0; i < kLutSide; ++i) {
    progress->SetPercent(i * 100 / kLastIndex);
    for (int j = 0; j < kLutSide; ++j) {
      for (int k = 0; k < kLutSide; ++k) {
        const int node = LutNodeNumber(i, j, k);
        if (node % kNodesPerCube == 0) progress->DrawProgressCube(node / kNodesPerCube);
        SetLutNode(tables, node, valuesAt(i, j, k));
      }
    }
  }
  return tables;
}

// Paper stays blank whatever the profile makes of white. Pixels of 255 read index 63.
void ClearWhiteNodes(TColorTables& tables, const TColorEngine& color, bool isLab) {
  // In Lab only the lightness axis takes the top two indexes; a and b are neutral at index 32, as
  // 4 x 32 - 128 = 0.
  constexpr TIndexRange kTop = {kLastIndex - 1, kLastIndex};
  constexpr TIndexRange kNeutral = {32, 32};
  const TIndexRange others = isLab ? kNeutral : kTop;
  FillNodes(tables, {kTop, others, others}, ConvertCodedPixel(color, {}));
}

// Runs `work` with the settings' profile, its table and `gma` in force.
template <class TWork>
auto WithInkTable(TDriver& driver, const TGamutMapping& gma, TWork work) {
  // Needed on both ways out: without it a throwing `work` would leave the table and `gma` in force
  // for later callers.
  const auto release = [&] {
    FreeProfile(driver.Color);
    LoadSettingsProfile(driver);
  };
  decltype(work()) result;
  try {
    LoadProfile(driver.Color, TextOf(driver.PrinterSettings.ProfilePath), /*withTable=*/true);
    SetGmaSettings(driver.Color, gma);
    result = work();
  } catch (...) {
    release();
    throw;
  }
  release();
  return result;
}

bool HasWholeProfile(const TColorEngine& color) {
  return FileExists(color.ProfilePath) && color.InkLut && color.InkLut->Complete;
}

TColorTables ObtainTables(TDriver& driver, int32_t pixelMode, int channels, TFileTime started) {
  const bool isLab = pixelMode == POMVEX_PIXELS_LAB;
  const bool profiled = HasWholeProfile(driver.Color) && !driver.DefaultProfileSwitch;
  if (!profiled) {
    driver.User.ShowMessage(TMessageKind::Warning,
                            "No Profile selected!\rYou will not obtain correct results.");
  }
  // The cache's key knows nothing of these cases.
  const bool cached =
      profiled && !driver.DisableCachedLutSwitch && !HasEditedReferences(driver.Color);
  const auto entry = cached ? FindLutCacheEntry(driver, pixelMode, channels) : std::nullopt;

  std::optional<TColorTables> tables;
  if (entry) tables = ReadLutCache(*entry, channels);
  const bool hit = tables.has_value();
  if (!hit) tables = ComputeTables(driver, isLab, channels);
  // Done for cached and computed tables alike, and before the write, so that a stored table has
  // the blank white too.
  ClearWhiteNodes(*tables, driver.Color, isLab);
  if (entry && !hit) WriteLutCache(*entry, driver.Folders, *tables, started);
  return std::move(*tables);
}

// Runs from the index that the lowest byte reads to the one nearest the highest. Centre 100 and
// radius 6 span 94 to 106, which gives 94 / 4 = 23 to (106 + 2) / 4 = 27. A span wholly outside 0
// to 255 gives an empty range, for which FillNodes does nothing.
TIndexRange NodesWithin(int64_t centre, int64_t radius) {
  const int64_t lowest = std::max<int64_t>(centre - radius, 0);
  const int64_t highest = std::min<int64_t>(centre + radius, 255);
  if (lowest > highest) return {0, -1};
  return {static_cast<int>(lowest / kLevelsPerNode),
          static_cast<int>((highest + kLevelsPerNode / 2) / kLevelsPerNode)};
}

}  // namespace

void TColorTables::Interleave() {
  const int channels = Channels();
  Stride = channels <= 4 ? 4 : 8;
  ByNode.assign(size_t{kLutNodeCount} * Stride, 255);
  for (int channel = 0; channel < channels; ++channel) {
    for (int node = 0; node < kLutNodeCount; ++node) {
      ByNode[static_cast<size_t>(node) * Stride + channel] = At(channel, node);
    }
  }
}

// Before Interleave only Nodes is written; afterwards both copies are, or a spot colour would be
// missing from one of them.
void SetLutNode(TColorTables& tables, int node, const TInks& values) {
  const bool interleaved = tables.Interleaved();
  for (int channel = 0; channel < tables.Channels(); ++channel) {
    tables.Nodes[channel * kLutNodeCount + node] = static_cast<uint8_t>(values[channel]);
    if (interleaved) {
      tables.ByNode[static_cast<size_t>(node) * tables.Stride + channel] =
          static_cast<uint8_t>(values[channel]);
    }
  }
}

void BuildColorLut(TDriver& driver, int32_t pixelMode, int channels) {
  FreeColorLut(driver);
  // Set ahead of the early return, so that modes without tables get the black generation too.
  driver.Color.CurrentBlackGen = driver.PrinterSettings.BlackGeneration;
  if (!UsesColorTables(pixelMode)) return;

  TGamutMapping gma = driver.PrinterSettings.GamutMapping;
  if (driver.DisableGmaSwitch) gma.Disabled = true;
  const TFileTime started = std::chrono::system_clock::now();
  driver.ColorTables =
      WithInkTable(driver, gma, [&] { return ObtainTables(driver, pixelMode, channels, started); });
  driver.ColorTables.Interleave();
}

void FreeColorLut(TDriver& driver) { driver.ColorTables = {}; }

void InsertSpotColor(TDriver& driver, const std::array<int32_t, 3>& centre, int32_t radius,
                     const TLab& color) {
  if (driver.ColorTables.Channels() == 0) return;
  TGamutMapping unmapped = driver.PrinterSettings.GamutMapping;
  unmapped.Disabled = true;
  // Worked out before the grid is touched: if the profile fails to load, the tables stay as they
  // were.
  const TInks values = WithInkTable(driver, unmapped, [&] {
    return PrintedValues(driver.Color, ColorToInks(driver.Color, color));
  });
  const auto around = [&](int axis) { return NodesWithin(centre[axis], radius); };
  FillNodes(driver.ColorTables, {around(0), around(1), around(2)}, values);
}

}  // namespace pomvex
