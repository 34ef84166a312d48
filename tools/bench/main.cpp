// Times the driver against Ghostscript on one photograph-like picture and prints a Markdown table.
//
// usage: pomvex-bench run HOST_FOLDER WORK_FOLDER [--runs N] [--cpu N] [--screen METHOD]
//        pomvex-bench picture WORK_FOLDER      (only draws the picture, also as a PNG)
//
// HOST_FOLDER holds the driver and its Profiles/. Every timed process runs on one processor and
// keeps its settings, caches and output in WORK_FOLDER.

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "dot_files.h"
#include "reference_picture.h"
#include "timed_process.h"

namespace pomvex::bench {
namespace {

namespace fs = std::filesystem;

// Each picture pixel covers 4 x 4 dots: 14400 / 3600 and 9600 / 2400 are both 4.
constexpr int kPictureWidth = 3600;
constexpr int kPictureHeight = 2400;
constexpr int kDotsWide = 14400;
constexpr int kDotsHigh = 9600;
constexpr int kNoise = 5;
constexpr double kMiB = 1024.0;  // in kibibytes
// The two bounds, in MiB and in seconds, are only printed beside the measured figures; exceeding
// them does not fail the run.
constexpr double kMemoryBound = 16;
constexpr double kLoadBound = 0.1;

// InkSet, DotStyle and Profile go to the job program, ViewInks and ViewBits to pomvex-view. Both
// sets must describe the same inks, or the check of the print file reads it wrongly.
struct TInking {
  const char* Name;
  int InkSet;
  int DotStyle;  // 0 N, 3 V1
  const char* Profile;
  const char* ViewInks;  // the ink set as the printer's stand-in names it
  const char* ViewBits;
};

// Diffused selects dither method 0; otherwise the method comes from --screen. The angles are
// passed to the job in both cases.
struct TScreening {
  const char* Name;
  const char* ShortName;  // in file names
  bool Diffused;
  std::array<double, 8> Angles;
};

struct TBenchJob {
  TInking Inks;
  TScreening Screen;
  // Chooses the Ghostscript time that the job is compared with: "E" is the error-diffusing
  // tiffscaled4 run, "T" the pksmraw run.
  const char* Against;  // "E" or "T"
  double Reach;         // how many times faster than Ghostscript the job is meant to be
};

constexpr TInking kFourInks = {"4 inks, 1 bit (N)", 0, 0, "Generic_CMYK_Normal.icc", "CMYK", "1"};
constexpr TInking kInkSet3 = {"ink set 3, 2 bits (V1)", 3,  3, "Generic_CMYK_OrGr_LCLM_Normal.icc",
                              "CMYK_OrGr_LCLM",         "2"};
constexpr TScreening kDiffusion = {"error diffusion", "diffused", true, {}};
constexpr TScreening kScreenAt0 = {"screen at angle 0", "screened-0", false, {}};
constexpr TScreening kScreenAtDefaults = {
    "screen at the default angles", "screened-angled", false, {45, 15, 75, 90, 15, 45, 55, 75}};

// The first entry has extra duties: it is also the job for the table build and for the run at
// twice the height.
constexpr std::array<TBenchJob, 6> kJobs = {{{kFourInks, kDiffusion, "E", 12},
                                             {kFourInks, kScreenAt0, "T", 6},
                                             {kFourInks, kScreenAtDefaults, "T", 5},
                                             {kInkSet3, kDiffusion, "E", 5},
                                             {kInkSet3, kScreenAt0, "T", 3.5},
                                             {kInkSet3, kScreenAtDefaults, "T", 2.5}}};

// Main fills the two folders by position, so they must stay the first members and in this order.
struct TOptions {
  fs::path HostFolder, Work;
  int Runs = 5;
  int Cpu = LastAllowedCpu();
  int ScreenMethod = 2;
};

// The best of the timed runs, and every run's own measurements.
struct TTimes {
  // Starts far above any real time, so the first timed run replaces it.
  double BestWall = 1e300;
  std::vector<std::map<std::string, double>> Measured;

