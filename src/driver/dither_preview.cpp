/*
 * Passes a picture row by row through a print engine and paints the dots that come out. The screen
 * is loaded and the engine set up once; then FillLines puts a row into the engine's line buffers,
 * PrintRow works on it there, and WriteDots turns the same buffers into full or empty colour.
 */
#include "driver/dither_preview.h"

#include "driver/screen_files.h"
#include "raster/generic_engine.h"

namespace pomvex {
namespace {

constexpr int kPreviewChannels = 4;

// A line value of 255 is no ink, so lines not in use are filled with it: as a single channel, a
// blue of 200 gives 200, 255, 255, 255.
void FillLines(TRowBuffers& rows, const QRgb* pixels, bool singleChannel) {
  for (int x = 0; x < rows.Width; ++x) {
    const QRgb pixel = pixels[x];
    const auto value = [&](int byte) { return static_cast<uint8_t>(singleChannel ? 255 : byte); };
    rows.Lines[0][x] = static_cast<uint8_t>(singleChannel ? qBlue(pixel) : 255);
    rows.Lines[1][x] = value(qRed(pixel));
    rows.Lines[2][x] = value(qGreen(pixel));
    rows.Lines[3][x] = value(qBlue(pixel));
  }
}

// After PrintRow a non-zero byte is a dot and paints its colour as 0; a zero leaves 255.
void WriteDots(const TRowBuffers& rows, QRgb* pixels, bool singleChannel) {
  for (int x = 0; x < rows.Width; ++x) {
    const auto ink = [&](int channel) { return rows.Lines[channel][x] != 0 ? 0 : 255; };
    pixels[x] = singleChannel ? qRgb(ink(0), ink(0), ink(0)) : qRgb(ink(1), ink(2), ink(3));
  }
}

}  // namespace

QImage ScreenDitherPreview(const TPrinterSettings& settings, TScreens& screens,
                           const TFolders& folders, const QImage& sample, bool singleChannel) {
  const QImage source = sample.convertToFormat(QImage::Format_RGB32);
  QImage result(source.size(), QImage::Format_RGB32);
  result.fill(Qt::white);

  LoadDitherScreen(screens, settings.DitherMethod, folders,
                   {settings.ResolutionX, settings.ResolutionY});
  TPrintEngine_Generic engine;
  engine.SetColorMode(0);
  // Has to follow the loading above, or the engine would get the screens of an earlier method.
  engine.Screens = screens;
  engine.SetDitherMode(settings.DitherMethod);
  engine.InitDitherNoise(settings.Noise);
  engine.AllocBuffers(kPreviewChannels, 1, source.width(),
                      settings.DitherMethod == kErrorDiffusion);
  engine.ConfigureChannels();
  engine.SetScreenAngles(settings.ScreenAngles);

  TRowBuffers& rows = engine.Rows;
  for (int y = 0; y < source.height(); ++y) {
    FillLines(rows, reinterpret_cast<const QRgb*>(source.constScanLine(y)), singleChannel);
    rows.Direction = -rows.Direction;
    rows.Row = y;
    engine.PrintRow();
    WriteDots(rows, reinterpret_cast<QRgb*>(result.scanLine(y)), singleChannel);
  }
  return result;
}

}  // namespace pomvex
