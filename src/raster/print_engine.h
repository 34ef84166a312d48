#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/spooler.h"
#include "raster/line_kernels.h"
#include "raster/line_scaling.h"
#include "raster/screening.h"

namespace pomvex {

// Where a channel's dots come from.
enum class TChannelFlag { Untouched, NormalLevels, SplitLevels, FilledBySplit };

// All that a job keeps from row to row. Its lines, error rows and packing room are sized once, when
// the job starts.
struct TRowBuffers {
  int Width = 0;
  int Direction = 1;  // the caller negates it before each row
  int Row = 0;
  int ChannelCount = 0;
  std::array<int, kMaxChannels> PlaneOrder = {0, 1, 2, 3, 4, 5, 6, 7};  // the channel of each plane
  std::array<TChannelFlag, kMaxChannels> ChannelFlags{};
  // Ink values (0 full ink, 255 none), then dot codes, then packed bytes.
  std::array<std::vector<uint8_t>, kMaxChannels> Lines;
  // For the next row only: lines of ink values, each as wide as a row, that stand in for those of
  // the channels. The rows of one source row thus share the line that was scaled for them.
  std::array<std::span<const uint8_t>, kMaxChannels> Sources;
  // Whether Sources are those of the row before, with the same ink values in them.
  bool SourcesUnchanged = false;
  // When Sources were scaled by SourceScaling: the lines that they were scaled from, whose levels
  // are then looked up once for each of their pixels.
  std::array<std::span<const uint8_t>, kMaxChannels> UnscaledSources;
  const TLineScaling* SourceScaling = nullptr;
  std::array<std::vector<int32_t>, kMaxChannels> ErrorRows;
  // Where the rows of the channels of each levels table keep their errors for error diffusion, in
  // place of ErrorRows, from one row to the next: SettleErrorRows brings those up to date. Whatever
  // else reads or writes ErrorRows between two rows must settle these first, or drop them with
  // the rows as a new job does.
  std::array<TKeptErrors, 2> KeptErrors;
  std::vector<uint8_t> PackBuffer;
  std::array<TScreenVector, kMaxChannels> ScreenVectors;
};

// What every printer needs: a document to write to, row buffers, and the means to screen a line.
class TPrintEngine {
 public:
  virtual ~TPrintEngine() = default;

  // Setting up, in this order, once the resolution and the dot style are set.
  virtual void SetColorMode(int inkSet) = 0;
  void SetDitherMode(int method);
  void InitDitherNoise(int amount) { Noise = TDitherNoise(amount); }
  virtual void AllocBuffers(int channels, int bitsPerDot, int width, bool errorRows);
  virtual void ConfigureChannels() = 0;
  // Also puts every screen back to its origin.
  void SetScreenAngles(std::span<const double, kMaxChannels> degrees);

  // Throws TSpoolError, and leaves WriteError set, when the document cannot be started.
  void OpenPrinter(TSpooler& spooler, const TDocInfo& docInfo);
  // Throws when a write has failed or the document cannot be completed; it is closed even so.
  void ClosePrinter();
  bool Opened() const { return PrinterHandle != nullptr; }

  virtual void StartDoc() = 0;
  virtual void StartPage() {}
  // Consumes the ink values in Rows.Lines, or in Rows.Sources where those are given.
  virtual void PrintRow() = 0;
  virtual void EndPage() {}
  virtual void StartCut() {}
  // In millimetres.
  virtual void PrintVector(int /*flags*/, float /*a*/, float /*b*/) {}
  virtual void EndCut() {}
  virtual void EndDoc() = 0;

  // Leaves every line without ink, and forgets Rows.Sources.
  void ClearLines();

  int InkSet = 0;
  int Channels = 4;
  int DotStyle = 0;
  int BitsPerDot = 1;
  int Passes = 4;
  int DpiX = 720;
  int DpiY = 720;
  int JobWidth = 0;
  int JobHeight = 0;
  int DitherMethod = kBayerScreen;
  TScreens Screens;
  TRowBuffers Rows;

  std::string DeviceName;   // of the queue; empty for an output file
  bool WriteError = false;  // stays set until the next document is opened
  int64_t BytesWritten = 0;

 protected:
  // A failure sets WriteError. Nothing is written after one: a gap would garble all that follows.
  void WriteData(std::string_view bytes);
  void FlushData();
  void DeliverData();

  void BuildLevelTables(int normalLevels, int splitLevels);
  // Those of Rows.Sources, else the line's own.
  std::span<const uint8_t> InkValues(int channel) const;
  // Screens, in channel order, every channel that has `flag`.
  void ScreenChannels(TChannelFlag flag, const TLevels& activeLevels);

  TLevels NormalLevels = BuildScreenLevels(1);
  TLevels SplitLevels;

 private:
  template <class TOperation>
  void TryWrite(TOperation operation);

  // The levels of the ink values in Rows.Sources, looked up once for all the rows that share them.
  struct TSourceLevels {
    std::array<uint16_t, 256> Packed{};
    const uint8_t* From = nullptr;
    std::vector<uint16_t> Unscaled;
    std::vector<uint16_t> Levels;
  };
  std::span<const uint16_t> SourceLevels(int channel, const std::array<uint16_t, 256>& packed);

  TLinesRoutine RowRoutine = ScreenDitherLines;
  std::array<TSourceLevels, kMaxChannels> SourceLevelsCache;
  std::vector<TLineTask> LineTasks;  // of the channels being screened
  TDitherNoise Noise;
  std::unique_ptr<TByteSink> PrinterHandle;
  std::string WriteErrorText;
};

}  // namespace pomvex
