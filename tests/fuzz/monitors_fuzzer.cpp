// The monitors' file, "Monitors.ini", as the colour engine reads it at the start and the monitor
// calibration lists and applies its entries; each model that is taken draws the preview.
//
// Input: a first byte that says what stands where the file should be, then the file's text.
#include <QImage>

#include "color/color_engine.h"
#include "color/preview.h"
#include "fuzz_support.h"
#include "ui/proof/monitor_settings.h"

using namespace pomvex;

namespace {

void Draw(TColorEngine& engine) {
  RemapPreviewPalette(engine);
  RenderPreview(engine.Preview, 0, 0);
  MappedDisplayColor(engine, TJab{60, -30, 10});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TInput input(data, size);
  const uint8_t kind = input.Byte();
  const std::string folder = fuzz::PrivateFolder();
  fuzz::Place(folder + "Monitors.ini", input.All(), kind & 3);

  TColorEngine engine(folder);
  QImage picture(16, 8, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 16, y * 32, 128));
  }
  SetPreviewImage(engine, picture, 32);
  Draw(engine);

  const TIniFile file = TIniFile::LoadOrEmpty(engine.MonitorsIniPath);
  const std::vector<TMonitorEntry> list = ReadMonitorList(file);
  for (const TMonitorEntry& entry : list) {
    TMonitorModel model = engine.CurrentMonitorModel;
    ReadMonitorSection(file, MonitorSectionName(entry.Section), model);
    // The calibration shows the model in its edits and takes it back from them.
    ReadModelTexts(model, ModelTexts(model), std::to_string(model.PALETTELEVEL));
    FieldBrightnessPosition(model.FB);
    FlareRatioPosition(model.FR);
    GammaTestPosition(model.RG);
    engine.CurrentMonitorModel = model;
    if (ApplyMonitorModel(engine).empty()) Draw(engine);
  }
  FreeMonitorSection(file, list);
  AddProposal(list, 1);
  return 0;
}
