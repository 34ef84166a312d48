/*
 * Prints small made-up pictures through the driver and judges the result by its hash, by the ink
 * coverage read back from the stream, or by the messages that a failure shows. A test typically
 * puts the settings in place with UseSampleSettings and Change, then runs a whole job with Print
 * or its parts with Begin, SendRows and End. Output goes to a file in Sandbox or, when the output
 * file setting is empty, to a queue of the test print server. Later tests feed in strange settings
 * and unusable paths and expect either a sensible print or an explained refusal.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <numeric>
// The hashes in this file were computed by a separate model of the driver, written in another
// language, that shares no code with it.

#include "base/bytes.h"
#include "base/paths.h"
#include "support/plugin_test.h"
#include "support/print_server.h"
#include "support/print_stream.h"

namespace pomvex {
namespace {

using testing::AllOf;
using testing::HasSubstr;

using TOwnedBitmap = std::unique_ptr<TBitmap, decltype(&std::free)>;

class Printing : public test::TPluginTest {
 protected:
  // Puts in place the settings that the expected hashes depend on. The path, the intent and the
  // black generation are set before Plugin_Load_Profile, so the profile is loaded with them
  // already there.
  void UseSampleSettings(int intent) {
    Plugin->SetDatatype(POMVEX_PROFILE_PATH, test::WriteSampleProfile(Sandbox));
    Plugin->SetDatatype(POMVEX_INTENT, std::to_string(intent));
    Change([](TPrinterSettings& settings) {
      settings.Noise = 0;
      settings.BlackGeneration = {0.4, 0.5, 0.7, 1, 700, 1};
      std::ranges::copy(std::array{45, 15, 75, 90, 15, 45, 55, 75}, settings.ScreenAngles);
    });
    Plugin->Plugin_Load_Profile();
  }

  // Neither 301/83 nor 40/21 is a whole number, so the enlargement has to repeat pixels and rows
  // unevenly.
  std::string PrintSample(int32_t mode = POMVEX_PIXELS_INK) {
    return Print(test::SamplePicture(83, 21), {301, 40}, mode);
  }

  // The bitmap from Get_GMA_Data belongs to the caller and is released with free. A refusal is
  // null, which makes the result test as false.
  TOwnedBitmap Picture(int32_t kind, int32_t width, int32_t height) {
    return {Plugin->Get_GMA_Data(kind, 0, width, height), std::free};
  }
};

// Twelve rows of six methods make 72 jobs. In each row the last two hashes are equal: methods 4
// and 5 must print the same bytes. The profile is loaded once, so a change of ink set has to take
// effect without another load.
TEST_F(Printing, EveryInkSetDotSizeAndDitherMethodGivesTheModelsBytes) {
  const struct {
    int32_t InkSet, DotStyle;
    uint32_t HashByMethod[6];
  } cases[] = {
      {0, 0, {0x2A0FA871, 0xA184A6FA, 0x9927E7A7, 0x576BAC54, 0x6FCB94C0, 0x6FCB94C0}},
      {0, 3, {0x6994F291, 0xF3DCA319, 0x2C19FDBD, 0x7637528E, 0x44C14780, 0x44C14780}},
      {1, 0, {0x0AC5EF0C, 0x879FA86E, 0xCD04BC3B, 0x17AC50D7, 0x6DF3B483, 0x6DF3B483}},
      {1, 3, {0xCEB71197, 0x40478AD7, 0xDD57BD01, 0x0040EC22, 0x3A446CE7, 0x3A446CE7}},
      {2, 0, {0xA2C3B6AE, 0x6E9D4606, 0xEAE590FE, 0x8E55BEC6, 0xA18FC80B, 0xA18FC80B}},
      {2, 3, {0x59A5E87F, 0xE4341F0A, 0xDDCF9CC0, 0x4B8E579B, 0xD1801E12, 0xD1801E12}},
      {3, 0, {0xBC3DA051, 0xB7D89D58, 0xAF6D2818, 0x04692F05, 0x6791DB16, 0x6791DB16}},
      {3, 3, {0x7F1ABD9B, 0xE1502716, 0x1C1CE69E, 0x50F3BA4D, 0x02951E19, 0x02951E19}},
      {4, 0, {0xFAF53E85, 0x50AD0A3D, 0x86FB2DB5, 0xC1E5D3AC, 0x53BE1782, 0x53BE1782}},
      {4, 3, {0x9B944108, 0xC8F22A20, 0x9D62E402, 0x2E6E8AD0, 0xD781EB03, 0xD781EB03}},
      {5, 0, {0xD25B2F7D, 0xACD2D3B0, 0x7BE0890B, 0x82A6A902, 0x0673E3BA, 0x0673E3BA}},
      {5, 3, {0x613FCCAD, 0xBA1D81BD, 0xFC51C681, 0xFB9D90D2, 0x476D5E38, 0x476D5E38}},
  };
  UseSampleSettings(test::kKneeIntent);
  for (const auto& job : cases) {
    for (int32_t method = 0; method < 6; ++method) {
      Change([&](TPrinterSettings& s) {
        s.InkSet = job.InkSet, s.DotStyle = job.DotStyle, s.DitherMethod = method;
      });
      EXPECT_EQ(test::StreamHash(PrintSample()), job.HashByMethod[method])
          << "ink set " << job.InkSet << ", dot style " << job.DotStyle << ", method " << method;
    }
  }
}

// One colour-managed job with the hashes expected of its cached table and of its print stream.
struct TManagedJob {
  int32_t Intent, PixelMode, InkSet;
  uint32_t TableHash, StreamHash;

  // GoogleTest finds this function by argument-dependent lookup and uses it to show a parameter
  // as, say, Intent3Mode1 rather than as raw bytes.
  friend void PrintTo(const TManagedJob& job, std::ostream* out) {
    *out << "Intent" << job.Intent << "Mode" << job.PixelMode;
  }
};

class ManagedColor : public Printing, public testing::WithParamInterface<TManagedJob> {};

// The vector type is spelled out because a braced list of braced records has no type that could be
// deduced.
INSTANTIATE_TEST_SUITE_P(Printing, ManagedColor,
                         testing::ValuesIn<std::vector<TManagedJob>>({
                             {3, 1, 0, 0x55C83A19, 0x1957E792},
                             {2, 1, 1, 0xE618280A, 0xE9830107},
                             {3, 2, 3, 0xE8AA2FAF, 0x1E969B92},
                             {2, 2, 0, 0xB06AF90E, 0x48E1D631},
                         }));

TEST_P(ManagedColor, GivesTheModelsTablesAndBytes) {
  const TManagedJob& job = GetParam();
  UseSampleSettings(job.Intent);
  Change([&](TPrinterSettings& settings) { settings.InkSet = job.InkSet; });
  EXPECT_EQ(test::StreamHash(PrintSample(job.PixelMode)), job.StreamHash);
  // The cache is looked up after the print, which is what leaves the table there. If no table was
  // written, at(0) throws and the test fails at this point.
  const auto cache =
      ListFiles(Sandbox.Path("temp/pomvex-" + std::to_string(geteuid()) + "/Delvantix/"), ".tmp");
  EXPECT_EQ(HashBytes(test::ReadWholeFile(cache.at(0)), 0), job.TableHash);
}

TEST_F(Printing, TheSoftProofHasTheModelsPixels) {
  UseSampleSettings(test::kKneeIntent);
  // No preview has been handed over yet, so there is nothing to proof.
  EXPECT_FALSE(Picture(POMVEX_SOFT_PROOF, 0, 0));
  QImage picture = test::SamplePicture(423, 90);
  const TBitmap bitmap = test::HostBitmapOf(picture);
  Plugin->Set_Plugin_Preview(&bitmap);

  const TOwnedBitmap proof = Picture(POMVEX_SOFT_PROOF, 0, 0);
  // A width and height of 0 leave the size to the driver. The 423 x 90 picture is reduced to 320
  // wide, and 90 * 320 / 423 = 68.09 gives 68 rows of 320 * 3 = 960 bytes.
  ASSERT_THAT(proof, testing::Pointee(testing::FieldsAre(320, 68, 24, 960, testing::_)));
  EXPECT_EQ(HashBytes(AsChars({proof->pixels, size_t{960} * proof->height}), 0), 0x7938B867);
  // Refused in turn: an unknown kind, a negative width, and a plot of more than nine thousand
  // million pixels.
  EXPECT_FALSE(Picture(3, 9, 9) || Picture(POMVEX_SOFT_PROOF, -1, 9) ||
               Picture(POMVEX_GAMUT_PLOT, 9, 1 << 30));
  EXPECT_TRUE(Picture(POMVEX_GAMUT_PLOT, 9, 9));

  Plugin->Finalize_Plugin();
  // Finalize_Plugin drops both the preview and what the gamut plot is drawn from, so the requests
  // that worked above now give null.
  EXPECT_FALSE(Picture(POMVEX_SOFT_PROOF, 0, 0) || Picture(POMVEX_GAMUT_PLOT, 9, 9));
}

TEST_F(Printing, RippingABitmapPrintsWhatAHostsOwnLoopDoes) {
  UseSampleSettings(test::kKneeIntent);
  // The reference is printed row by row with gamut mapping switched off. Plugin_Rip_BMP must give
  // the same bytes while the setting is on, and must leave the setting as it was.
  Change([](TPrinterSettings& s) { s.GamutMapping.Disabled = true, s.Noise = 9; });
  const QImage picture = test::SamplePicture(31, 5);
  const std::string byRows = Print(picture, {223, 18}, POMVEX_PIXELS_RGB);

  Change([](TPrinterSettings& settings) { settings.GamutMapping.Disabled = false; });
  for (QImage copy : {picture, picture.convertToFormat(QImage::Format_BGR888)}) {
    const TBitmap bitmap = test::HostBitmapOf(copy);
    // The old file is filled with 99999 bytes so that a job that failed to truncate it would leave
    // a tail and spoil the comparison.
    Sandbox.Write("out.prn", std::string(99999, 'x'));
    // At 720 dots an inch, 31 pixels at 100 dpi make 223.2 dots and 5 rows at 200 dpi make 18,
    // hence the 223 x 18 of the job above.
    EXPECT_FALSE(Plugin->Plugin_Rip_BMP(&bitmap, POMVEX_PIXELS_RGB, {100, 200}, 0, &Name, &Name));
    // Comparing inside EXPECT_TRUE keeps a mismatch from dumping two binary streams into the log.
    EXPECT_TRUE(Sandbox.Read("out.prn") == byRows) << copy.depth();
  }
  EXPECT_FALSE(Settings().GamutMapping.Disabled);
}

TEST_F(Printing, ASpotColourReplacesPureRed) {
  UseSampleSettings(0);
  // The picture's bytes run blue, green, red, whereas Insert_SpotColor takes red first. The
  // replacement needs no ink, so any coverage would mean that the red got through.
  const QImage red = test::FlatPicture(9, 9, {0, 0, 255, 0});
  ASSERT_TRUE(Begin(red.size(), {90, 90}, POMVEX_PIXELS_RGB));
  Plugin->Insert_SpotColor(255, 0, 0, 0, 100, 0, 0);
  ASSERT_TRUE(SendRows(red, {90, 90}) && End());
  EXPECT_THAT(test::ReadRaster(Sandbox.Read("out.prn")).Coverage(), testing::Each(0));
}

TEST_F(Printing, AQueueGetsTheSameBytesAsAFile) {
  const test::TPrintServer server(Sandbox);
  const QImage picture = test::SamplePicture(200, 50);
  const std::string file = Print(picture, {3000, 400}, POMVEX_PIXELS_INK);
  // An empty output file sends the job to the queue, so this second Print is judged by what the
  // server receives.
  Plugin->SetDatatype(POMVEX_OUTPUT_FILE, "");
  Print(picture, {3000, 400}, POMVEX_PIXELS_INK);
  EXPECT_TRUE(server.Beta.Receive() == file);
}

TEST_F(Printing, AServerThatDiesInMidJobFailsTheTrailer) {
  test::TPrintServer server(Sandbox);
  Plugin->SetDatatype(POMVEX_OUTPUT_FILE, "");
  // The job must begin while the server still runs, so that the failure can first show in End.
  ASSERT_TRUE(Begin({9, 9}, {9, 9}, POMVEX_PIXELS_INK));
  server.Stop();
  EXPECT_THAT(test::MessagesOf([&] { EXPECT_FALSE(End()); }), HasSubstr("cannot be reached"));
}

TEST_F(Printing, ASavedFileOfMoreThanTwoGibibytesIsSpooledWithoutADisplay) {
  const test::TPrintServer server(Sandbox);
  const int64_t size = (int64_t{1} << 31) + 5;
  const std::string file = Sandbox.Write("saved.prn", "");
  // Resizing makes a sparse file, so more than 2 GiB costs hardly any disk space. The three bytes
  // appended next bring it to exactly `size`, which no longer fits a signed 32-bit number.
  std::filesystem::resize_file(file, size - 3);
  std::ofstream(file, std::ios::app) << "end";
  Plugin->SetDatatype(POMVEX_PRINTER_INDEX, "1");
  ASSERT_TRUE(Plugin->Plugin_SpoolPrintJob(file.c_str()));

  int64_t received = 0;
  std::string tail;
  server.Beta.Receive([&](std::string_view block) {
    // The block is counted first and kept only if it reaches into the last three bytes, so the
    // test never holds the whole file in memory.
    if ((received += std::ssize(block)) > size - 3) tail += block;
  });
  EXPECT_EQ(received, size);
  EXPECT_TRUE(tail.ends_with("end"));
}

TEST_F(Printing, FailuresOfTheOutputAreAnsweredAndExplained) {
  // Runs a job on the given output and returns its messages. Begin must fail, and End must fail
  // after it too.
  const auto failure = [&](const std::string& file) {
    Plugin->SetDatatype(POMVEX_OUTPUT_FILE, file);
    return test::MessagesOf([&] {
      EXPECT_FALSE(Begin({9, 9}, {9, 9}, POMVEX_PIXELS_INK));
      EXPECT_FALSE(End());
    });
  };
  EXPECT_THAT(failure(""), AllOf(HasSubstr("Cant Open Printer!"), HasSubstr("cannot be reached")));
  EXPECT_THAT(failure(Sandbox.Path("no/folder")),
              AllOf(HasSubstr("Cant Open Printer!"), HasSubstr("No such file")));
  // This device opens normally and refuses each write, so Begin can fail here only by having tried
  // to write already.
  EXPECT_THAT(failure("/dev/full"), HasSubstr("No space left on device"));
}

TEST_F(Printing, TheTrailerReportsRowsThatFailedInTheBuffer) {
  ASSERT_TRUE(Begin({83, 21}, {301, 40}, POMVEX_PIXELS_INK) &&
              SendRows(test::SamplePicture(83, 21), {301, 40}));
  // The limit starts after the rows were accepted. What is still buffered then meets it in
  // Plugin_EndDoc, which has to report the loss.
  const test::TFileSizeLimit limit(1000);
  EXPECT_EQ(Plugin->Plugin_EndDoc(), 1);
}

// A host may hand over any bytes as the settings block. Each strange number gives a light grey
// either a print with a sensible amount of ink, or a refusal that says why.
TEST_F(Printing, StrangeNumbersInTheSettingsPrintSensiblyOrAreRefusedWithAReason) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  using TEdit = std::function<void(TPrinterSettings&, double)>;
  // Each entry plants one value in one place, together with whatever setting makes that place
  // count: the sheet sizes need Roll off, and each set of angles its own dither method.
  const std::pair<const char*, TEdit> fields[] = {
      {"roll width", [](TPrinterSettings& s, double v) { s.MediaWidth = float(v); }},
      {"sheet width", [](TPrinterSettings& s, double v) { s.Roll = 0, s.MediaWidth = float(v); }},
      {"sheet length", [](TPrinterSettings& s, double v) { s.Roll = 0, s.MediaLength = float(v); }},
      {"Bayer angles",
       [](TPrinterSettings& s, double v) { s.DitherMethod = 1, s.ScreenAngles[1] = v; }},
      {"dispersed angles",
       [](TPrinterSettings& s, double v) { s.DitherMethod = 2, s.ScreenAngles[2] = v; }},
      {"clustered angles",
       [](TPrinterSettings& s, double v) { s.DitherMethod = 3, s.ScreenAngles[3] = v; }},
      {"diffusion angles",
       [](TPrinterSettings& s, double v) { std::ranges::fill(s.ScreenAngles, v); }},
      {"black begin", [](TPrinterSettings& s, double v) { s.BlackGeneration.Begin = v; }},
      {"black end", [](TPrinterSettings& s, double v) { s.BlackGeneration.End = v; }},
      {"hue angles",
       [](TPrinterSettings& s, double v) {
         for (TGmaHue& h : s.GamutMapping.Hues) h.Hue = v;
       }},
      {"polar blend",
       [](TPrinterSettings& s, double v) {
         for (TGmaHue& h : s.GamutMapping.Hues) h.Params[6] = v;
       }},
  };
  // The names line up with the indexes of Gma. Index 0 is left out by the loop below, so its name
  // is empty.
  const char* const controls[] = {"", "clipping", "contrast", "saturation", "brightness", "gamma"};

  UseSampleSettings(test::kKneeIntent);
  const TPrinterSettings sensible = Settings();
  const QImage grey = test::FlatPicture(20, 6, {200, 200, 200, 0});
  // Prints the grey with the given settings and returns the coverage of each plane, or nothing if
  // a step failed. The old output is removed first, so that a refused job cannot be judged by the
  // file of the one before.
  const auto inkOf = [&](const TPrinterSettings& settings, std::string& messages) {
    Plugin->Set_Plugin_Data(&settings, sizeof settings);
    std::filesystem::remove(Sandbox.Path("out.prn"));
    bool printed = false;
    messages = test::MessagesOf([&] {
      printed = Begin(grey.size(), {200, 30}, POMVEX_PIXELS_RGB) && SendRows(grey, {200, 30});
      // End stands first so that it runs even after a failure; the other way round, a failed job
      // would stay open and disturb the next one.
      printed = End() && printed;
    });
    return printed ? std::optional(test::ReadRaster(Sandbox.Read("out.prn")).Coverage())
                   : std::nullopt;
  };
  std::string messages;
  const std::vector<double> expected = inkOf(sensible, messages).value();
  // If the grey took hardly any ink to begin with, the upper limits below would prove nothing.
  ASSERT_GT(std::accumulate(expected.begin(), expected.end(), 0.0), 0.5);

  const auto check = [&](const std::string& what, const TEdit& edit, double value) {
    // Each check starts from a fresh copy, so one strange value never adds to another.
    TPrinterSettings settings = sensible;
    edit(settings, value);
    const std::optional<std::vector<double>> ink = inkOf(settings, messages);
    if (!ink) {
      EXPECT_THAT(messages, HasSubstr("Unable to prepare")) << what << " " << value;
      return;
    }
    // Even at the ends of the controls' own ranges the light grey takes a third of all the ink
    // that the planes can carry; a flood takes most of it, or fills one plane.
    EXPECT_LT(std::accumulate(ink->begin(), ink->end(), 0.0),
              0.5 * static_cast<double>(ink->size()))
        << what << " " << value << " floods the page";
    EXPECT_THAT(*ink, testing::Each(testing::Lt(0.75))) << what << " " << value;
  };
  // Eleven fields and five controls with three values each make 48 jobs.
  for (const double value : {kNan, kInf, -kInf}) {
    for (const auto& [what, edit] : fields) check(what, edit, value);
    for (int control = 1; control < 6; ++control) {
      check(
          controls[control],
          [control](TPrinterSettings& s, double v) { s.GamutMapping.Gma[control] = v; }, value);
    }
  }
  // The same coverage as at the start, to the last digit, shows that no strange value stayed
  // behind in the driver.
  EXPECT_THAT(inkOf(sensible, messages), testing::Optional(expected));
}

// Opening a pipe that nobody writes to would wait for ever, and a folder has no bytes to read.
// Where the job writes, that is a failure; a profile or ink table so placed counts as missing.
TEST_F(Printing, APipeOrAFolderWhereAFileShouldBeIsNeverWaitedFor) {
  const std::string profile = test::WriteSampleProfile(Sandbox);
  // Replaces whatever has this name by a pipe or a folder and returns its path. The old entry has
  // to go first because mkfifo fails on a name that exists.
  const auto inPlaceOf = [&](const std::string& name, bool pipe) {
    std::filesystem::remove(Sandbox.Path(name));
    if (pipe) mkfifo(Sandbox.Path(name).c_str(), 0600);
    if (!pipe) Sandbox.Folder(name);
    return Sandbox.Path(name);
  };
  const QImage grey = test::FlatPicture(20, 6, {200, 200, 200, 0});
  for (const bool pipe : {true, false}) {
    const struct {
      const char* What;
      std::function<void()> Place;
      bool Prints;
      const char* Reason;
    } cases[] = {
        {"output file",
         [&] { Plugin->SetDatatype(POMVEX_OUTPUT_FILE, inPlaceOf("job.prn", pipe)); }, false,
         pipe ? "No such device" : "Is a directory"},
        {"profile", [&] { Plugin->SetDatatype(POMVEX_PROFILE_PATH, inPlaceOf("other.icc", pipe)); },
         true, "No Profile selected!"},
        {"ink table",
         [&] {
           // The case before left the path on other.icc. The real profile must be chosen again, or
           // the missing table would not be what the message is about.
           Plugin->SetDatatype(POMVEX_PROFILE_PATH, profile);
           inPlaceOf("gloss.LUT", pipe);
         },
         true, "No Profile selected!"},
    };
    for (const auto& place : cases) {
      // The output is reset before Place runs, because the first case overrides it and the others
      // need a file that works.
      Plugin->SetDatatype(POMVEX_OUTPUT_FILE, Sandbox.Path("out.prn"));
      place.Place();
      bool printed = false;
      const std::string messages = test::MessagesOf([&] {
        printed = Begin(grey.size(), {200, 30}, POMVEX_PIXELS_RGB) && SendRows(grey, {200, 30});
        printed = End() && printed;
      });
      const std::string what = std::string(place.What) + (pipe ? " as a pipe" : " as a folder");
      EXPECT_EQ(printed, place.Prints) << what;
      EXPECT_THAT(messages, HasSubstr(place.Reason)) << what;
      if (printed) {
        EXPECT_EQ(test::ReadRaster(Sandbox.Read("out.prn")).RowCount, 30) << what;
      }
    }
  }
}
}  // namespace
}  // namespace pomvex
