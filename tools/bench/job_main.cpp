// One timed print job, as a RIP runs it: loads the driver, reads the picture, prints it to a file
// and exits. It links no toolkit, so that loading the driver costs what it costs a plain host.
//
// usage: pomvex-bench-job --driver SO --picture PPM --output FILE --profile ICC --ink-set N
//          --dot-style N --dither N --noise N --angles A,A,A,A,A,A,A,A --dots WxH [--prepare-only]
//
// It writes what it measured to stdout as name=value lines: seconds, and kibibytes.

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/counted_string.h"
#include "pixel_planes.h"
#include "plugin/plugin_object.h"
#include "reference_picture.h"

namespace pomvex::bench {
namespace {

using TClock = std::chrono::steady_clock;

// Reads the steady clock, which does not jump when the system time is set, so a measured span
// cannot come out negative.
double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// The zeros here are only placeholders: ParseOptions demands a value for every field but
// PrepareOnly, which stays false unless its flag is given.
struct TJobOptions {
  std::string Driver, Picture, Output, Profile;
  int InkSet = 0, DotStyle = 0, Dither = 0, Noise = 0;
  std::array<double, 8> Angles{};
  int DotsWide = 0, DotsHigh = 0;
  bool PrepareOnly = false;
};

// Works in two passes: the arguments are first gathered into a map, then each option is looked up
// by name. The order on the command line therefore does not matter, and a repeated option keeps
// its last value.
TJobOptions ParseOptions(int argc, char** argv) {
  std::map<std::string, std::string> values;
  TJobOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--prepare-only") {
      options.PrepareOnly = true;
    } else if (name.starts_with("--") && i + 1 < argc) {
      values[name.substr(2)] = argv[++i];
    } else {
      throw std::runtime_error("unknown argument " + name);
    }
  }
  // Throws with the option's name if it was not given, so each call below also serves as the check
  // that the option is present.
  const auto text = [&](const char* name) {
    const auto found = values.find(name);
    if (found == values.end()) throw std::runtime_error(std::string("--") + name + " is missing");
    return found->second;
  };
  options.Driver = text("driver");
  options.Picture = text("picture");
  options.Output = text("output");
  options.Profile = text("profile");
  options.InkSet = std::stoi(text("ink-set"));
  options.DotStyle = std::stoi(text("dot-style"));
  options.Dither = std::stoi(text("dither"));
  options.Noise = std::stoi(text("noise"));
  std::istringstream angles(text("angles"));
  std::string angle;
  // Takes one comma-separated field per angle, so "45,15,75,90,15,45,55,75" fills all eight and a
  // shorter list throws.
  for (double& a : options.Angles) {
    if (!std::getline(angles, angle, ',')) throw std::runtime_error("--angles needs eight angles");
    a = std::stod(angle);
  }
  const std::string dots = text("dots");
  // stoi stops at the first character that is no digit: "14400x9600" gives 14400 here, and the
  // text after the x gives 9600 below.
  options.DotsWide = std::stoi(dots);
  options.DotsHigh = std::stoi(dots.substr(dots.find('x') + 1));
  return options;
}

// Kibibytes, from the kernel's account of this process.
long StatusField(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The field is passed with its colon, as in "VmRSS:". stol then skips the blanks before the
    // number and stops at the unit behind it.
    if (line.starts_with(field)) return std::stol(line.substr(std::strlen(field)));
  }
  throw std::runtime_error(std::string("no ") + field + " in /proc/self/status");
}

// From here on VmHWM is the peak since this moment.
void ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  // The write reaches the kernel only when the stream is flushed, so a refusal shows here and not
  // at the insertion above.
  if (!clear.flush()) throw std::runtime_error("cannot reset the peak resident size");
}

// Turns a failed condition into the exception that main reports. Many driver calls below answer
// zero for success, hence the negations at the callers.
void Require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// Sets the profile first, then changes the driver's settings by reading them, altering some and
// writing them back. What the driver reports afterwards is compared with the options, so that a
// job is not timed with other settings than those asked for.
void Configure(const TPluginObject& driver, const TJobOptions& options) {
  Require(driver.SetDatatype(POMVEX_PROFILE_PATH, options.Profile), "the profile is refused");
  driver.Choose_Plugin_Data(POMVEX_CHOOSE_PROFILE_GMA);
  TPrinterSettings settings{};
  // Starting from what the driver holds leaves the fields that are not assigned below at the
  // driver's own values.
  driver.Get_Plugin_Data(&settings);
  settings.InkSet = options.InkSet;
  settings.DotStyle = options.DotStyle;
  settings.DitherMethod = options.Dither;
  settings.Noise = options.Noise;
  std::copy(options.Angles.begin(), options.Angles.end(), settings.ScreenAngles);
  settings.ResolutionX = 720;
  settings.ResolutionY = 720;
  settings.Roll = 1;
  settings.OutputFile = MakeCounted<TString255>(options.Output);
  driver.Set_Plugin_Data(&settings, sizeof settings);

  TPrintJobInfo job{};
  driver.Get_Plugin_Settings(&job);
  // Covers the ink set, dot style, dither method, noise and output file. The angles and the
  // resolution are not compared.
  Require(job.InkSet == options.InkSet && job.DotStyle == options.DotStyle &&
              job.DitherMethod == options.Dither && job.Noise == options.Noise &&
              TextOf(job.OutputFile) == options.Output,
          "the driver did not take the settings");
}

