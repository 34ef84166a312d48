/*
 * Joins profiles, gamut mapping, ink table, monitor model and preview around one TColorEngine,
 * whose state these functions share. Loading a profile fills in the gamut, the white and black
 * points and the default mapping, and on request the table. A colour is then converted to JAB,
 * mapped unless the mapping is disabled, and looked up in the table by its coordinates. The
 * adjusted source gamut is derived from the current mapping, so a change of mapping needs
 * RemapPreviewPalette afterwards; SetGmaSettings does both steps.
 */
#include "color/color_engine.h"

#include <algorithm>
#include <system_error>

#include "base/paths.h"
#include "color/boundary_building.h"
#include "color/boundary_storage.h"
#include "color/resample.h"

namespace pomvex {
namespace {

constexpr QSize kPreviewBox = {320, 320};

// Runs `read` on the profile's text, and names the file in whatever goes wrong.
template <class TRead>
void ReadProfile(const std::string& path, TRead read) {
  // std::system_error derives from std::runtime_error, so its handler has to come first; in the
  // other order the plain message of the error code would never be used.
  try {
    read(TIniFile::Load(path));
  } catch (const std::system_error& error) {
    throw TProfileError(path, error.code().message());
  } catch (const std::runtime_error& error) {
    throw TProfileError(path, error.what());
  }
}

TColorTriple ReadXyz(const TIniFile& profile, std::string_view section,
                     const TColorTriple& fallback) {
  constexpr std::string_view kKeys[] = {"Xn", "Yn", "Zn"};
  return MakeTriple([&](int i) { return profile.ReadFloat(section, kKeys[i], fallback[i]); });
}

// Scales the stored white to Y = 1, so 96.8, 100, 88.67 becomes 0.968, 1, 0.8867. A Y of zero
// gives infinities or NAN, which fail the test below and bring in the default white.
TColorTriple ReadWhitePoint(const TIniFile& profile) {
  const auto [x, y, z] = ReadXyz(profile, "WhitePoint", kDefaultProfileWhite);
  const TColorTriple white = {x / y, 1, z / y};
  const bool usable =
      std::ranges::all_of(white, [](double v) { return std::isfinite(v) && v > 0; });
  return usable ? white : kDefaultProfileWhite;
}

void ReadMappingData(TColorEngine& engine, const TIniFile& profile) {
  TGamutTransform& transform = engine.Transform;
  transform.PrinterBlackJ = 50 - kSeedRadius;  // fits what a boundary that fails to load leaves
  transform.PrinterBlackJ = LoadGbd(profile, transform.PrinterGamut);
  // ProfileWhite must be in place before UpdateViewingConditions, which derives the print's
  // viewing conditions and model white from it.
  engine.Spaces.ProfileWhite = ReadWhitePoint(profile);
  engine.Spaces.ProfileBlackPoint = ReadXyz(profile, "BlackPoint", {0, 0, 0});
  UpdateViewingConditions(engine.Spaces);
  transform.GmaReadFlag = true;
  ReadGmaSection(transform.CurrentGma, profile, GmaSectionName(0));
}

template <class TRead>
void ReadMapping(TColorEngine& engine, const std::string& path, TGamutMapping& gma, TRead read) {
  // The reading works on a copy that replaces `gma` only when nothing has thrown. GmaReadFlag,
  // too, is set only then.
  TGamutMapping chosen = gma;
  ReadProfile(ResolveProfilePath(engine, path),
              [&](const TIniFile& profile) { read(chosen, profile); });
  gma = chosen;
  engine.Transform.GmaReadFlag = true;
}

// A disabled mapping skips ApplyGma but not the limits in JabToLutCoord: an A of 200 still enters
// the table at X = 1.
TInks MapColorToInks(const TColorEngine& engine, const TJab& color) {
  if (!engine.InkLut) return {};
  const bool disabled = engine.Transform.CurrentGma.Disabled != 0;
  return LookupInkLut(*engine.InkLut,
                      JabToLutCoord(disabled ? color : ApplyGma(engine.Transform, color)));
}

}  // namespace

// HostDir is declared before MonitorsIniPath and is therefore set first; the path is built from
// the member because the parameter has been moved from by then. File names are appended directly,
// so the folder must end with a separator.
TColorEngine::TColorEngine(std::string hostDir)
    : HostDir(std::move(hostDir)), MonitorsIniPath(HostDir + "Monitors.ini") {
  BuildMonitorGamut(Spaces, Transform);
  ReadMonitorSection(TIniFile::LoadOrEmpty(MonitorsIniPath), MonitorSectionName(0),
                     CurrentMonitorModel);
  // Nothing was in force before, so a stored model that cannot be used gives way to the defaults.
  if (!ApplyMonitorModel(*this).empty()) {
    CurrentMonitorModel = {};
    ApplyMonitorModel(*this);
  }
}

TProfileError::TProfileError(const std::string& path, const std::string& fault)
    : std::runtime_error("Unable to load the profile " + path + "\r\r" + fault) {}

std::string ResolveProfilePath(const TColorEngine& engine, const std::string& path) {
  return InFolderIfBare(path, engine.HostDir + "Profiles/");
}

// A table that the profile names is answered by that name even when FindFile does not find it, and
// the ".LUT" beside the profile is then not tried. That file serves only a profile that names no
// table.
std::string InkLutPathOf(const TIniFile& profile, const std::string& profilePath) {
  const std::string named =
      InFolderIfBare(profile.ReadString("Lookup Tables", "CIECAM97LUT"), FolderOf(profilePath));
  if (!named.empty()) return FindFile(named).value_or(named);
  return profilePath.empty() ? "" : FindFile(WithExtension(profilePath, ".LUT")).value_or("");
}

// The old table goes first, so neither a failure nor a load without a table leaves the inks of the
// previous profile in use. ProfilePath is set before the reading because the table's path is
// worked out from it.
void LoadProfile(TColorEngine& engine, const std::string& path, bool withTable, double gamma) {
  engine.InkLut.reset();
  engine.ProfilePath = ResolveProfilePath(engine, path);
  ReadProfile(engine.ProfilePath, [&](const TIniFile& profile) {
    ReadMappingData(engine, profile);
    engine.Curves = LoadProfileCurves(profile, gamma);
    if (withTable) LoadProfileLut(engine, InkLutPathOf(profile, engine.ProfilePath));
  });
  engine.ProfileLoaded = true;
}

// Leaves the table, the curves and ProfileLoaded as they are.
void LoadProfileMappingData(TColorEngine& engine, const std::string& path) {
  engine.ProfilePath = ResolveProfilePath(engine, path);
  ReadProfile(engine.ProfilePath,
              [&](const TIniFile& profile) { ReadMappingData(engine, profile); });
}

// InkLutPath records the path even when no table comes of it. Only system errors are swallowed
// here; another std::runtime_error from LoadInkLut passes through and, within LoadProfile, becomes
// a TProfileError.
void LoadProfileLut(TColorEngine& engine, const std::string& path) {
  engine.InkLut.reset();
  engine.InkLutPath = path;
  try {
    if (FileExists(path)) engine.InkLut = LoadInkLut(path);
  } catch (const std::system_error&) {
    // A job warns about an unreadable table as it does about a missing one.
  }
}

void FreeProfile(TColorEngine& engine) {
  engine.InkLut.reset();
  engine.Curves.reset();
  engine.ProfileLoaded = false;
}

void SetGmaSettings(TColorEngine& engine, const TGamutMapping& gma) {
  engine.Transform.CurrentGma = gma;
  RemapPreviewPalette(engine);
}

// The remap at the end works from the engine's current mapping, so the chosen one shows in it only
// if `gma` is the engine's own CurrentGma.
void SetRenderingIntent(TColorEngine& engine, TGamutMapping& gma, int32_t intent,
                        const std::string& profilePath) {
  ReadMapping(engine, profilePath, gma, [intent](TGamutMapping& chosen, const TIniFile& profile) {
    SelectGmaForIntent(chosen, profile, intent);
  });
  RemapPreviewPalette(engine);
}

void ReadProfileGma(TColorEngine& engine, const std::string& profilePath, TGamutMapping& gma) {
  ReadMapping(engine, profilePath, gma, [](TGamutMapping& chosen, const TIniFile& profile) {
    ReadGmaSection(chosen, profile, GmaSectionName(0));
  });
}

void WriteProfileGma(const TColorEngine& engine, const std::string& profilePath,
                     const TGamutMapping& gma) {
  const std::string path = ResolveProfilePath(engine, profilePath);
  TIniFile profile = TIniFile::Load(path);
  WriteGmaSection(gma, profile, GmaSectionName(0));
  profile.Save(path);
}

TInks ColorToInks(const TColorEngine& engine, TRgb color) {
  return MapColorToInks(engine, RgbToJab(engine.Spaces, color));
}

TInks ColorToInks(const TColorEngine& engine, const TLab& color) {
  return MapColorToInks(engine, LabToJab(engine.Spaces, color));
}

// Levels and Mapper are prepared from the engine as it is now, while the table and the Disabled
// flag are read through the reference at each call. The engine must therefore outlive this object
// and stay unchanged while it is used.
TInkConversion::TInkConversion(const TColorEngine& engine)
    : Engine(engine), Levels(engine.Spaces), Mapper(engine.Transform) {}

TInks TInkConversion::operator()(TRgb color) const {
  return Inks(RgbToJab(Engine.Spaces, Levels, color));
}

TInks TInkConversion::operator()(const TLab& color) const {
  return Inks(LabToJab(Engine.Spaces, color));
}

// Follows the same steps as MapColorToInks, with the prepared mapper; a change to one has to be
// made in the other, or single and bulk conversions would disagree.
TInks TInkConversion::Inks(const TJab& color) const {
  if (!Engine.InkLut) return {};
  const bool disabled = Engine.Transform.CurrentGma.Disabled != 0;
  return InterpolateInkLut(*Engine.InkLut, JabToLutCoord(disabled ? color : Mapper.Apply(color)));
}

template <class TColor>
void ConvertAll(const TColorEngine& engine, std::span<const TColor> colors, std::span<TInks> inks) {
  // Checked before any work, so a mismatch leaves `inks` untouched.
  if (colors.size() != inks.size()) throw std::invalid_argument("ColorsToInks: sizes differ");
  const TInkConversion conversion(engine);
  for (size_t n = 0; n < colors.size(); ++n) inks[n] = conversion(colors[n]);
}

void ColorsToInks(const TColorEngine& engine, std::span<const TRgb> colors, std::span<TInks> inks) {
  ConvertAll(engine, colors, inks);
}

void ColorsToInks(const TColorEngine& engine, std::span<const TLab> colors, std::span<TInks> inks) {
  ConvertAll(engine, colors, inks);
}

TRgb MappedDisplayColor(const TColorEngine& engine, const TJab& color) {
  return JabToRgb(engine.Spaces, ApplyGma(engine.Transform, color));
}

bool HasEditedReferences(const TColorEngine& engine) {
  // Both comparisons are exact. The fresh black is narrowed to float so that it can equal a black
  // kept in that precision.
  return engine.Spaces.LabWhite != kDefaultProfileWhite ||
         engine.Transform.MonitorBlackJ != static_cast<float>(RgbToJab(engine.Spaces, {0, 0, 0}).J);
}

std::string ApplyMonitorModel(TColorEngine& engine) {
  const TMonitorModel& m = engine.CurrentMonitorModel;
  // The check precedes every change, so a faulty model leaves the colour spaces and the colour
  // count as they were.
  std::string fault = MonitorModelFault(m);
  if (!fault.empty()) return fault;
  SetMonitorModel(engine.Spaces, {{{m.RX, m.RY, m.RZ}, {m.GX, m.GY, m.GZ}, {m.BX, m.BY, m.BZ}}},
                  {m.RG, m.GG, m.BG},
                  {.White = {m.WX, m.WY, m.WZ},
                   .LA = m.FB,
                   .FlareRatio = m.FR,
                   .FlareColor = {m.FX, m.FY, m.FZ}});
  // A level of 100 gives 500 colours, one of 5000 gives 2000.
  engine.PreviewColorCount = std::clamp(m.PALETTELEVEL, 500, 2000);
  return {};
}

void SetPreviewBitmap(TColorEngine& engine, const QImage& image) {
  ClearPreview(engine);
  LoadPreviewBitmap(engine, image, kPreviewBox);
  ApplyMonitorModel(engine);
  RemapPreviewPalette(engine);
}

void LoadPreviewBitmap(TColorEngine& engine, const QImage& image, QSize box) {
  SetPreviewImage(engine, ResampleBitmap(image, FitSize(image.size(), box)),
                  engine.PreviewColorCount);
}

void SetPreviewImage(TColorEngine& engine, const QImage& image, int colorCount) {
  engine.Preview = MakePreview(engine.Spaces, image, colorCount);
}

void ClearPreview(TColorEngine& engine) { engine.Preview = {}; }

// The adjusted gamut is rebuilt even without a preview: a print must not depend on having had one.
void RemapPreviewPalette(TColorEngine& engine) {
  // The gamut comes first because MapPalette maps through the same transform.
  BuildAdjustedSourceGamut(engine.Transform);
  MapPalette(engine.Preview, engine.Spaces, engine.Transform);
}

QImage GetPreviewBitmap(TColorEngine& engine, const TGamutMapping& gma, int width, int height) {
  // Returning here also means that `gma` does not become current when there is no preview.
  if (!engine.Preview.Exists()) return {};
  SetGmaSettings(engine, gma);
  return RenderPreview(engine.Preview, width, height);
}

QImage RenderPreviewLab(TColorEngine& engine, const TGamutMapping& gma) {
  if (!engine.Preview.Exists()) return {};
  SetGmaSettings(engine, gma);
  return RenderMappedLab(engine.Preview, engine.Spaces);
}

bool PrintLabBitmap(TColorEngine& engine, const QImage& bitmap, TPoint dpi) {
  if (!engine.ToolsCallback) return false;
  // Copies, not references, since the callback may change both while it runs. Restoring goes
  // through SetGmaSettings rather than a plain assignment, so that the adjusted gamut and the
  // preview follow the old mapping again, also when the callback throws.
  const TGamutMapping gma = engine.Transform.CurrentGma;
  const TBlackGeneration blackGen = engine.CurrentBlackGen;
  const auto restore = [&] {
    engine.CurrentBlackGen = blackGen;
    SetGmaSettings(engine, gma);
  };
  try {
    engine.ToolsCallback(kPrintLabBitmap, bitmap, dpi);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return true;
}

}  // namespace pomvex
