// The 32 entry points. Each checks its arguments, calls the driver, and lets no exception out.
// A host's records may lie at any address, so they are copied in and out as bytes.

#include <QScopedValueRollback>
#include <cstring>
#include <utility>

#include "base/counted_string.h"
#include "drawing/gamut_plot.h"
#include "driver/dialogs.h"
#include "driver/driver.h"
#include "driver/job.h"
#include "driver/job_loops.h"
#include "driver/job_record.h"
#include "driver/printer.h"
#include "driver/settings.h"
#include "driver/settings_text.h"
#include "driver/spool_file.h"
#include "platform/host_process.h"
#include "platform/system_spooler.h"
#include "plugin/host_bitmap.h"
#include "pomvex/plugin.h"
#include "ui/windowed_interface.h"

using namespace pomvex;

namespace {

constexpr int32_t kMaxPictureSide = 16384;

struct TPlugin {
  TSystemSpooler Spooler{[this] { return Driver.Folders.GetTempDir(); }};
  TWindowedInterface User;
  TDriver Driver{TSystemFolders::FromEnvironment(), Spooler, User};
  bool InCall = false;
};

// The only state in the library. Every call fails while there is none.
TPlugin* plugin = nullptr;

[[gnu::constructor]] void StartPlugin() noexcept {
  try {
    PinSystemLibraries();
    plugin = new TPlugin;
  } catch (...) {
  }
}

// A static object would be destroyed before the exit handlers of a host, which may still call us.
[[gnu::destructor]] void StopPlugin() noexcept { delete std::exchange(plugin, nullptr); }

// Answers what `call` does with the driver; if that throws, tells the user and answers `failure`.
//
// While a window is up the host's own timers run too, and may call in. Such a call fails: it would
// pull the state from under the one that is waiting.
template <class TResult, class TCall>
TResult Answer(TResult failure, TCall call) noexcept {
  if (!plugin || plugin->InCall) return failure;
  const QScopedValueRollback inCall(plugin->InCall, true);
  try {
    return call(plugin->Driver);
  } catch (const std::exception& error) {
    ReportFailure(plugin->Driver, error);
  } catch (...) {
  }
  return failure;
}

template <class TCall>
void Run(TCall call) noexcept {
  Answer(false, [&](TDriver& driver) {
    call(driver);
    return true;
  });
}

// For calls that only look, and so are safe at any time.
template <class TCall>
void Inspect(TCall call) noexcept {
  try {
    if (plugin) call(std::as_const(plugin->Driver));
  } catch (...) {
  }
}

// The driver's job steps answer true for success, the entry points 1 for failure.
template <class TStep>
TBoolean Fails(TStep step) noexcept {
  return !Answer(false, step);
}

}  // namespace

void Initialize_Plugin() { Run(PluginStartup); }

void Finalize_Plugin() { Run(PluginShutdown); }

void Query_Printer(TPrinterInfo* info) {
  if (!info) return;
  Inspect([&](const TDriver& driver) {
    TPrinterInfo filled;
    std::memcpy(&filled, static_cast<void*>(info), sizeof filled);
    FillPrinterInfo(driver.PrinterSettings, filled);
    std::memcpy(static_cast<void*>(info), &filled, sizeof filled);
  });
}

void Set_Plugin_Data(const void* source, int32_t size) {
  if (!source || size <= 0) return;
  const std::string_view bytes(static_cast<const char*>(source), size);
  Run([&](TDriver& driver) { AcceptSettings(driver.PrinterSettings, bytes); });
}

int32_t Get_Plugin_Data(void* destination) {
  if (destination) {
    Inspect([&](const TDriver& driver) {
      std::memcpy(destination, &driver.PrinterSettings, sizeof(TPrinterSettings));
    });
  }
  return sizeof(TPrinterSettings);
}

TBoolean Set_Plugin_Datatype(int32_t kind, const TString255* value) {
  return value && Answer(false, [&](TDriver& driver) {
           return SetSettingText(driver, kind, TextOf(*value));
         });
}

void Get_Plugin_Datatype(int32_t kind, TString255* value) {
  if (!value) return;
  // Whatever follows, the host never reads its own stale text back as the setting.
  value->Length = 0;
  Inspect(
      [&](const TDriver& driver) { Assign(*value, GetSettingText(driver.PrinterSettings, kind)); });
}

TBoolean Choose_Plugin_Data(int32_t kind) {
  return Answer(false, [&](TDriver& driver) { return ChooseSettings(driver, kind); });
}

