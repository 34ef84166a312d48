// pomvex-view PRINTFILE OUT.png: stands in for the printer. It reads a print file as strictly as
// the printer would and draws what the printer would put on the paper.

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "view/paper.h"
#include "view/print_stream.h"

namespace pomvex::view {
namespace {

constexpr int kBadArguments = 2;
constexpr int kFailed = 1;

// A fault that ends the program with one line on stderr.
struct TFailure {
  // 0 stands for the help text, which main prints to stdout as it is.
  int ExitCode;
  std::string What;
};

struct TArguments {
  QString PrintFile, PictureFile;
  TPaperView View;
  TReadOptions Options;
};

// Marked as not returning, so InkSetOf may end with a call to it instead of a return.
[[noreturn]] void BadArgument(const std::string& what) { throw TFailure{kBadArguments, what}; }

int PositiveNumber(const QString& text, const char* option) {
  bool valid = false;
  // Overflow clears the flag as well, so 0, -3, 12x and 99999999999 are all refused.
  const int number = text.toInt(&valid);
  if (!valid || number < 1) BadArgument(std::string(option) + " wants a whole number above 0");
  return number;
}

// Whether the crop meets the paper is left to DrawPrint, which knows the paper's size.
QRect CropOf(const QString& text) {
  static const QRegularExpression kForm(R"(^(\d+),(\d+),(\d+),(\d+)$)");
  const auto match = kForm.match(text);
  if (!match.hasMatch()) BadArgument("--crop wants X,Y,W,H in dots");
  const auto at = [&](int i) { return match.captured(i).toInt(); };
  const QRect crop(at(1), at(2), at(3), at(4));
  // A rectangle with W or H of 0 counts as empty, so 0,0,1,1 passes and 0,0,0,5 does not.
  if (crop.isEmpty() || at(1) < 0 || at(2) < 0)
    BadArgument("--crop wants X,Y,W,H in dots, W and H above 0");
  return crop;
}

int InkSetOf(const QString& text) {
  if (const auto inkSet = InkSetNamed(text.toStdString())) return *inkSet;
  std::string names;
  for (int set = 0; set < kInkSetCount; ++set)
    names += std::string(set ? ", " : "") + std::string(InkSetName(set));
  BadArgument("--inks wants one of " + names);
}

// Expects the program's name as the first word, which the parser skips.
TArguments Parse(const QStringList& words) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Reads a print file of the Pomvex CJ strictly, and draws it as the printer would print it:\n"
      "the inks on white paper and the cuts on top in red. A print file that breaks the printer's\n"
      "rules is an error that names its offset. Without --inks a file of 6 or 8 planes is read\n"
      "with light inks when its dots allow that and its cyan or magenta has no dots without them;\n"
      "without --bits a file that could be either is read as one bit a dot.");
  parser.addPositionalArgument("PRINTFILE", "The print file.");
  parser.addPositionalArgument("OUT.png", "The picture to write.");
  const QCommandLineOption help({"h", "help"}, "Shows this help.");
  const QCommandLineOption width("width",
                                 "The picture's width, averaged down (default 1600, or the print's "
                                 "width when it is narrower).",
                                 "PIXELS");
  const QCommandLineOption crop("crop", "Shows these dots one for one instead.", "X,Y,W,H");
  const QCommandLineOption inks(
      "inks",
      "The ink set: CMYK, CMYK_OrGr, CMYK_LCLM, CMYK_OrGr_LCLM, CMYK_LCLM_MCMM or CMYK_OrGrRB.",
      "NAME");
  const QCommandLineOption bits("bits", "Bits a dot: 1, or 2 for three drop sizes.", "1|2");
  parser.addOptions({help, width, crop, inks, bits});
  // parse hands an error back, where process would end the program itself, so bad options leave
  // through TFailure too.
  if (!parser.parse(words)) BadArgument(parser.errorText().toStdString());
  // Without an application object Qt cannot know the program's name.
  if (parser.isSet(help))
    throw TFailure{0, parser.helpText().replace("<executable_name>", "pomvex-view").toStdString()};
  // Tested after the help option, so that --help works without file names.
  if (parser.positionalArguments().size() != 2) BadArgument("wants PRINTFILE OUT.png; see --help");
  if (parser.isSet(width) && parser.isSet(crop))
    BadArgument("--width and --crop do not go together");

