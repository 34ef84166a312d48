/*
 * Runs the settings window's print commands, from the first question to the finished job. A
 * typical command gathers its choices through the host's dialogs, draws an ink-coded sheet as a
 * QImage and hands it to the job loops with a resolution and a pair of job names. The steps share
 * the driver's settings block and job record, so a command that reads new values into the block
 * rebuilds the record before it prints. The profile path in the block is swapped for the length of
 * a print. A failure inside that print is reported to the user and comes back as false, just like
 * a refusal.
 */
#include "driver/print_commands.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <bit>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <tuple>

#include "base/bytes.h"
#include "base/counted_string.h"
#include "base/files.h"
#include "base/number_text.h"
#include "base/paths.h"
#include "drawing/test_sheets.h"
#include "driver/builtin_swatches.h"
#include "driver/ink_coding.h"
#include "driver/job_loops.h"
#include "driver/job_record.h"
#include "driver/printer.h"
#include "driver/upload_mail.h"
#include "platform/desktop.h"

namespace pomvex {
namespace {

// At 100 dots an inch, the FieldBlock position 400, 900 lies 4 inches across and 9 inches down the
// sheet.
constexpr TPoint kSheetDpi = {100, 100};
constexpr const char* kReady = "Ready to Print Profile Sheet?\r\rMake sure your printer is ready.";
const TJobNames kTestPageNames = {"Delvantix Test Page", "Test Page"};
const TJobNames kProfileSheetNames = {"Delvantix ProfileSheet", "Custom Profile"};

bool Ask(TDriver& driver, const std::string& question) {
  return driver.User.AskYesNo(TMessageKind::Confirmation, question);
}

void ShowError(TDriver& driver, const std::string& text) {
  driver.User.ShowMessage(TMessageKind::Error, text);
}

// The block's profile is `path` for the print only, however it ends.
template <class TPrint>
bool PrintWithProfile(TDriver& driver, const std::string& path, TPrint print) {
  const TString255 own = driver.PrinterSettings.ProfilePath;
  // The guard is armed before the path changes, so the old value comes back after a normal return,
  // after a caught failure and also after an exception out of Assign.
  const auto restore = qScopeGuard([&] { driver.PrinterSettings.ProfilePath = own; });
  Assign(driver.PrinterSettings.ProfilePath, path);
  try {
    return print();
  } catch (const std::exception& failure) {
    // The exception ends here, so a caller sees the same false for a failed print as for a
    // question answered with No inside `print`.
    ReportFailure(driver, failure);
    return false;
  }
}

// Passes the block's present path back in, so the profile stays the same; what PrintWithProfile
// adds here is the report of a failure.
bool PrintSheet(TDriver& driver, const QImage& sheet, float gamma, const TJobNames& names) {
  return PrintWithProfile(driver, TextOf(driver.PrinterSettings.ProfilePath), [&] {
    return PrintBitmapJob(driver, sheet, kSheetDpi, POMVEX_PIXELS_INK, gamma, names);
  });
}

std::string Fixed2(double value) { return FixedText(value, 2); }

// "POMVEX_INK UCR: begin,smoothing,end,effect" and what follows it on each sheet.
std::string UcrText(const TPrinterSettings& settings) {
  const TBlackGeneration& black = settings.BlackGeneration;
  return "POMVEX_INK UCR: " + Fixed2(black.Begin) + "," + Fixed2(black.Smoothing) + "," +
         Fixed2(black.End) + "," + Fixed2(black.Effect);
}

std::string ResolutionText(const TPrinterSettings& settings) {
  return std::to_string(settings.ResolutionX) + " x " + std::to_string(settings.ResolutionY);
}

// `sheet` counts from 1: PrintProfileSheet passes 1, and PrintSwatches passes the number that its
// question shows as well.
std::string SwatchHeader(const TPrinterSettings& settings, const std::string& profileName,
                         int sheet) {
  return "Profile (" + profileName + ")  " + UcrText(settings) +
         "  Res: " + ResolutionText(settings) + " PP." + std::to_string(sheet);
}

std::string SendToLine(const TProfileService& service) {
  return "Send to: " + service.Name + "  " + service.Address;
}

void AddSendToLines(std::vector<std::string>& lines, const TProfileService& service) {
  lines.push_back("Send to: " + service.Name);
  lines.push_back("       : " + service.Address);
}

void AddFieldLines(std::vector<std::string>& lines, const TProfileSheetInfo& info) {
  for (const auto& row : SheetFieldRows(info)) lines.push_back(SheetFieldLine(row));
}

std::vector<std::string> TestPageLines() {
  const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  return {"DELVANTIX Test File", " ", "Created: " + today.toStdString()};
}

// Keeps the top `percent` of the rows, rounded down: 1101 rows at 60 give 66060 / 100 = 660.
QImage CutHeight(const QImage& sheet, int percent) {
  return sheet.copy(0, 0, sheet.width(), sheet.height() * percent / 100);
}

// "BP:" and "RS:" at y = 900, the ten rows of fields under them.
std::vector<TSheetText> FieldBlock(const TPrinterSettings& settings,
                                   const TProfileSheetInfo& info) {
  const int lineHeight = SwatchTextHeight();
  std::vector<TSheetText> texts = {{4, 900, "BP:" + FileNameOf(TextOf(settings.ProfilePath))},
                                   {400, 900, "RS:" + ResolutionText(settings)}};
  int y = 900;
  for (const auto& [left, right] : SheetFieldRows(info)) {
    // Moving down before drawing puts the first row one line below "BP:" and "RS:" instead of on
    // top of them.
    y += lineHeight;
    // The left column has 396 pixels before the right one begins, about 9 for each of 43
    // characters. A longer text is cut; a shorter or empty one passes whole, since substr starts
    // at 0.
    texts.push_back({4, y, left.substr(0, 43)});
    texts.push_back({400, y, right.substr(0, 43)});
  }
  return texts;
}

bool RunWizard(TDriver& driver, TSheetCommandHost& host, TProfileSheetInfo& info) {
  // The presets go in before the wizard runs, because a cancelled wizard leaves `info` as it was
  // handed over.
  info = PresetSheetInfo(driver.PrinterSettings);
  return host.RunProfileWizard(info);
}

// A failure that the user has to hear of, after a sheet may have been paid for.
template <class TStep>
bool Try(TDriver& driver, const char* lead, TStep step) {
  try {
    // A step returns nothing and passes its result out through captured references. If it throws,
    // those variables may still hold their earlier value, so callers leave when Try gives false
    // unless they have no further use for the result.
    step();
    return true;
  } catch (const std::exception& failure) {
    ReportFailure(driver, failure, lead);
    return false;
  }
}

// Needed after the settings block may have changed, for example when ReadSheetDataFile has been
// given the block: the window then shows the new values, and the job record is built from them and
// not from the old ones.
void RefreshSettings(TDriver& driver, TSheetCommandHost& host) {
  host.ShowSettings();
  BuildJobRecord(driver.PrinterSettings, driver.PrintJob);
}

std::optional<double> ParseGamma(const std::string& text) {
  const auto gamma = ParseNumber(text);
  // The test for a finite number is needed beside the one for a negative: a NaN compares false
  // with 0 and would pass as a gamma. Zero is accepted.
  if (!gamma || !std::isfinite(*gamma) || *gamma < 0) return std::nullopt;
  return gamma;
}

}  // namespace

bool PrintTestPage(TDriver& driver, TTestPage page, const std::function<void()>& takeScreen) {
  // Indexed by the value of TTestPage, so the questions must stay in the order of its enumerators.
  static constexpr const char* kQuestions[] = {"Print test page?", "Print Linear Curve test page?",
                                               "Print Single Gray Ramp?"};
  if (!Ask(driver, kQuestions[static_cast<int>(page)])) return false;
  // Runs ahead of BuildJobRecord so that the record is built from the values just taken from the
  // window. An empty function, the default, leaves the settings as they are.
  if (takeScreen) takeScreen();
  BuildJobRecord(driver.PrinterSettings, driver.PrintJob);
  QImage sheet;
  if (!Try(driver, "The sheet could not be drawn.\r", [&] {
        switch (page) {
          case TTestPage::TestPage:
            sheet = MakeTextPageBitmap(TestPageLines(), 2, 4);
            break;
          case TTestPage::LinearCurveTest:
            sheet = MakeTextPageBitmap(TestPageLines(), 0, 4);
            break;
          case TTestPage::SingleRamp:
            sheet = MakeGrayRampBitmap(0);
            break;
        }
      })) {
    return false;
  }
  // The text page prints with 0.45; the linear curve test and the gray ramp print with 0.
  // CutHeight then drops the lower 40 per cent of the sheet before it goes to the printer.
  const float gamma = page == TTestPage::TestPage ? 0.45f : 0;
  return PrintSheet(driver, CutHeight(sheet, 60), gamma, kTestPageNames);
}

bool PrintProfileSheet(TDriver& driver, TSheetCommandHost& host, const TSheetCommandNames& names) {
  TProfileSheetInfo info;
  if (!RunWizard(driver, host, info)) return false;
  const TPrinterSettings& settings = driver.PrinterSettings;
  const TProfileService service = ReadProfileService(driver.Registry);
  QImage first, second;
  if (!Try(driver, "The sheet could not be drawn.\r", [&] {
        // The swatches come first and the field texts go on top of them, on the first bitmap
        // alone. The block still holds the user's own profile here, so "BP:" names that one while
        // the header names `names.ProfileFile`, which becomes the block's profile just for the
        // print below.
        std::tie(first, second) = MakeSwatchBitmaps(
            StrSwatches(), SwatchHeader(settings, FileNameOf(names.ProfileFile), 1),
            SendToLine(service));
        DrawSwatchSheetTexts(first, FieldBlock(settings, info));
      })) {
    return false;
  }
  return PrintWithProfile(driver, names.ProfileFile, [&] {
    // The question comes after the drawing, so a sheet that cannot be drawn is reported before the
    // user is asked to ready the printer. On No the && stops short of the print, and the own
    // profile path is restored all the same.
    return Ask(driver, kReady) &&
           PrintBitmapPairJob(driver, first, second, kSheetDpi, kProfileSheetNames);
  });
}

bool PrintCustomProfilePart1(TDriver& driver, TSheetCommandHost& host) {
  TProfileSheetInfo info;
  // Both answers are needed before the data file is written, so a cancelled wizard or a No leaves
  // no new file in the cache folder.
  if (!RunWizard(driver, host, info) || !Ask(driver, kReady)) return false;
  const TPrinterSettings& settings = driver.PrinterSettings;
  std::string dataFile;
  // The file has to exist before the sheet is drawn because its name is printed on the "Data
  // File:" line. PrintCustomProfilePart2 later reads such a file from the same cache folder.
  if (!Try(driver, "The data file of the sheet could not be written.\r",
           [&] { dataFile = WriteSheetDataFile(driver.Folders.GetCacheDir(), info, settings); })) {
    return false;
  }
  const TProfileService service = ReadProfileService(driver.Registry);
  std::vector<std::string> lines = {" ", "Delvantix Custom Profile Sheet: [Part 1.]  "};
  AddSendToLines(lines, service);
  lines.push_back(" ");
  lines.push_back("Data File: " + FileNameOf(dataFile));
  lines.push_back(UcrText(settings) + " Max: " + std::to_string(settings.BlackGeneration.InkLimit) +
                  " Res: " + ResolutionText(settings) + " Ink#" + std::to_string(settings.InkSet));
  lines.push_back(" ");
  AddFieldLines(lines, info);
  lines.push_back(" ");
  // Must precede the drawing, which takes ColorChannels from this record.
  BuildJobRecord(driver.PrinterSettings, driver.PrintJob);
  QImage sheet;
  if (!Try(driver, "The sheet could not be drawn.\r",
           [&] { sheet = MakeTextPageBitmap(lines, 0, driver.PrintJob.ColorChannels); })) {
    return false;
  }
  const bool printed =
      PrintSheet(driver, sheet, 0.45f, {"Delvantix ProfileSheet", "Custom Profile 1."});
  // Done whether or not the print succeeded, so the drawn sheet can still be pasted after a
  // failure.
  host.CopyToClipboard(sheet);
  return printed;
}

bool PrintCustomProfilePart2(TDriver& driver, TSheetCommandHost& host, TSheetCommandNames& names) {
  const std::string cacheDir = driver.Folders.GetCacheDir();
  const auto measurements = host.ChooseProfileFile(cacheDir);
  if (!measurements) return false;
  // Stored at once, so the choice is remembered even if the command is cancelled or fails further
  // on.
  names.ProfileFile = *measurements;
  std::string dataFile;
  try {
    // Leads from the chosen measurements back to the data file that belongs to them in the cache
    // folder. Without it there are no sheet fields to go on with, so the failure's own text is
    // shown and the command ends.
    dataFile = MeasuredSheetDataFile(*measurements, cacheDir);
  } catch (const std::exception& failure) {
    ShowError(driver, failure.what());
    return false;
  }
  // The proposed name follows the data file: one called X1 with some extension gives
  // "ProfileInfo_X1.BIN".
  const auto infoFile =
      host.ChooseProfileInfoFile("ProfileInfo_" + WithExtension(FileNameOf(dataFile), ".BIN"));
  if (!infoFile) return false;
  names.ProfileInfoFile = *infoFile;

  TProfileSheetInfo info{};
  if (!Try(driver, "The data file of the first sheet could not be read.\r",
           [&] { ReadSheetDataFile(dataFile, info, driver.PrinterSettings); })) {
    return false;
  }
  RefreshSettings(driver, host);
  if (!Ask(driver, kReady)) return false;

  const TPrinterSettings& settings = driver.PrinterSettings;
  const TProfileService service = ReadProfileService(driver.Registry);
  std::vector<std::string> lines = {" ",
                                    "Delvantix Custom Profile Sheet2: " + FileNameOf(*infoFile),
                                    UcrText(settings) + "  Res: " + ResolutionText(settings), " "};
  AddSendToLines(lines, service);
  lines.push_back(" ");
  AddFieldLines(lines, info);
  lines.push_back(" ");
  QImage sheet;
  if (!Try(driver, "The sheet could not be drawn.\r",
           [&] { sheet = MakePatchSheetBitmap(lines, 0, 0, 0); })) {
    return false;
  }
  // The measurements file serves as the block's profile while the sheet prints;
  // WriteProfileInfoFile below is called after the user's own path is back.
  const bool printed = PrintWithProfile(driver, *measurements, [&] {
    return PrintBitmapJob(driver, sheet, kSheetDpi, POMVEX_PIXELS_INK, 0, kProfileSheetNames);
  });
  host.CopyToClipboard(sheet);
  // The information file is written after a successful print alone, so a failed or refused sheet
  // leaves none behind.
  if (!printed) return false;

  if (!Try(driver, "The profile information could not be written.\r",
           [&] { WriteProfileInfoFile(*infoFile, info, settings, *measurements); })) {
    return false;
  }
  if (Ask(driver, "Do you Want to Email this file to " + service.Name + " Now?")) {
    std::string body;
    // The mail repeats the lines printed on the sheet, each closed by a carriage return and line
    // feed.
    for (const std::string& line : lines) body += line + "\r\n";
    // The result is deliberately not passed on: by now the sheet is printed and the information
    // file written, so the command answers true even when the mail fails.
    Try(driver, "The mail could not be written.\r", [&] {
      OpenOnDesktop(
          WriteUploadMailFile(driver.Folders.GetTempDir(),
                              {service.Name, service.Contact, service.Recipient, body, *infoFile}));
    });
  } else {
    driver.User.ShowMessage(TMessageKind::Information,
                            "You will need to send the file:\r\r" + *infoFile + "\r\r" + "to " +
                                service.Name + " (" + service.Contact + ").");
  }
  return true;
}

int PrintSwatches(TDriver& driver, TSheetCommandHost& host, TSheetCommandNames& names) {
  const auto profile = host.ChooseProfileFile(driver.Folders.GetProfileDir());
  if (!profile) return 0;
  names.ProfileFile = *profile;
  RefreshSettings(driver, host);
  std::vector<std::string> lines = ReadSwatchLines(*profile);
  if (lines.empty()) {
    ShowError(driver, "This profile does not contain any Swatches!");
    return 0;
  }
  const std::string line2 = SendToLine(ReadProfileService(driver.Registry));
  int printed = 0;
  // Cuts the swatches into runs of kSwatchesPerSheet. If that were 100, 250 lines would give
  // starts of 0, 100 and 200 and parts of 100, 100 and 50. The std::min below keeps the last part
  // from reaching past the end of the vector.
  for (size_t start = 0, sheet = 1; start < lines.size(); start += kSwatchesPerSheet, ++sheet) {
    const std::vector<std::string> part(
        lines.begin() + static_cast<ptrdiff_t>(start),
        lines.begin() + static_cast<ptrdiff_t>(std::min(lines.size(), start + kSwatchesPerSheet)));
    const std::pair<QImage, QImage> sheets = MakeSwatchBitmaps(
        part, SwatchHeader(driver.PrinterSettings, FileNameOf(*profile), static_cast<int>(sheet)),
        line2);
    // The bool counts as 0 or 1. A No or a failed print adds 0 and the loop goes on to the next
    // part, so the user can skip one sheet and still print the others.
    printed += PrintWithProfile(driver, *profile, [&] {
      return Ask(driver, "Ready to Print Profile Sheet (" + std::to_string(sheet) +
                             ") ?\r\rMake sure your printer is ready.") &&
             PrintBitmapPairJob(driver, sheets.first, sheets.second, kSheetDpi, kProfileSheetNames);
    });
  }
  return printed;
}

std::optional<int> InkComboMask(const std::string& answer) {
  static constexpr int kMasks[] = {14, 7, 21, 25, 41, 35};
  // An empty answer is accepted as mask 0 and must be caught here, before its first character is
  // read.
  if (answer.empty()) return 0;
  // The cast to unsigned char is required, since std::toupper is undefined for a negative char.
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
  // The first character alone decides, in either case: "d" and "D2" both give index 3 and so 25.
  // Other answers must be whole numbers: "12" gives 12, "300" gives nothing.
  if (first >= 'A' && first <= 'F') return kMasks[first - 'A'];
  const auto number = ParseInteger(answer);
  if (!number || *number < 0 || *number > 255) return std::nullopt;
  return *number;
}

bool PrintColorPatches(TDriver& driver, TSheetCommandHost& host, TSheetCommandNames& names,
                       int grid) {
  double gamma = 0;
  // Cancel does not end the command here. With a profile the gamma stays 0; without one the user
  // is asked for a gamma, and the cleared name makes the sheet print with an empty profile path.
  if (const auto profile = host.ChooseProfileFile(driver.Folders.GetCacheDir())) {
    names.ProfileFile = *profile;
  } else {
    names.ProfileFile.clear();
    const auto answer = driver.User.AskText("Enter Gamma", "Enter the Gamma Value",
                                            QLocale().toString(0.45).toStdString());
    if (!answer) return false;
    const auto entered = ParseGamma(*answer);
    if (!entered) {
      ShowError(driver, "'" + *answer + "' is not a gamma: give a number of 0 or more.");
      return false;
    }
    gamma = *entered;
  }
  RefreshSettings(driver, host);
  if (!Ask(driver, kReady)) return false;

  const TPrinterSettings& settings = driver.PrinterSettings;
  std::vector<std::string> lines = {
      " ", "Delvantix Custom Profile Sheet2: " + FileNameOf(names.ProfileInfoFile),
      "Gamma: " + FixedText(gamma, 3), UcrText(settings) + "  Res: " + ResolutionText(settings),
      " "};
  AddSendToLines(lines, ReadProfileService(driver.Registry));
  lines.push_back(" ");
  const auto combo =
      driver.User.AskText("Enter Ink Combination", "Enter the Ink Combo (A->F)", "A");
  if (!combo) return false;
  std::string answer = QString::fromStdString(*combo).toUpper().toStdString();
  const auto mask = InkComboMask(answer);
  if (!mask) return false;
  // Shows the answer beside the mask it became: "b" is printed as "InkMask: B #7".
  lines.push_back("InkMask: " + answer + " #" + std::to_string(*mask));
  QImage sheet;
  if (!Try(driver, "The sheet could not be drawn.\r",
           [&] { sheet = MakePatchSheetBitmap(lines, 0, static_cast<uint8_t>(*mask), grid); })) {
    return false;
  }
  const bool printed = PrintWithProfile(driver, names.ProfileFile, [&] {
    return PrintBitmapJob(driver, sheet, kSheetDpi, POMVEX_PIXELS_INK, static_cast<float>(gamma),
                          kProfileSheetNames);
  });
  host.CopyToClipboard(sheet);
  return printed;
}

std::vector<TInkCodedPixel> PrimaryCombinations(bool withOrangeGreen) {
  std::vector<TInkCodedPixel> colours;
  // Each bit of `mask` is one ink, four of them or six. Leaving out masks with more than three
  // bits yields 1 + 4 + 6 + 4 = 15 colours, or 1 + 6 + 15 + 20 = 42, with the empty mask 0 first.
  for (int mask = 0; mask < (withOrangeGreen ? 64 : 16); ++mask) {
    const int bits = std::popcount(static_cast<unsigned>(mask));
    if (bits > 3) continue;
    // The first three bytes fill up with the number of inks: mask 5 has two bits and gives 255,
    // 255, 0 with 5 as the ink code.
    const auto full = [&](int needed) { return static_cast<uint8_t>(bits >= needed ? 255 : 0); };
    colours.push_back({full(1), full(2), full(3), static_cast<uint8_t>(mask)});
  }
  return colours;
}

bool PrintPrimaryCombinations(TDriver& driver, bool withOrangeGreen) {
  const std::vector<TInkCodedPixel> colours = PrimaryCombinations(withOrangeGreen);
  const auto answer = driver.User.AskText("testcolor", "enter test color", "0");
  if (!answer) return false;
  const auto chosen = ParseInteger(*answer);
  if (!chosen) {
    ShowError(driver, "'" + *answer + "' is not a number.");
    return false;
  }
  QImage sheet;
  if (!Try(driver, "The sheet could not be drawn.\r", [&] {
        // The sheet covers the indexes 0 to 14, or 0 to 41 with orange and green. The list holds
        // at least mask 0, so the last index is not negative.
        sheet = MakeTestColorBitmap({"Test Colors"}, 0, static_cast<int>(colours.size()) - 1,
                                    colours, *chosen);
      })) {
    return false;
  }
  return PrintSheet(driver, sheet, 1.0f, kTestPageNames);
}

QImage ReadInkCodedBitmapFile(const std::string& path) {
  const auto bytes = ReadFileStart(path, size_t{512} << 20);
  const auto fail = [&](const char* why) {
    return std::runtime_error("The file " + path + " " + why);
  };
  if (!bytes) throw fail("is missing.");
  const std::string_view data = *bytes;
  const auto read32 = [&](size_t at) {
    if (at + 4 > data.size()) throw fail("is cut short.");
    uint32_t value = 0;
    // Puts a little-endian value together from its highest byte down: the bytes 20 03 00 00 in
    // hexadecimal give 0x320, which is 800.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(data[at + i]);
    return value;
  };
  // Reads four bytes to keep two. At offset 28 that needs no more data than the compression field
  // at 30, which has been read by then.
  const auto read16 = [&](size_t at) { return read32(at) & 0xFFFF; };
  if (!data.starts_with("BM")) throw fail("is no bitmap file.");
  const uint32_t offset = read32(10);
  const auto width = static_cast<int32_t>(read32(18));
  const auto height = static_cast<int32_t>(read32(22));
  const uint32_t compression = read32(30);
  // Compression 0 is plain pixels and 3 is pixels with colour masks. The masks are not consulted;
  // the four bytes of a pixel are taken in the order they have in the file.
  if (read16(28) != 32 || (compression != 0 && compression != 3)) {
    throw fail("holds no 32-bit ink-coded picture.");
  }
  // A negative height is legal and means rows stored from the top down. INT32_MIN is refused
  // because std::abs cannot represent its positive value.
  if (width <= 0 || height == 0 || height == INT32_MIN || width > 1 << 20) {
    throw fail("has an impossible size.");
  }
  const int rows = std::abs(height);
  // Worked out in 64 bits so that a large width and height cannot wrap round and slip past the
  // test. For 100 by 50 pixels at offset 54 it is 54 + 20000 = 20054 bytes.
  const uint64_t needed = offset + uint64_t{4} * width * rows;
  if (needed > data.size()) throw fail("is cut short.");
  QImage picture(width, rows, QImage::Format_ARGB32);
  if (picture.isNull()) throw std::bad_alloc();
  for (int y = 0; y < rows; ++y) {
    // With three rows stored bottom-up, y = 0 takes file row 2 and y = 2 takes file row 0.
    const int fileRow = height > 0 ? rows - 1 - y : y;  // bottom-up unless the height is negative
    // The size test above guarantees a full row at this position, and rows of 32-bit pixels need
    // no padding in the file. The raw copy leaves the fourth byte, the ink code, untouched.
    data.copy(reinterpret_cast<char*>(picture.scanLine(y)), size_t{4} * width,
              offset + size_t{4} * width * fileRow);
  }
  return picture;
}

bool PrintSavedPatches(TDriver& driver, TSheetCommandHost& host) {
  const auto file = host.ChooseSavedPatchFile();
  if (!file) return false;
  RefreshSettings(driver, host);
  if (!Ask(driver, kReady)) return false;
  return PrintWithProfile(driver, TextOf(driver.PrinterSettings.ProfilePath), [&] {
    // The file is read inside the print step so that a missing or unsuitable one is reported by
    // PrintWithProfile and answered with false.
    return PrintBitmapJob(driver, ReadInkCodedBitmapFile(*file), kSheetDpi, POMVEX_PIXELS_INK, 0,
                          kProfileSheetNames);
  });
}

void CalcInkMixture(TDriver& driver, TSheetCommandHost& host) {
  const auto answer = driver.User.AskText("Calculate Ink Separation",
                                          "Enter the Ink Code [ix iy iz [im]  Gamma]", "");
  if (!answer || answer->empty()) return;
  std::vector<std::string> items;
  // The appended zeros stand in for an omitted ink code and gamma: "10 20 30" becomes 10, 20, 30,
  // 0, 0. With five items typed they fall behind the ones that are used, and with two typed the
  // count stays at four and the command ends.
  for (const QString& item : QString::fromStdString(*answer + " 0 0")
                                 .split(QRegularExpression("[, ]"), Qt::SkipEmptyParts))
    items.push_back(item.toStdString());
  if (items.size() < 5) return;
  int values[4] = {};
  for (int i = 0; i < 4; ++i) {
    const auto value = ParseInteger(items[i]);
    if (!value || *value < 0 || *value > 255) {
      ShowError(driver, "'" + items[i] + "' is not a value of 0 to 255.");
      return;
    }
    values[i] = *value;
  }
  const auto gamma = ParseGamma(items[4]);
  if (!gamma) {
    ShowError(driver, "'" + items[4] + "' is not a gamma: give a number of 0 or more.");
    return;
  }
  TInks inks;
  try {
    // The profile and the gamma have to be loaded into the driver's colour engine before the
    // conversion that uses them.
    LoadProfile(driver.Color, TextOf(driver.PrinterSettings.ProfilePath), false, *gamma);
    inks = ConvertCodedPixel(driver.Color,
                             {{static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]),
                               static_cast<uint8_t>(values[2])},
                              static_cast<uint8_t>(values[3])});
  } catch (const std::exception& failure) {
    ReportFailure(driver, failure);
    return;
  }
  // Turns the stored value round for display: 255 is shown as 0, and 200 as 55.
  const auto shown = [](int ink) { return std::to_string(255 - ink); };
  const std::string text = std::to_string(values[0]) + "," + std::to_string(values[1]) + "," +
                           std::to_string(values[2]) + " [" + std::to_string(values[3]) +
                           "] \r\rC: " + shown(inks.C) + "\rM: " + shown(inks.M) +
                           "\rY: " + shown(inks.Y) + "\rK: " + shown(inks.K) +
                           "\r\rO: " + shown(inks.O) + "\rG: " + shown(inks.G) +
                           "\rR: " + shown(inks.R) + "\rB: " + shown(inks.B);
  host.CopyToClipboard(text);
  driver.User.ShowMessage(TMessageKind::Plain, text);
}

