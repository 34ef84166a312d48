// The settings block and any sequence of entry-point calls, in any order and with any arguments,
// as a host might make them. The driver runs on the offscreen platform, every dialog that it opens
// is answered at once with Cancel, and its output goes to files in a private folder.
//
// Input: a sequence of calls, each a byte that picks the call and then the arguments it takes.
// Sizes are kept to what a host could hand over: the planes and bitmaps are those that the input
// describes, and pictures are a few hundred pixels a side at most.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/counted_string.h"
#include "driver/folders.h"
#include "fuzz_support.h"
#include "pomvex/plugin.h"
#include "view/print_stream.h"

using namespace pomvex;

namespace {

std::string Private(const std::string& name) { return fuzz::PrivateFolder() + name; }

// Before the driver is made, so that it finds its store, folders and print server here.
[[gnu::constructor(101)]] void KeepToPrivateFolder() {
  const std::string& folder = fuzz::PrivateFolder();
  for (const char* sub : {"config", "home", "tmp", "out", "Cache", "Data", "Spool"})
    std::filesystem::create_directories(folder + sub);
  setenv("XDG_CONFIG_HOME", (folder + "config").c_str(), 1);
  setenv("HOME", (folder + "home").c_str(), 1);
  setenv("TMPDIR", (folder + "tmp").c_str(), 1);
  setenv("CUPS_SERVER", (folder + "no-print-server").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LPDEST", "PRINTER"}) unsetenv(name);
}

// A measured profile, with a table that prints more black the darker a colour is, and a little of
// each colour.
void WriteProfile() {
  std::filesystem::copy_file(SAMPLE_PROFILE, Private("good.icc"));
  std::string table(104 + 8 * size_t(65 * 65 * 65), '\0');
  const int32_t mark = 567;
  std::memcpy(table.data(), &mark, sizeof mark);
  for (int a = 0; a < 65; ++a) {
    for (int b = 0; b < 65; ++b) {
      for (int j = 0; j < 65; ++j) {
        char* node = &table[104 + 8 * size_t((a * 65 + b) * 65 + j)];
        node[0] = static_cast<char>(255 - 4 * j);
        node[1] = static_cast<char>(a * 2), node[2] = static_cast<char>(b * 2);
        node[3] = static_cast<char>(128 - j * 2);
      }
    }
  }
  std::ofstream(Private("good.LUT"), std::ios::binary) << table;
}

struct TState {
  std::unique_ptr<QApplication> Application;
  std::string Defaults;  // the settings block after the first start
  std::string Store;     // the registry as the first start left it
};

TState& State() {
  static TState state;
  return state;
}

// Every dialog, message and question is cancelled as soon as it shows.
void AnswerEveryDialog() {
  auto* timer = new QTimer(State().Application.get());
  QObject::connect(timer, &QTimer::timeout, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  timer->start(5);
}

template <class T>
T Counted(fuzz::TInput& input) {
  T text{};
  const std::string_view chars = input.Take(input.Byte() % (sizeof text.Chars + 1));
  Assign(text, chars);
  return text;
}

// Output files and profiles are the harness's own, whatever the input names.
TString255 PrivatePath(uint8_t choice) {
  static const char* const kNames[] = {"out/job.prn", "good.icc", "fuzz.icc", "missing.icc",
                                       "out",         "fifo",     "",         "out/second.prn"};
  const std::string name = kNames[choice % 8];
  return MakeCounted<TString255>(name.empty() ? "" : Private(name));
}

void KeepSettingsPrivate() {
  TPrinterSettings settings;
  Get_Plugin_Data(&settings);
  const std::string output = TextOf(settings.OutputFile);
  const std::string profile = TextOf(settings.ProfilePath);
  const auto ours = [](const std::string& path) {
    return path.empty() || path.rfind(fuzz::PrivateFolder(), 0) == 0;
  };
  if (output.empty() || !ours(output)) {
    const TString255 path = PrivatePath(0);
    Set_Plugin_Datatype(POMVEX_OUTPUT_FILE, &path);
  }
  if (!ours(profile)) {
    const TString255 path = PrivatePath(1);
    Set_Plugin_Datatype(POMVEX_PROFILE_PATH, &path);
  }
  const TString255 none = MakeCounted<TString255>("-1");
  Set_Plugin_Datatype(POMVEX_PRINTER_INDEX, &none);
}

struct THostBitmap {
  std::vector<uint8_t> Pixels;
  TBitmap Bitmap{};
};

THostBitmap Bitmap(fuzz::TInput& input) {
  THostBitmap made;
  const int width = input.Byte() % 48 + 1, height = input.Byte() % 48 + 1;
  const int bits = input.Byte() & 1 ? 32 : 24;
  const int stride = width * bits / 8 + input.Byte() % 8;
  made.Pixels.resize(size_t(stride) * height);
  const std::string_view given = input.Take(made.Pixels.size());
  for (size_t i = 0; i < made.Pixels.size(); ++i)
    made.Pixels[i] = given.empty() ? uint8_t(i * 37) : uint8_t(given[i % given.size()]);
  made.Bitmap = {width, height, bits, stride, made.Pixels.data()};
  return made;
}

int32_t Small(fuzz::TInput& input, int limit) {
  const auto value = input.Number<int16_t>();
  return value < -8 || value > limit ? value % (limit + 1) : value;
}

struct TJob {
  int32_t SourceWidth = 0, SourceHeight = 0, OutputHeight = 0, Mode = 0;
  std::vector<uint8_t> Planes[4];
  bool AskedForInk = false;  // a row was converted with a pixel that is not "no ink"
  // Cut commands go out in whatever order the host calls them, and only a cut that is started,
  // drawn and ended in turn makes a stream that the printer takes.
  bool Cutting = false, CutsOutOfTurn = false;

  void NewStream() { Cutting = CutsOutOfTurn = false; }
  void Cut(bool starts, bool ends) {
    CutsOutOfTurn |= starts ? Cutting : !Cutting;
    Cutting = starts || (Cutting && !ends);
  }
};

// Ink-coded pixels with the codes 120 to 126 print nothing, whatever the profile and settings.
void NoteRow(TJob& job, const uint8_t* code, int32_t width) {
  const bool blank = job.Mode == POMVEX_PIXELS_INK &&
                     std::all_of(code, code + std::max(width, 0),
                                 [](uint8_t c) { return (c & 127) >= 120 && (c & 127) <= 126; });
  job.AskedForInk |= !blank;
}

void PrintRows(fuzz::TInput& input, TJob& job) {
  const int32_t width = std::max(job.SourceWidth, 1);
  const std::string_view pattern = input.Take(input.Byte());
  for (auto& plane : job.Planes) {
    plane.resize(width);
    for (int32_t i = 0; i < width; ++i)
      plane[i] = pattern.empty() ? uint8_t(i) : uint8_t(pattern[i % pattern.size()]);
  }
  int32_t last = -1;
  for (int32_t row = 0; row < job.OutputHeight && Plugin_Status() == 0; ++row) {
    const int32_t source = job.OutputHeight > 1
                               ? (std::max(job.SourceHeight, 1) - 1) * row / (job.OutputHeight - 1)
                               : 0;
    const auto& p = job.Planes;
    if (source != last) {
      NoteRow(job, p[3].data(), job.SourceWidth);
      Plugin_PrintRow(p[0].data(), p[1].data(), p[2].data(), p[3].data(), job.SourceWidth, 0, -1);
    }
    last = source;
    Plugin_PrintRow(p[0].data(), p[1].data(), p[2].data(), p[3].data(), job.SourceWidth, 0, row);
  }
}

void RemoveOutput() {
  for (const char* name : {"out/job.prn", "out/second.prn"}) std::filesystem::remove(Private(name));
}

// A job that the driver says it finished must be one that the printer reads, and one that asked
// for no ink must print none.
void CheckOutput(bool finished, const TJob* job = nullptr) {
  TPrinterSettings settings;
  Get_Plugin_Data(&settings);
  const std::string path = TextOf(settings.OutputFile);
  std::error_code error;
  if (!finished || !std::filesystem::is_regular_file(path, error)) return;
  if (job && job->CutsOutOfTurn) return;
  std::ifstream file(path, std::ios::binary);
  const std::string stream{std::istreambuf_iterator<char>(file), {}};
  view::TPrintStream printed;
  try {
    printed = view::ReadPrintStream(stream, {});
  } catch (const view::TStreamError& fault) {
    std::fprintf(stderr, "the printer refuses the stream: %s\n", fault.what());
    std::abort();
  }
  if (!job || job->AskedForInk) return;
  for (const std::vector<uint8_t>& plane : printed.Planes) {
    if (std::any_of(plane.begin(), plane.end(), [](uint8_t dot) { return dot != 0; })) {
      std::fprintf(stderr, "ink where none was asked for\n");
      std::abort();
    }
  }
}

void Call(fuzz::TInput& input, TJob& job, bool& ended) {
  const uint8_t op = input.Byte();
  switch (op % 34) {
    case 0: {  // a settings block, patched over the one in force
      std::string block(sizeof(TPrinterSettings), '\0');
      Get_Plugin_Data(block.data());
      const size_t at = input.Number<uint16_t>() % block.size();
      const std::string_view patch = input.Take(input.Byte());
      block.replace(at, std::min(patch.size(), block.size() - at),
                    patch.substr(0, block.size() - at));
      const int32_t size = input.Byte() & 1 ? int32_t(block.size()) : int32_t(at + patch.size());
      Set_Plugin_Data(block.data(), std::min<int32_t>(size, int32_t(block.size())));
      KeepSettingsPrivate();
      break;
    }
    case 1: {
      static const int32_t kKinds[] = {10, 14, 15, 17, 18, 19, 20, 21, 23, 0, 99};
      const int32_t kind = kKinds[input.Byte() % std::size(kKinds)];
      const TString255 text = kind == POMVEX_PROFILE_PATH || kind == POMVEX_OUTPUT_FILE
                                  ? PrivatePath(input.Byte())
                                  : Counted<TString255>(input);
      Set_Plugin_Datatype(kind, &text);
      KeepSettingsPrivate();
      break;
    }
    case 2: {
      TString255 text = MakeCounted<TString255>("x");
      Get_Plugin_Datatype(input.Byte() % 25, &text);
      break;
    }
    case 3: {
      static const int32_t kKinds[] = {1, 11, 12, 22, 24, 25, 0, 7};
      Choose_Plugin_Data(kKinds[input.Byte() % std::size(kKinds)]);
      KeepSettingsPrivate();
      break;
    }
    case 4: {
      TPrintJobInfo record;
      Get_Plugin_Settings(&record);
      break;
    }
    case 5:
      Plugin_Load_Profile();
      break;
    case 6:
      Plugin_Free_Profile();
      break;
    case 7: {
      if (input.Byte() & 1) {
        Set_Plugin_Preview(nullptr);
      } else {
        const THostBitmap bitmap = Bitmap(input);
        Set_Plugin_Preview(&bitmap.Bitmap);
      }
      break;
    }
    case 8: {
      const int32_t kind = input.Byte() % 4;
      const int32_t width = Small(input, 400), height = Small(input, 400);
      std::free(Get_GMA_Data(kind, 0, width, height));
      break;
    }
    case 9: {
      TString255 text;
      Get_GMA_Desc(0, &text);
      break;
    }
    case 10: {
      const THostBitmap bitmap = Bitmap(input);
      // Colour tables take a second or more under the sanitizers: ink jobs come first.
      static const int32_t kModes[] = {5, 5, 5, 1, 2, 0, 3};
      const int32_t mode = kModes[input.Byte() % std::size(kModes)];
      const TPoint dpi = {input.Byte() % 8 * 90, input.Byte() % 8 * 90};
      const TString255 name = Counted<TString255>(input);
      RemoveOutput();
      ended = Plugin_Rip_BMP(&bitmap.Bitmap, mode, dpi, input.Byte() & 1, &name, &name) == 0;
      // A resolution of 0 prints nothing, and succeeds.
      CheckOutput(ended && dpi.x != 0 && dpi.y != 0);
      break;
    }
    case 11: {
      job.SourceWidth = Small(input, 300);
      job.SourceHeight = Small(input, 60);
      const int32_t outputWidth = Small(input, 600);
      job.OutputHeight = Small(input, 60);
      static const int32_t kModes[] = {5, 5, 5, 5, 1, 2, 0, 3, 6};
      const int32_t mode = kModes[input.Byte() % std::size(kModes)];
      const TString255 name = Counted<TString255>(input);
      Prepare_PrintJob(job.SourceWidth, job.SourceHeight, outputWidth, job.OutputHeight, mode,
                       &name);
      job.Mode = mode;
      job.AskedForInk = false;
      job.NewStream();
      ended = false;
      break;
    }
    case 12:
      Finalize_PrintJob();
      break;
    case 13: {
      int32_t v[7];
      for (int32_t& value : v) value = input.Number<int32_t>();
      Insert_SpotColor(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
      break;
    }
    case 14:
      Plugin_OpenPrinter();
      job.NewStream();
      break;
    case 15: {
      const TString255 name = Counted<TString255>(input);
      Plugin_StartDoc(&name);
      break;
    }
    case 16:
      Plugin_StartPage(input.Number<int32_t>());
      break;
    case 17: {  // one row, of any width and number
      const int32_t width = Small(input, 600);
      std::vector<uint8_t> plane(std::max(width, 0) + 1);
      const std::string_view given = input.Take(plane.size());
      std::copy(given.begin(), given.end(), plane.begin());
      const int32_t row = input.Number<int32_t>();
      if (row < 0) NoteRow(job, plane.data(), width);
      Plugin_PrintRow(plane.data(), plane.data(), plane.data(), plane.data(), width, 0, row);
      break;
    }
    case 18:
      Plugin_EndPage();
      break;
    case 19:
      job.Cut(true, false);
      Plugin_StartCut();
      break;
    case 20: {
      job.Cut(false, false);
      const int32_t flags = input.Number<int32_t>();
      const auto x = input.Number<double>();
      Plugin_PrintVector(flags, x, input.Number<double>());
      break;
    }
    case 21:
      job.Cut(false, true);
      Plugin_EndCut();
      break;
    case 22:
      job.CutsOutOfTurn |= job.Cutting;
      ended = Plugin_EndDoc() == 0;
      break;
    case 23:
      Plugin_ClosePrinter();
      CheckOutput(ended, &job);
      ended = false;
      break;
    case 24:
      Plugin_Status();
      break;
    case 25:
      Initialize_Plugin();
      KeepSettingsPrivate();
      break;
    case 26:
      Finalize_Plugin();
      break;
    case 27: {
      TPrinterInfo info;
      Query_Printer(&info);
      break;
    }
    case 28: {
      const std::string path = TextOf(PrivatePath(input.Byte()));
      Plugin_SpoolPrintJob(path.c_str());
      break;
    }
    case 29:
      Force_InkColor(1, 2, 3, 4, 5, 6);
      Plugin_CustomEvent();
      break;
    case 30:
      PrintRows(input, job);
      break;
    case 31: {  // a whole job in the order that the interface lays down
      const TString255 name = Counted<TString255>(input);
      job.NewStream();
      if (Plugin_OpenPrinter() == 0 && Plugin_StartDoc(&name) == 0) {
        Plugin_StartPage(1);
        PrintRows(input, job);
        Plugin_EndPage();
        ended = Plugin_EndDoc() == 0;
      }
      Plugin_ClosePrinter();
      CheckOutput(ended, &job);
      ended = false;
      break;
    }
    case 32: {  // a file where the profile's table or the print file should be
      const std::string name = input.Byte() & 1 ? "fuzz.icc" : "fuzz.LUT";
      fuzz::Place(Private(name), input.Take(input.Number<uint16_t>() % 2048), input.Byte() % 4);
      break;
    }
    default: {
      TString255 name = PrivatePath(input.Byte());
      Set_Plugin_Datatype(POMVEX_INTENT, &name);
      break;
    }
  }
}

// The offscreen platform's complaints about what it cannot do would drown the fuzzer's report.
void KeepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler(KeepQuiet);
  static char name[] = "host";
  static char* words[] = {name, nullptr};
  static int count = 1;
  State().Application = std::make_unique<QApplication>(count, words);
  AnswerEveryDialog();
  WriteProfile();
  const TFolders folders(TSystemFolders::FromEnvironment());
  for (const char* setting : {"CacheDir", "DataDir", "SpoolDir", "TempDir", "RipDir", "CutDir",
                              "DocumentDir", "ImageDir", "EMFDir", "ProfileDir"}) {
    folders.WritePathSetting(setting,
                             Private(setting == std::string("CacheDir") ? "Cache" : "Data"));
  }
  Initialize_Plugin();
  KeepSettingsPrivate();
  // Fills the table cache for the default settings: building the tables takes seconds under the
  // sanitizers, and only inputs that change the colour settings need to again.
  const TString255 cacheJob = MakeCounted<TString255>("cache");
  Prepare_PrintJob(8, 8, 8, 8, POMVEX_PIXELS_RGB, &cacheJob);
  Prepare_PrintJob(8, 8, 8, 8, POMVEX_PIXELS_LAB, &cacheJob);
  Finalize_PrintJob();
  State().Defaults.resize(sizeof(TPrinterSettings));
  Get_Plugin_Data(State().Defaults.data());
  std::ifstream store(Private("config/Delvantix/registry.json"), std::ios::binary);
  State().Store.assign(std::istreambuf_iterator<char>(store), {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TState& state = State();
  Finalize_PrintJob();
  fuzz::Place(Private("config/Delvantix/registry.json"), state.Store);
  fuzz::Place(Private("fifo"), "", 3);
  Set_Plugin_Data(state.Defaults.data(), int32_t(state.Defaults.size()));
  Set_Plugin_Preview(nullptr);
  RemoveOutput();

  fuzz::TInput input(data, size);
  TJob job;
  bool ended = false;
  for (int calls = 0; calls < 64 && !input.Empty(); ++calls) Call(input, job, ended);
  Finalize_PrintJob();
  return 0;
}
