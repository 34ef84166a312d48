/*
 * Turns a row of ink values into dot codes and deals the cyan and magenta codes out to their
 * lighter inks. The ink set fixes a layout, from which ConfigureChannels flags the channels and
 * sizes the level tables. PrintRow goes by those flags, so ConfigureChannels must run again after
 * the ink set or the bits per dot change.
 */
#include "raster/generic_engine.h"

#include <algorithm>

#include "raster/light_inks.h"

namespace pomvex {
namespace {

constexpr int kCyan = 1;
constexpr int kMagenta = 2;

// The lighter inks take the last channels, cyan before magenta and the lightest pair last.
struct TInkLayout {
  int Channels;
  int Shades;  // of cyan and of magenta

  // Eight channels in three shades give 8 - 2 x 2 = 4, so 4 to 7 are lighter inks; with one shade
  // the result is Channels and none is.
  int FirstLighterChannel() const { return Channels - 2 * (Shades - 1); }

  TChannelFlag FlagOf(int channel) const {
    if (channel >= FirstLighterChannel()) return TChannelFlag::FilledBySplit;
    const bool split = Shades > 1 && (channel == kCyan || channel == kMagenta);
    return split ? TChannelFlag::SplitLevels : TChannelFlag::NormalLevels;
  }
};

TInkLayout LayoutOf(int inkSet) {
  constexpr TInkLayout kLayouts[] = {{4, 1}, {6, 1}, {6, 2}, {8, 2}, {8, 3}, {8, 1}};
  return IsPrintableInkSet(inkSet) ? kLayouts[inkSet] : TInkLayout{0, 1};
}

}  // namespace

void TPrintEngine_Generic::SetColorMode(int inkSet) {
  InkSet = inkSet;
  if (IsPrintableInkSet(inkSet)) Channels = LayoutOf(inkSet).Channels;
}

void TPrintEngine_Generic::ConfigureChannels() {
  const TInkLayout layout = LayoutOf(InkSet);
  // Split channels need codes for all their shades together: two bits per dot and three shades
  // give 3 x 3 = 9.
  BuildLevelTables(DotLevels(BitsPerDot), DotLevels(BitsPerDot) * layout.Shades);
  for (int channel = 0; channel < layout.Channels; ++channel) {
    Rows.ChannelFlags[channel] = layout.FlagOf(channel);
  }
}

void TPrintEngine_Generic::PrintRow() {
  TakeUnscreenedSources();
  ScreenChannels(TChannelFlag::NormalLevels, NormalLevels);
  ScreenChannels(TChannelFlag::SplitLevels, SplitLevels);
  Rows.Sources = {};
  Rows.SourcesUnchanged = false;
  Rows.UnscaledSources = {};
  Rows.SourceScaling = nullptr;
  // Replaces the dark lines' codes in place, so it must follow their screening and run once per
  // row.
  SplitLightInks();
}

// Lines that are neither screened nor written by the split are sent as they are.
void TPrintEngine_Generic::TakeUnscreenedSources() {
  const bool splits = LayoutOf(InkSet).Shades > 1;
  for (int channel = 0; channel < Rows.ChannelCount; ++channel) {
    const TChannelFlag flag = Rows.ChannelFlags[channel];
    const bool written = flag == TChannelFlag::NormalLevels || flag == TChannelFlag::SplitLevels ||
                         (flag == TChannelFlag::FilledBySplit && splits);
    const std::span<const uint8_t> source = InkValues(channel);
    if (!written && source.data() != Rows.Lines[channel].data()) {
      std::ranges::copy(source, Rows.Lines[channel].begin());
    }
  }
}

void TPrintEngine_Generic::SplitLightInks() {
  const TInkLayout layout = LayoutOf(InkSet);
  auto& lines = Rows.Lines;
  for (const int dark : {kCyan, kMagenta}) {
    // With three shades on eight channels, cyan goes to 1, 4 and 6, magenta to 2, 5 and 7.
    const int next = layout.FirstLighterChannel() + dark - kCyan;
    if (layout.Shades == 2) SplitInkLines(lines[dark], {}, lines[next], BitsPerDot);
    if (layout.Shades == 3) SplitInkLines(lines[dark], lines[next], lines[next + 2], BitsPerDot);
  }
}

}  // namespace pomvex
