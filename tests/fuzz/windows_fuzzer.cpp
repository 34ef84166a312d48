// Window files (".gmw") and soft-proof files (".gma"), as the window list and the soft proof open
// them: each record is made current and the preview is rendered under it.
//
// Input: a first byte that says what stands where the file should be, then the file's text.
#include <QImage>

#include "color/color_engine.h"
#include "color/gamut_mapping.h"
#include "color/preview.h"
#include "fuzz_support.h"
#include "ui/proof/gma_files.h"
#include "ui/proof/window_files.h"

using namespace pomvex;

namespace {

TColorEngine& EngineWithPreview() {
  static TColorEngine engine = [] {
    TColorEngine made(fuzz::PrivateFolder());
    // The printer's gamut of a measured profile, for the mappings to carry colours into.
    LoadProfileMappingData(made, SAMPLE_PROFILE);
    QImage picture(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, y, qRgb(x * 11, y * 16, 255 - x * 7));
    }
    SetPreviewImage(made, picture, 64);
    return made;
  }();
  return engine;
}

void Render(TColorEngine& engine, const TGamutMapping& gma) {
  SetGmaSettings(engine, gma);
  RemapPreviewPalette(engine);
  RenderPreview(engine.Preview, 0, 0);
  MappedDisplayColor(engine, TJab{50, 20, -20});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TInput input(data, size);
  const uint8_t kind = input.Byte();
  const std::string path = fuzz::PrivateFolder() + "windows.gmw";
  fuzz::Place(path, input.All(), kind & 3);
  TColorEngine& engine = EngineWithPreview();

  try {
    const TIniFile file = TIniFile::Load(path);
    const TWindowFileHeader header = ReadWindowFileHeader(file);
    TGamutMapping gma{};
    for (int k = 0; k < WindowsInFile(file, header.Count); ++k) {
      ReadGmaSection(gma, file, WindowSectionName(k));
      Render(engine, gma);
    }
    TGamutMapping single{};
    if (OpenGmaFile(path, engine.ProfilePath, single).State != TGmaFileState::Empty)
      Render(engine, single);
    for (const TGmaPreset& preset : ReadGmaPresets(file)) {
      ReadGmaPreset(gma, file, preset);
      Render(engine, gma);
    }
  } catch (const std::exception& error) {
    // What the windows show the user; a file that cannot be used must say why.
    if (!*error.what()) std::abort();
  }
  return 0;
}