  // Each name is minimised by itself, so the best rows and the best prepare may come from
  // different runs. A run that did not print the name makes at() throw.
  double Best(const std::string& name) const {
    double best = 1e300;
    for (const auto& values : Measured) best = std::min(best, values.at(name));
    return best;
  }
  double Worst(const std::string& name) const {
    double worst = 0;
    for (const auto& values : Measured) worst = std::max(worst, values.at(name));
    return worst;
  }
};

// Main also calls this just to reject a method other than 1, 2 or 3.
std::string ScreenName(int method) {
  switch (method) {
    case 1:
      return "the Bayer matrix (dither method 1, 16 x 16)";
    case 2:
      return "the built-in fine dispersed-dot screen (dither method 2, 128 x 128 of its 256 x 256)";
    case 3:
      return "the built-in clustered-dot screen (dither method 3, 8 x 8 of its 256 x 256)";
  }
  throw std::runtime_error("--screen takes 1, 2 or 3");
}

// Runs every timed process one after the other and prints the report at the end. Repeat does the
// timing for both Ghostscript and the driver; the callers hand it a plan and a check of the output
// file. Progress goes to stderr, so stdout holds only the Markdown.
class TBench {
 public:
  // The table cache starts empty, so that no tables of an older build are read.
  explicit TBench(TOptions options) : Options(std::move(options)) {
    // Jobs get this folder as TMPDIR. It is removed before the folders are created; the config and
    // logs folders keep what they hold from earlier runs.
    fs::remove_all(Options.Work / "tmp");
    for (const char* folder : {"config", "tmp", "logs"}) {
      fs::create_directories(Options.Work / folder);
    }
  }

  // All measuring comes before the first line of the report, since the ratios need the Ghostscript
  // times and the processor shares need every run.
  void Run() {
    Say("drawing the picture");
    const TRgbPicture picture = DrawReferencePicture(kPictureWidth, kPictureHeight);
    WritePpm(picture, Path("picture.ppm"));
    // PostScript counts 72 points to the inch: 14400 dots at 720 dpi are 1440 points and 9600 are
    // 960, so the image covers the page exactly.
    WritePostScript(picture, kDotsWide * 72.0 / 720, kDotsHigh * 72.0 / 720, Path("job.ps"));

    const TTimes threshold = Ghostscript("T", "pksmraw", {"-dMaxBitmap=1g"}, "t.pbm");
    const TTimes diffused = Ghostscript("E", "tiffscaled4", {"-sCompression=pack"}, "e.tif");
    std::vector<TTimes> jobs;
    jobs.reserve(std::size(kJobs));
    for (const TBenchJob& job : kJobs) jobs.push_back(Pomvex(job, kDotsHigh));
    const double build = TableBuild(kJobs[0]);
    // Twice the dot rows from the same picture, so each source row is repeated about twice as
    // often.
    const TTimes tall = Pomvex(kJobs[0], 2 * kDotsHigh);

    std::printf("\n");
    PrintConditions();
    std::printf("\n| Job | Against | Pomvex (s) | Ghostscript (s) | Ratio | Reach |\n");
    std::printf("|---|---|--:|--:|--:|--:|\n");
    for (size_t i = 0; i < kJobs.size(); ++i) {
      const TTimes& yardstick = *kJobs[i].Against == 'E' ? diffused : threshold;
      PrintRow(JobName(kJobs[i]), kJobs[i].Against, jobs[i].BestWall, yardstick.BestWall,
               kJobs[i].Reach);
    }
    // Building the tables is to take a tenth of the time in which T prints the whole page.
    PrintRow("building the tables, no cache", "T", build, threshold.BestWall, 10);
    std::printf("\n");
    PrintMemory(jobs);
    // The tall job's times are divided by the first job's, both at their best. A factor near 2
    // means that the time grows in step with the number of rows.
    std::printf(
        "- Linear in dots: the first job at twice the height (%d x %d dots, from the same "
        "source rows) takes %.2f x as long as a whole process, %.2f x in its row loop.\n",
        kDotsWide, 2 * kDotsHigh, tall.BestWall / jobs[0].BestWall,
        tall.Best("rows") / jobs[0].Best("rows"));
    PrintLoading(jobs);
    std::printf(
        "- The timed processes ran for %.0f %% to %.0f %% of their wall time; well below "
        "100 %% the processor was shared or the disk kept them waiting, and the times are "
        "too high.\n",
        100 * LeastShare, 100 * MostShare);
  }

