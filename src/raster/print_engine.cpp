/*
 * Turns rows of ink values into dot codes in Rows.Lines and passes a printer's bytes on to its
 * spooler document. The dither method picks both the line routine and the builder of the level
 * tables; ScreenChannels then gathers one task for each channel with a given flag and runs them
 * together. AllocBuffers resets all of Rows, so channel flags and screen angles set before it are
 * lost. A failed write is remembered in WriteError and surfaces as an exception only in
 * ClosePrinter.
 */
#include "raster/print_engine.h"

#include <algorithm>
#include <stdexcept>

#include "raster/dot_packing.h"
#include "raster/light_inks.h"

namespace pomvex {

void TPrintEngine::SetDitherMode(int method) {
  DitherMethod = method;
  RowRoutine = method == kErrorDiffusion ? ErrorDiffuseLines : ScreenDitherLines;
  // Reads DitherMethod, set above, and BitsPerDot, which must be final by now. If DotLevels gives
  // 3, the two tables are built for 3 and 6 levels.
  BuildLevelTables(DotLevels(BitsPerDot), 2 * DotLevels(BitsPerDot));
}

void TPrintEngine::BuildLevelTables(int normalLevels, int splitLevels) {
  const auto build = DitherMethod == kErrorDiffusion ? BuildDiffusionLevels : BuildScreenLevels;
  NormalLevels = build(normalLevels);
  SplitLevels = build(splitLevels);
}

void TPrintEngine::AllocBuffers(int channels, int bitsPerDot, int width, bool errorRows) {
  Rows = {};
  Rows.Width = width;
  Rows.ChannelCount = channels;
  for (int channel = 0; channel < channels; ++channel) {
    Rows.Lines[channel].resize(width);
    // Eight entries more than the pixels: a width of 1000 gives 1008, all zero. Without
    // `errorRows` these stay empty.
    if (errorRows) Rows.ErrorRows[channel].resize(size_t{8} + width);
  }
  Rows.PackBuffer.resize(MaxPackBitsSize(PackedSize(width, bitsPerDot)));
  LineTasks.reserve(kMaxChannels);
}

void TPrintEngine::SetScreenAngles(std::span<const double, kMaxChannels> degrees) {
  std::ranges::transform(degrees, Rows.ScreenVectors.begin(), ScreenVectorAt);
}

void TPrintEngine::ClearLines() {
  for (std::vector<uint8_t>& line : Rows.Lines) std::ranges::fill(line, 255);
  // InkValues prefers a source to the line, so one left here would bring its ink back.
  Rows.Sources = {};
  Rows.SourcesUnchanged = false;
  Rows.UnscaledSources = {};
  Rows.SourceScaling = nullptr;
}

std::span<const uint8_t> TPrintEngine::InkValues(int channel) const {
  const std::span<const uint8_t> source = Rows.Sources[channel];
  if (source.empty()) return Rows.Lines[channel];
  if (source.size() != Rows.Lines[channel].size()) {
    throw std::invalid_argument("A line of ink values is not as wide as the row.");
  }
  return source;
}

// The span points into this channel's own cache entry, so it stays valid while the other channels
// are looked up, until the next call for the same channel.
std::span<const uint16_t> TPrintEngine::SourceLevels(int channel,
                                                     const std::array<uint16_t, 256>& packed) {
  const std::span<const uint8_t> source = Rows.Sources[channel];
  TSourceLevels& cache = SourceLevelsCache[channel];
  // The address alone proves nothing, since a buffer can be refilled in place; hence
  // SourcesUnchanged as well.
  const bool known = Rows.SourcesUnchanged && cache.From == source.data() &&
                     cache.Levels.size() == source.size() && cache.Packed == packed;
  if (!known) {
    cache.Levels.resize(source.size());
    const std::span<const uint8_t> unscaled = Rows.UnscaledSources[channel];
    const TLineScaling* scaling = Rows.SourceScaling;
    // Scaling the levels saves a lookup for each output pixel, but only when both widths match the
    // scaling; otherwise the scaled line is looked up directly.
    if (scaling && !unscaled.empty() && std::ssize(unscaled) == scaling->SourceWidth() &&
        std::ssize(source) == scaling->Width()) {
      cache.Unscaled.resize(unscaled.size());
      LookUpLevels(unscaled, packed, cache.Unscaled);
      scaling->Scale(cache.Unscaled, cache.Levels);
    } else {
      LookUpLevels(source, packed, cache.Levels);
    }
    cache.From = source.data();
    cache.Packed = packed;
  }
  return cache.Levels;
}

void TPrintEngine::ScreenChannels(TChannelFlag flag, const TLevels& activeLevels) {
  LineTasks.clear();
  std::array<uint16_t, 256> packed;
  // `packed` is filled only when this is true, and is not read otherwise.
  const bool packable = RowRoutine == ScreenDitherLines && PackLevels(activeLevels, packed);
  for (int channel = 0; channel < Rows.ChannelCount; ++channel) {
    if (Rows.ChannelFlags[channel] != flag) continue;
    TScreenVector& vector = Rows.ScreenVectors[channel];
    // One row down, at right angles to the pixel step (+StepCos, -StepSin). Channels without
    // `flag` do not advance.
    vector.OriginU += vector.StepSin;
    vector.OriginV += vector.StepCos;
    const TSharedScreen& own = Screens.ChannelScreens[channel];
    const bool useOwn = DitherMethod == kChannelScreens && own;
    LineTasks.push_back({.Source = InkValues(channel),
                         .Line = Rows.Lines[channel],
                         .ActiveLevels = activeLevels,
                         .NoiseTable = Noise.Table(),
                         .NoiseStart = Noise.NextStart(),
                         .ErrorRow = Rows.ErrorRows[channel],
                         .Direction = Rows.Direction,
                         .CurrentScreen = useOwn ? *own : *Screens.CurrentScreen,
                         .ScreenPosition = vector,
                         .SourceLevels = packable && !Rows.Sources[channel].empty()
                                             ? SourceLevels(channel, packed)
                                             : std::span<const uint16_t>(),
                         .KeptErrors = &Rows.KeptErrors[flag == TChannelFlag::SplitLevels]});
  }
  // One call for all channels lets the screening routine reuse thresholds between inks at the same
  // angle.
  if (!LineTasks.empty()) RowRoutine(LineTasks);
}

void TPrintEngine::OpenPrinter(TSpooler& spooler, const TDocInfo& docInfo) {
  // Stays set if StartDocument throws.
  WriteError = true;
  BytesWritten = 0;
  DeviceName.clear();
  PrinterHandle = spooler.StartDocument(docInfo);
  DeviceName = PrinterHandle->QueueName();
  WriteError = false;
}

void TPrintEngine::ClosePrinter() {
  // Taking the handle first releases the document even on a throw, and makes a second call do
  // nothing.
  const std::unique_ptr<TByteSink> document = std::move(PrinterHandle);
  if (!document) return;
  if (WriteError) throw TSpoolError(WriteErrorText);
  document->Close();
}

template <class TOperation>
void TPrintEngine::TryWrite(TOperation operation) {
  if (!PrinterHandle) WriteError = true;
  if (WriteError) return;
  try {
    operation();
  } catch (const std::exception& error) {
    WriteError = true;
    WriteErrorText = error.what();
  }
}

void TPrintEngine::WriteData(std::string_view bytes) {
  TryWrite([&] {
    PrinterHandle->Write(bytes);
    // Reached only if Write did not throw, so failed writes are not counted.
    BytesWritten += std::ssize(bytes);
  });
}

void TPrintEngine::FlushData() {
  TryWrite([&] { PrinterHandle->Flush(); });
}

void TPrintEngine::DeliverData() {
  TryWrite([&] { PrinterHandle->Deliver(); });
}

}  // namespace pomvex