// The four planes of a source row: blue, green, red, and a fourth byte that RGB rows ignore.
class TPlanes {
 public:
  // One buffer holds the planes end to end: for a width of 3600 they start at bytes 0, 3600, 7200
  // and 10800. Only a reference to the picture is kept, so the picture must outlive this object.
  explicit TPlanes(const TRgbPicture& picture)
      : Picture(picture), Bytes(size_t{4} * picture.Width, 0) {}

  // Overwrites the first three planes in place. The buffer is never resized, so pointers from
  // Plane stay valid but show the new row.
  void Load(int row) {
    const size_t w = Picture.Width;
    SplitPixels(Picture.Row(row), w, &Bytes[0], &Bytes[w], &Bytes[2 * w]);
  }

  const uint8_t* Plane(int plane) const { return Bytes.data() + size_t(plane) * Picture.Width; }

 private:
  const TRgbPicture& Picture;
  std::vector<uint8_t> Bytes;
};

// Sends the page through the driver's calls in order: printer, document, page, rows, and then the
// closing calls in reverse. Source rows are stretched to the dot rows by repetition.
void PrintRows(const TPluginObject& driver, const TRgbPicture& picture, int dotsWide,
               int dotsHigh) {
  const TString255 name = MakeCounted<TString255>("bench");
  Require(!driver.Plugin_OpenPrinter(), "the output file cannot be opened");
  Require(!driver.Plugin_StartDoc(&name), "the header cannot be written");
  driver.Plugin_StartPage(1);
  TPlanes planes(picture);
  const auto printRow = [&](int32_t row) {
    return driver.Plugin_PrintRow(planes.Plane(0), planes.Plane(1), planes.Plane(2),
                                  planes.Plane(3), picture.Width, dotsWide, row);
  };
  // Starting last at -1, which is no source row, makes the first pass load and convert row 0.
  for (int row = 0, last = -1; row < dotsHigh; ++row) {
    // Maps the first dot row to the first source row and the last to the last. With 2400 source
    // rows and 9600 dot rows, row 4 gives 2399 * 4 / 9599 = 0 and row 5 gives 1.
    const int source = static_cast<int>(int64_t{picture.Height - 1} * row / (dotsHigh - 1));
    if (source != last) {
      // A source row is split and converted once, when it first comes up; the dot rows that share
      // it only repeat the sending call.
      planes.Load(last = source);
      Require(!printRow(POMVEX_CONVERT_ROW), "a row cannot be converted");
    }
    Require(!printRow(row), "a row cannot be sent");
  }
  driver.Plugin_EndPage();
  Require(driver.Plugin_EndDoc() == 0, "the job cannot be finished");
  driver.Plugin_ClosePrinter();
}

// The order of the steps decides what is measured. The picture is read and the driver configured
// outside the timed spans, and before the memory baseline is taken, so neither counts as the
// driver's cost in a job.
int Run(const TJobOptions& options) {
  const TClock::time_point loading = TClock::now();
  const TPluginObject driver(options.Driver, 0);
  Require(driver.Valid(), "cannot load " + options.Driver);
  driver.Initialize_Plugin();
  const double loadSeconds = SecondsSince(loading);

  const TRgbPicture picture = ReadPpm(options.Picture);
  Configure(driver, options);

  ResetPeakResident();
  // Taken right after the peak is reset, so that the later peak minus this value is what the job
  // added.
  const long residentBefore = StatusField("VmRSS:");
  const TClock::time_point preparing = TClock::now();
  const TString255 name = MakeCounted<TString255>("bench");
  Require(!driver.Prepare_PrintJob(picture.Width, picture.Height, options.DotsWide,
                                   options.DotsHigh, POMVEX_PIXELS_RGB, &name),
          "the job cannot be prepared");
  const double prepareSeconds = SecondsSince(preparing);
  const TClock::time_point printing = TClock::now();
  // With --prepare-only the rows time is close to zero but is still printed, so the output has the
  // same names in both modes.
  if (!options.PrepareOnly) PrintRows(driver, picture, options.DotsWide, options.DotsHigh);
  const double rowSeconds = SecondsSince(printing);
  driver.Finalize_PrintJob();
  // The peak is a high-water mark, so memory that Finalize_PrintJob has already released still
  // counts.
  const long peak = StatusField("VmHWM:");
  driver.Finalize_Plugin();

  // The bench looks these values up by name, so a renamed one must be changed there too.
  std::printf("load=%.6f\nprepare=%.6f\nrows=%.6f\nresident_before=%ld\npeak=%ld\n", loadSeconds,
              prepareSeconds, rowSeconds, residentBefore, peak);
  return 0;
}

}  // namespace
}  // namespace pomvex::bench

int main(int argc, char** argv) {
  try {
    return pomvex::bench::Run(pomvex::bench::ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pomvex-bench-job: %s\n", error.what());
    return 1;
  }
}