 private:
  std::string Path(const std::string& name) const { return (Options.Work / name).string(); }

  static void Say(const std::string& text) { std::fprintf(stderr, "bench: %s\n", text.c_str()); }

  // The tmp argument names a folder inside the work folder that becomes TMPDIR, which is how
  // TableBuild switches between a filled and an empty table cache. The arguments may name files
  // relative to the work folder, as job.ps and pomvex.prn do.
  TProcessPlan Plan(std::vector<std::string> arguments, const std::string& tmp) const {
    return {std::move(arguments),
            Options.Work.string(),
            {{"TMPDIR", Path(tmp)},
             {"XDG_CONFIG_HOME", Path("config")},
             {"DISPLAY", std::nullopt},
             {"WAYLAND_DISPLAY", std::nullopt},
             {"QT_QPA_PLATFORM", std::nullopt}},
            Options.Cpu,
            Path("logs/last")};
  }

  // A first run that fills the caches, untimed, then the timed ones.
  template <class TCheck>
  TTimes Repeat(const std::string& what, const TProcessPlan& plan, TCheck check) {
    // The check is called once, after the first run, and throws if the output is wrong, so that a
    // bad job stops the bench before any of its times are taken.
    TTimes times;
    // Run 0 comes on top of the timed ones: with 5 runs the process is started 6 times, and only
    // runs 1 to 5 enter the result.
    for (int run = 0; run <= Options.Runs; ++run) {
      const TProcessResult result = RunTimed(plan);
      if (!result.Errors.empty()) Say(what + " said: " + result.Errors);
      if (run == 0) {
        check();
      } else {
        times.BestWall = std::min(times.BestWall, result.WallSeconds);
        times.Measured.push_back(MeasuredValues(result.Output));
      }
      Say(what + (run == 0 ? " (filling the caches)" : " run " + std::to_string(run)) + ": " +
          Seconds(result.WallSeconds) + " s, of which " + Seconds(result.CpuSeconds) +
          " s on the processor");
      // A process that used 2.7 s of processor in 3.0 s of wall time has a share of 0.9. The
      // filling run is counted too, and the extremes run over everything that Repeat starts.
      const double share = result.CpuSeconds / result.WallSeconds;
      LeastShare = std::min(LeastShare, share);
      MostShare = std::max(MostShare, share);
    }
    return times;
  }

  // The name does more than label the run: "T" has the output read as PBM, any other name as TIFF.
  TTimes Ghostscript(const std::string& name, const std::string& device,
                     const std::vector<std::string>& options, const std::string& output) {
    std::vector<std::string> arguments = {
        "gs",
        "-q",
        "-dBATCH",
        "-dNOPAUSE",
        "-r720",
        "-g" + std::to_string(kDotsWide) + "x" + std::to_string(kDotsHigh),
        "-sDEVICE=" + device};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // Ghostscript works through its arguments in order, so the device options and the output file
    // must stand before the input file.
    arguments.insert(arguments.end(), {"-sOutputFile=" + output, "job.ps"});
    // Compares the size in dots and asks that ink reaches the page's edges. An image that was
    // scaled or placed wrongly would have less to print and make the comparison unfair.
    const auto check = [&] {
      const TInkedArea area =
          name == "T" ? InkedAreaOfPbm(Path(output)) : InkedAreaOfTiff(Path(output));
      if (area.Width != kDotsWide || area.Height != kDotsHigh || !area.FillsPage()) {
        throw std::runtime_error("Ghostscript's " + output + " is " + std::to_string(area.Width) +
                                 " x " + std::to_string(area.Height) + " with ink from (" +
                                 std::to_string(area.Left) + ", " + std::to_string(area.Top) +
                                 ") to (" + std::to_string(area.Right) + ", " +
                                 std::to_string(area.Bottom) + "): the picture must fill it");
      }
    };
    TTimes times =
        Repeat("Ghostscript " + name + " (" + device + ")", Plan(arguments, "tmp"), check);
    // The file is needed only until the last run has ended; removing it keeps the large bitmaps
    // from piling up in the work folder.
    fs::remove(Path(output));
    return times;
  }