  TArguments arguments{parser.positionalArguments()[0], parser.positionalArguments()[1], {}, {}};
  if (parser.isSet(width)) arguments.View.Width = PositiveNumber(parser.value(width), "--width");
  if (parser.isSet(crop)) arguments.View.Crop = CropOf(parser.value(crop));
  if (parser.isSet(inks)) arguments.Options.InkSet = InkSetOf(parser.value(inks));
  if (parser.isSet(bits)) {
    arguments.Options.BitsPerDot = PositiveNumber(parser.value(bits), "--bits");
    // PositiveNumber has already refused 0 and less, so 1 and 2 remain.
    if (arguments.Options.BitsPerDot > 2) BadArgument("--bits wants 1 or 2");
  }
  return arguments;
}

// Mapped, so that a large print file costs no memory of its own.
class TInputFile {
 public:
  // Bytes views the mapping or Copy, both owned here, so the object must outlive whatever reads
  // Bytes. Where mapping fails, the file is read into Copy instead.
  explicit TInputFile(const QString& name) : File(name) {
    if (!File.open(QIODevice::ReadOnly)) Fail();
    // An empty file has nothing to map; Bytes stays an empty view.
    if (File.size() == 0) return;
    if (uchar* mapped = File.map(0, File.size())) {
      Bytes = {reinterpret_cast<const char*>(mapped), static_cast<size_t>(File.size())};
      return;
    }
    Copy = File.readAll().toStdString();
    // readAll itself reports no error and may return only a part, so the file's own state is
    // asked.
    if (File.error() != QFileDevice::NoError) Fail();
    Bytes = Copy;
  }

  std::string_view Bytes;

 private:
  [[noreturn]] void Fail() const {
    throw TFailure{kFailed, "cannot read " + File.fileName().toStdString() + ": " +
                                File.errorString().toStdString()};
  }

  QFile File;
  std::string Copy;
};

// Goes through the bytes twice: the scan checks the stream and settles the job, then DrawPrint
// reads the rows again by that job. A stream that the scan refuses leaves the picture file
// untouched.
void Run(const TArguments& arguments) {
  const TInputFile input(arguments.PrintFile);
  TPrintJob job;
  // Catches faults of the stream alone, to put the file's name before them; other exceptions pass
  // on to main.
  try {
    job = ScanPrintStream(input.Bytes, arguments.Options);
  } catch (const TStreamError& error) {
    throw TFailure{kFailed, arguments.PrintFile.toStdString() + ": " + error.what()};
  }
  const QImage picture = DrawPrint(input.Bytes, job, arguments.View);
  // The format is named, so the picture is a PNG whatever the file's ending.
  if (!picture.save(arguments.PictureFile, "PNG")) {
    throw TFailure{kFailed, "cannot write " + arguments.PictureFile.toStdString()};
  }
}

}  // namespace
}  // namespace pomvex::view

int main(int argc, char** argv) {
  using namespace pomvex::view;
  QStringList words;
  for (int i = 0; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
  try {
    // TFailure is not a std::exception, hence the two handlers.
    Run(Parse(words));
  } catch (const TFailure& failure) {
    // The joined string is a temporary that lives until fputs returns, so its c_str stays valid
    // for the call.
    std::fputs(failure.ExitCode == 0 ? failure.What.c_str()
                                     : ("pomvex-view: " + failure.What + "\n").c_str(),
               failure.ExitCode == 0 ? stdout : stderr);
    return failure.ExitCode;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pomvex-view: %s\n", error.what());
    return kFailed;
  }
}
