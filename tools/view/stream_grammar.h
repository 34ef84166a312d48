// The printer's command stream: an optional cut or two, a PJL job header around the set-up of an
// RTL raster, rows of PackBits planes with cuts between them, a trailer, and maybe more cuts.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "view/print_stream.h"
#include "view/stream_cursor.h"

namespace pomvex::view {

// One plane of a row, unpacked from PackBits but still packed a dot to one or two bits.
struct TPlane {
  int64_t Offset;  // of its command
  std::span<const uint8_t> Dots;
};

class TRowSink {
 public:
  virtual void Header(const TPrintJob& job, int64_t planesOffset) = 0;
  virtual void Row(std::span<const TPlane> planes) = 0;

 protected:
  ~TRowSink() = default;
};

// Reads a stream as far as it follows the grammar, and throws TStreamError where it stops doing
// so. Whether the planes' dots are packed as the printer expects is for the sink to check.
class TStreamGrammar {
 public:
  // Without `checkRuns` a plane's PackBits runs need not be the encoder's choice.
  TStreamGrammar(std::string_view stream, TRowSink& sink, bool checkRuns);

  // Answers the job without the packing of its dots and its inks.
  TPrintJob Read();

 private:
  void Header();
  void JobSettings();
  void RasterSetup();
  void Raster();
  void Row();
  std::span<const uint8_t> PlaneBytes(int plane);
  void Cuts();
  void Cut();
  TPlotterPoint Point();

  TStreamCursor Cursor;
  TRowSink& Sink;
  bool CheckRuns;
  TPrintJob Job;
  int64_t PlanesOffset = 0;
  std::vector<TPlane> Planes;
  std::vector<std::vector<uint8_t>> Unpacked;
  std::vector<uint8_t> Repacked;
  TPlotterPoint Pen;
};

}  // namespace pomvex::view