  // Builds the command line that the job program parses. That program throws if one of these
  // options is missing, so the names must match on both sides.
  std::vector<std::string> JobArguments(const TBenchJob& job, int dotsHigh) const {
    std::string angles;
    for (double angle : job.Screen.Angles) {
      // Joins the angles with commas and none at the front. A screen without angles still gives
      // eight values, "0,0,0,0,0,0,0,0", since the job program insists on eight.
      if (!angles.empty()) angles += ',';
      angles += Number(angle);
    }
    // The job program is looked for in the folder of the running bench, whatever the current
    // folder is.
    return {(fs::canonical("/proc/self/exe").parent_path() / "pomvex-bench-job").string(),
            "--driver",
            (Options.HostFolder / "libpomvex_cj.so").string(),
            "--picture",
            Path("picture.ppm"),
            "--output",
            Path("pomvex.prn"),
            "--profile",
            (Options.HostFolder / "Profiles" / job.Inks.Profile).string(),
            "--ink-set",
            std::to_string(job.Inks.InkSet),
            "--dot-style",
            std::to_string(job.Inks.DotStyle),
            "--dither",
            std::to_string(job.Screen.Diffused ? 0 : Options.ScreenMethod),
            "--noise",
            std::to_string(kNoise),
            "--angles",
            angles,
            "--dots",
            std::to_string(kDotsWide) + "x" + std::to_string(dotsHigh)};
  }

  // Times one job at the given number of dot rows. Its print file must pass a check of its size
  // and then a check of the drawn page.
  TTimes Pomvex(const TBenchJob& job, int dotsHigh) {
    const auto check = [&] {
      const uintmax_t size = fs::file_size(Path("pomvex.prn"));
      // A coarse lower limit that catches a nearly empty file. For 14400 x 9600 dots it is 2160000
      // bytes, an eighth of one plane at one bit per dot.
      if (size < uintmax_t{kDotsWide} * dotsHigh / 64) {
        throw std::runtime_error("the print file holds only " + std::to_string(size) + " bytes");
      }
      Say("print file of " + std::to_string(size) + " bytes");
      CheckPrintFillsPage(job, dotsHigh);
    };
    const std::string name = JobName(job) + ", " + std::to_string(kDotsWide) + " x " +
                             std::to_string(dotsHigh) + " dots";
    TTimes times = Repeat(name, Plan(JobArguments(job, dotsHigh), "tmp"), check);
    Say("  row loop " + Seconds(times.Best("rows")) + " s, set-up " +
        Seconds(times.Best("prepare")) + " s");
    // Every job prints to this same name, so it is cleared away before the next one starts.
    fs::remove(Path("pomvex.prn"));
    return times;
  }