void Get_Plugin_Settings(TPrintJobInfo* job) {
  if (!job) return;
  Run([&](TDriver& driver) {
    BuildJobRecord(driver.PrinterSettings, driver.PrintJob);
    std::memcpy(static_cast<void*>(job), &driver.PrintJob, sizeof(TPrintJobInfo));
  });
}

void Plugin_Load_Profile() { Run(LoadSettingsProfile); }

void Plugin_Free_Profile() {
  Run([](TDriver& driver) { FreeProfile(driver.Color); });
}

void Set_Plugin_Preview(const TBitmap* bitmap) {
  Run([&](TDriver& driver) {
    ClearPreview(driver.Color);
    if (bitmap) SetPreviewBitmap(driver.Color, ViewOfHostBitmap(*bitmap));
  });
}

TBitmap* Get_GMA_Data(int32_t kind, int32_t /*unused*/, int32_t width, int32_t height) {
  if (width > kMaxPictureSide || height > kMaxPictureSide) return nullptr;
  return Answer<TBitmap*>(nullptr, [&](TDriver& driver) -> TBitmap* {
    if (kind == POMVEX_GAMUT_PLOT)
      return NewHostBitmap(GetGamutPlotBitmap(driver.Color, {width, height}));
    if (kind != POMVEX_SOFT_PROOF) return nullptr;
    return NewHostBitmap(
        GetPreviewBitmap(driver.Color, driver.PrinterSettings.GamutMapping, width, height));
  });
}

void Get_GMA_Desc(int32_t /*unused*/, TString255* text) {
  if (text) Assign(*text, "Not implimented yet");
}

TBoolean Plugin_Rip_BMP(const TBitmap* bitmap, int32_t mode, TPoint dpi, TBoolean gma,
                        const TString255* jobName, const TString255* documentName) {
  return !bitmap || !jobName || !documentName || Fails([&](TDriver& driver) {
    return RipBitmap(driver, ViewOfHostBitmap(*bitmap), mode, dpi, gma != 0,
                     {TextOf(*jobName), TextOf(*documentName)});
  });
}

TBoolean Plugin_SpoolPrintJob(const char* fileName) {
  return fileName && Answer(false, [&](TDriver& driver) {
           return SpoolPrintFile(driver, fileName, driver.PrinterSettings.PrinterIndex);
         });
}

TBoolean Prepare_PrintJob(int32_t sourceWidth, int32_t sourceHeight, int32_t outputWidth,
                          int32_t outputHeight, int32_t mode, const TString255* jobName) {
  return !jobName || Fails([&](TDriver& driver) {
    return PreparePrintJob(driver, {sourceWidth, sourceHeight}, {outputWidth, outputHeight}, mode,
                           TextOf(*jobName));
  });
}

void Finalize_PrintJob() { Run(FinalizePrintJob); }

void Insert_SpotColor(int32_t centre1, int32_t centre2, int32_t centre3, int32_t radius,
                      int32_t colour1, int32_t colour2, int32_t colour3) {
  const TLab color = {double(colour1), double(colour2), double(colour3)};
  Run([&](TDriver& driver) {
    InsertSpotColor(driver, {centre1, centre2, centre3}, radius, color);
  });
}

TBoolean Plugin_OpenPrinter() { return Fails(OpenPrinter); }

TBoolean Plugin_StartDoc(const TString255* documentName) {
  return !documentName ||
         Fails([&](TDriver& driver) { return StartDoc(driver, TextOf(*documentName)); });
}

int32_t Plugin_StartPage(int32_t page) {
  return Fails([&](TDriver& driver) { return StartPage(driver, page); });
}

TBoolean Plugin_PrintRow(const uint8_t* p0, const uint8_t* p1, const uint8_t* p2, const uint8_t* p3,
                         int32_t sourceWidth, int32_t /*outputWidth*/, int32_t row) {
  return Fails([&](TDriver& driver) {
    return PrintRow(driver, {p0, p1, p2, p3}, sourceWidth, row);
  });
}

int32_t Plugin_EndPage() { return Fails(EndPage); }

int32_t Plugin_StartCut() { return Fails(StartCut); }

int32_t Plugin_PrintVector(int32_t flags, double x, double y) {
  return Fails([&](TDriver& driver) { return PrintVector(driver, flags, x, y); });
}

int32_t Plugin_EndCut() { return Fails(EndCut); }

int32_t Plugin_EndDoc() { return Fails(EndDoc); }

void Plugin_ClosePrinter() { Run(ClosePrinter); }

int32_t Plugin_Status() { return plugin ? plugin->Driver.PrintJob.Status : kJobEnded; }

int32_t Force_InkColor(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }

int32_t Plugin_CustomEvent() { return 0; }
