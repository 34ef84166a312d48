// The colour engine's state, and the routines through which the driver and the tools use it.
#pragma once

#include <QSize>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "color/black_generation.h"
#include "color/color_spaces.h"
#include "color/gamut_transform.h"
#include "color/ink_curves.h"
#include "color/ink_lut.h"
#include "color/monitor_model.h"
#include "color/preview.h"

namespace pomvex {

// What the tools can ask of the driver.
enum TToolRequest : int32_t { kPrintLabBitmap = 2, kEditSettings = 3 };
using TToolsCallback = std::function<void(int32_t request, const QImage& bitmap, TPoint dpi)>;

struct TColorEngine {
  // Reads the monitor model from "Monitors.ini" in the host program's folder.
  explicit TColorEngine(std::string hostDir);

  std::string HostDir;
  TColorSpaces Spaces;
  TGamutTransform Transform;
  TBlackGeneration CurrentBlackGen = kStartBlackGen;

  std::string ProfilePath;
  bool ProfileLoaded = false;
  TLoadedCurves Curves;
  std::unique_ptr<TInkLut> InkLut;
  std::string InkLutPath;  // of the table last loaded

  TPreview Preview;
  int PreviewColorCount = 1000;
  TMonitorModel CurrentMonitorModel;
  std::string MonitorsIniPath;

  TToolsCallback ToolsCallback;
  QSize MediaSize = {200000, 290000};  // thousandths of a millimetre
};

// A profile that cannot be used. The text names the file and the fault, for the user.
class TProfileError : public std::runtime_error {
 public:
  TProfileError(const std::string& path, const std::string& fault);
};

// A name without a folder lies in "Profiles" beside the host program.
std::string ResolveProfilePath(const TColorEngine& engine, const std::string& path);

// The ink table that a profile names; else the ".LUT" of its own name, if that exists; else empty.
std::string InkLutPathOf(const TIniFile& profile, const std::string& profilePath);

// A missing file loads as a profile of defaults, and a missing table leaves none. Makes the
// profile's default mapping the current one. See LoadProfileCurves for `gamma`. Throws
// TProfileError.
void LoadProfile(TColorEngine& engine, const std::string& path, bool withTable, double gamma = 0);

// Only the gamut, the white and black points and the default mapping. Throws TProfileError.
void LoadProfileMappingData(TColorEngine& engine, const std::string& path);

void LoadProfileLut(TColorEngine& engine, const std::string& path);

// Releases the table and the curves. The path, the gamut and the mapping stay.
void FreeProfile(TColorEngine& engine);

// Makes a mapping current, for prints and for the preview.
void SetGmaSettings(TColorEngine& engine, const TGamutMapping& gma);

// Each reads one of a profile's mappings into `gma`, or throws TProfileError and leaves it alone.
void SetRenderingIntent(TColorEngine& engine, TGamutMapping& gma, int32_t intent,
                        const std::string& profilePath);
void ReadProfileGma(TColorEngine& engine, const std::string& profilePath, TGamutMapping& gma);

// Stores `gma` as the profile's default mapping and keeps the rest of the file.
void WriteProfileGma(const TColorEngine& engine, const std::string& profilePath,
                     const TGamutMapping& gma);

// The ink amounts of a colour after the gamut mapping; none without a table.
TInks ColorToInks(const TColorEngine& engine, TRgb color);
TInks ColorToInks(const TColorEngine& engine, const TLab& color);

// ColorToInks for many colours while the engine's state stays as it is, with the same results: what
// depends only on that state is worked out once, which costs about as much as 20 colours. One
// serves a whole table.
class TInkConversion {
 public:
  explicit TInkConversion(const TColorEngine& engine);

  TInks operator()(TRgb color) const;
  TInks operator()(const TLab& color) const;

 private:
  TInks Inks(const TJab& color) const;

  const TColorEngine& Engine;
  TLinearLevels Levels;
  TGamutMapper Mapper;
};

// ColorToInks of each colour, into `inks`, which is as long. Throws std::invalid_argument when the
// lengths differ.
void ColorsToInks(const TColorEngine& engine, std::span<const TRgb> colors, std::span<TInks> inks);
void ColorsToInks(const TColorEngine& engine, std::span<const TLab> colors, std::span<TInks> inks);

// How a colour looks after the mapping, even if that is disabled for prints.
TRgb MappedDisplayColor(const TColorEngine& engine, const TJab& color);

// Whether the editor has changed the Lab white or the monitor's black, which no file records.
bool HasEditedReferences(const TColorEngine& engine);

// Puts CurrentMonitorModel in force. The preview follows with the next RemapPreviewPalette. A model
// that cannot be used leaves the one before in force, and the answer says why (MonitorModelFault);
// else it is empty.
std::string ApplyMonitorModel(TColorEngine& engine);

// Makes a picture, reduced to fit 320 x 320, the preview, and maps it. A null one leaves none.
void SetPreviewBitmap(TColorEngine& engine, const QImage& image);
void LoadPreviewBitmap(TColorEngine& engine, const QImage& image, QSize box);
void SetPreviewImage(TColorEngine& engine, const QImage& image, int colorCount);
void ClearPreview(TColorEngine& engine);

// Brings the adjusted source gamut and the preview in line with the current mapping.
void RemapPreviewPalette(TColorEngine& engine);

// Each makes `gma` current and renders the preview under it; null without a preview.
QImage GetPreviewBitmap(TColorEngine& engine, const TGamutMapping& gma, int width, int height);
QImage RenderPreviewLab(TColorEngine& engine, const TGamutMapping& gma);

// Prints a Lab-coded bitmap through the tools callback; false when none is installed. Printing
// reloads the settings' profile and mapping, so the mapping and the black generation that the tool
// had current are put back afterwards.
bool PrintLabBitmap(TColorEngine& engine, const QImage& bitmap, TPoint dpi);

}  // namespace pomvex