  // The printer's stand-in reads the print file as strictly as the printer, and draws it smaller.
  void CheckPrintFillsPage(const TBenchJob& job, int dotsHigh) const {
    // Gives names such as print-0-diffused-9600.png. The height keeps the tall run from
    // overwriting the picture of the normal one.
    const std::string picture = "print-" + std::to_string(job.Inks.InkSet) + "-" +
                                job.Screen.ShortName + "-" + std::to_string(dotsHigh) + ".png";
    // The result is not looked at here: if no picture comes out, the image below is null and the
    // check fails.
    RunTimed(Plan({(Options.HostFolder / "pomvex-view").string(), "pomvex.prn", picture, "--width",
                   "900", "--inks", job.Inks.ViewInks, "--bits", job.Inks.ViewBits},
                  "tmp"));
    const QImage drawn(QString::fromStdString(Path(picture)));
    // The mask drops the alpha byte, so every pixel that is not pure white counts as inked.
    const auto inked = [&](int x, int y) { return (drawn.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
    // The expected height follows from the width of 900: 9600 dot rows give 600 pixels and 19200
    // give 1200.
    bool edges =
        !drawn.isNull() && drawn.width() == 900 && drawn.height() == 900 * dotsHigh / kDotsWide;
    // Testing edges in the loop condition stops at the first blank pixel, and keeps a null or
    // wrongly sized image from being read at all.
    for (int x = 0; edges && x < drawn.width(); ++x) {
      edges = inked(x, 0) && inked(x, drawn.height() - 1);
    }
    for (int y = 0; edges && y < drawn.height(); ++y) {
      edges = inked(0, y) && inked(drawn.width() - 1, y);
    }
    if (!edges) throw std::runtime_error("the print, drawn in " + picture + ", misses its edges");
  }

  // Preparing a job with an empty cache, less preparing it from the cache.
  double TableBuild(const TBenchJob& job) {
    // Both series use the same job and skip the rows, so they differ only in the folder given as
    // TMPDIR.
    std::vector<std::string> arguments = JobArguments(job, kDotsHigh);
    arguments.push_back("--prepare-only");
    const TTimes cached = Repeat("set-up from the cache", Plan(arguments, "tmp"), [] {});
    TTimes fresh;
    for (int run = 1; run <= Options.Runs; ++run) {
      // Emptied before every run, not just the first, because each run leaves its tables behind.
      // For the same reason there is no filling run here.
      fs::remove_all(Path("fresh"));
      fs::create_directories(Path("fresh"));
      const TProcessResult result = RunTimed(Plan(arguments, "fresh"));
      fresh.Measured.push_back(MeasuredValues(result.Output));
      Say("set-up with an empty cache, run " + std::to_string(run) + ": " +
          Seconds(fresh.Measured.back().at("prepare")) + " s");
    }
    fs::remove_all(Path("fresh"));
    // Subtracts the set-up work that a cached job does as well: 0.30 s fresh and 0.02 s cached
    // would give 0.28 s for the tables.
    return fresh.Best("prepare") - cached.Best("prepare");
  }

  static std::string JobName(const TBenchJob& job) {
    return std::string(job.Inks.Name) + ", " + job.Screen.Name;
  }

  // %g drops needless zeros, so 12.0 is written "12" and 3.5 stays "3.5". It serves both the
  // angles on the command line and the reach in the table.
  static std::string Number(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", value);
    return text.data();
  }

  static std::string Seconds(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.3f", value);
    return text.data();
  }

  // The ratio is above 1 when the driver is faster: 6 s against 0.5 s prints as 12.00 x.
  static void PrintRow(const std::string& job, const char* against, double pomvex, double yardstick,
                       double reach) {
    std::printf("| %s | %s | %.2f | %.2f | %.2f x | %s x |\n", job.c_str(), against, pomvex,
                yardstick, yardstick / pomvex, Number(reach).c_str());
  }

  // The sizes, noise and profile names come from the constants that the jobs use, so the text
  // follows when those change.
  void PrintConditions() const {
    std::printf(
        "A %d x %d RGB picture with the detail of a photograph, printed at %d x %d dots at "
        "720 x 720 dpi with noise %d to a file, colour tables from the cache; each job a whole "
        "process pinned to processor %d, wall time, best of %d. Ink set 0 is K, C, M, Y with %s; "
        "ink set 3 adds orange, green, light cyan and light magenta, with %s. The screen is %s; "
        "error diffusion is dither method 0. Ghostscript prints the same picture as one "
        "colorimage: T with the pksmraw device, E with tiffscaled4. The ratio is Ghostscript's "
        "time over Pomvex's; the table build's is T's time over the build's.\n",
        kPictureWidth, kPictureHeight, kDotsWide, kDotsHigh, kNoise, Options.Cpu, Options.Runs,
        kFourInks.Profile, kInkSet3.Profile, ScreenName(Options.ScreenMethod).c_str());
  }

  // Looks for the largest single increase over all timed runs of the table's jobs. 10240 KiB
  // between resident_before and peak count as 10 MiB; the tall run and the table build are not
  // included.
  static void PrintMemory(const std::vector<TTimes>& jobs) {
    double most = 0;
    size_t which = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
      for (const auto& values : jobs[i].Measured) {
        const double added = (values.at("peak") - values.at("resident_before")) / kMiB;
        if (added > most) most = added, which = i;
      }
    }
    std::printf(
        "- Memory that the driver adds to the host during a job: %.1f MiB at most (%s), "
        "bound %g MiB.\n",
        most, JobName(kJobs[which]).c_str(), kMemoryBound);
  }

  // The median as well, since a busy machine makes the slowest start tell little.
  static void PrintLoading(const std::vector<TTimes>& jobs) {
    std::vector<double> loads;
    for (const TTimes& job : jobs) {
      for (const auto& values : job.Measured) loads.push_back(values.at("load"));
    }
    // Sorting serves both figures: the front is the fastest start and the middle element the
    // median. For an even count, such as 30, index 15 is the upper of the two middle values.
    std::ranges::sort(loads);
    std::printf(
        "- Loading and initialising the driver (dlopen to the end of Initialize_Plugin): "
        "%.0f ms at best, %.0f ms in the median of %zu runs, bound %.0f ms.\n",
        loads.front() * 1000, loads[loads.size() / 2] * 1000, loads.size(), kLoadBound * 1000);
  }

  TOptions Options;
  // Opposite extremes, so that the first run replaces both. Repeat updates them and Run prints
  // them last.
  double LeastShare = 1e300;
  double MostShare = 0;
};

void DrawPicture(const fs::path& work) {
  fs::create_directories(work);
  const TRgbPicture picture = DrawReferencePicture(kPictureWidth, kPictureHeight);
  // The image refers to the picture's bytes without copying them, so the picture must live until
  // the files are saved. The bytes per line are given because Qt otherwise expects rows padded to
  // four bytes.
  const QImage image(picture.Pixels.data(), picture.Width, picture.Height, 3 * picture.Width,
                     QImage::Format_RGB888);
  // The whole picture, a quarter of it to look at, and a piece at full size.
  const std::vector<std::pair<std::string, QImage>> files = {
      {"picture.png", image},
      {"picture-quarter.png", image.scaled(image.width() / 4, image.height() / 4,
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation)},
      {"picture-detail.png", image.copy(image.width() / 4, image.height() * 5 / 8, 800, 600)}};
  // At 3600 x 2400 the quarter is 900 x 600, and the detail starts at column 900, row 1500.
  for (const auto& [name, file] : files) {
    if (!file.save(QString::fromStdString((work / name).string()))) {
      throw std::runtime_error("cannot write " + (work / name).string());
    }
  }
  WritePpm(picture, (work / "picture.ppm").string());
}

// Wrong usage returns 2, while errors thrown during the work reach main and return 1.
int Main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 2 && arguments[0] == "picture") {
    DrawPicture(arguments[1]);
    return 0;
  }
  if (arguments.size() < 3 || arguments[0] != "run") {
    std::fprintf(stderr,
                 "usage: pomvex-bench run HOST_FOLDER WORK_FOLDER [--runs N] [--cpu N] "
                 "[--screen 1|2|3]\n       pomvex-bench picture WORK_FOLDER\n");
    return 2;
  }
  // Made absolute because the timed processes get the work folder as their own folder, where a
  // relative path would lead elsewhere.
  TOptions options{fs::absolute(arguments[1]), fs::absolute(arguments[2])};
  for (size_t i = 3; i + 1 < arguments.size(); i += 2) {
    const int value = std::stoi(arguments[i + 1]);
    if (arguments[i] == "--runs") {
      // With no timed run there would be no best time and no loading time to report, so 0 and
      // negative numbers become 1.
      options.Runs = std::max(1, value);
    } else if (arguments[i] == "--cpu") {
      options.Cpu = value;
    } else if (arguments[i] == "--screen") {
      options.ScreenMethod = value;
    } else {
      throw std::runtime_error("unknown option " + arguments[i]);
    }
  }
  // Called only for its exception, so that a bad method is refused now and not after all the jobs
  // have run.
  ScreenName(options.ScreenMethod);
  TBench(options).Run();
  return 0;
}

}  // namespace
}  // namespace pomvex::bench

int main(int argc, char** argv) {
  try {
    return pomvex::bench::Main(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pomvex-bench: %s\n", error.what());
    return 1;
  }
}