void WriteGmaToProfile(TDriver& driver) {
  const std::string path = TextOf(driver.PrinterSettings.ProfilePath);
  // The file found here is both the one tested for existence and the one written to, so the two
  // cannot differ for a profile given by its bare name.
  const std::string found = InFolderIfBare(path, driver.Folders.GetProfileDir());
  if (path.empty() || !FileExists(found)) {
    ShowError(driver, "No Profile Selected!");
    return;
  }
  if (!Ask(driver,
           "Do you want to overwrite the existing Default GMA with the current one?\r\rYou should "
           "save the old one before you proceed.")) {
    return;
  }
  // Goes without a lead text, and the outcome needs no further handling because nothing follows
  // the write.
  Try(driver, "",
      [&] { WriteProfileGma(driver.Color, found, driver.PrinterSettings.GamutMapping); });
}

void SetDebugPrintMode(TDriver& driver) {
  const auto answer = driver.User.AskText("Set Debug Print Mode", "Default =0",
                                          std::to_string(driver.DebugPrintMode));
  if (!answer) return;
  // Cancel or an answer that is no integer keeps the present mode; an integer is stored without a
  // range check.
  if (const auto mode = ParseInteger(*answer)) driver.DebugPrintMode = *mode;
}

}  // namespace pomvex
