/*
 * Turns the program's arguments into one TRequest, or throws THostError with a reason and a
 * pointer to the matching help. A single table describes the commands, and both the help texts and
 * the parsing are driven from it, so a command changed there changes in both. ParseCommandLine
 * picks the table row from the first argument after the program; ReadCommand then builds a Qt
 * parser for that row alone and fills in the request, file first and options after. Nothing here
 * opens a file or asks the driver: names are only checked for being empty and handed on as bytes.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <vector>

#include "host_error.h"
#include "stored_settings.h"

namespace pomvex::host {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString kProgram = QStringLiteral("pomvex-host");

// The options are shared objects: the command table keeps their addresses and Takes() compares
// addresses, so a copy of one would not be recognised.
const QCommandLineOption kOutput({"o", "output"}, "Writes the job to FILE.", "FILE");
const QCommandLineOption kQueue({"q", "queue"},
                                "Sends the job to the CUPS queue NAME; the case of its letters "
                                "does not matter.",
                                "NAME");
const QCommandLineOption kWidth({"w", "width"},
                                "Prints MM millimetres wide, in proportion. Without it a picture "
                                "prints at its own size when it states its resolution, else with "
                                "one dot of the printer for each pixel.",
                                "MM");
const QCommandLineOption kProfile("profile",
                                  "Uses the colour profile FILE, or the profile of that name in "
                                  "Profiles/ beside this program, with its default gamut mapping.",
                                  "FILE");
const QCommandLineOption kIntent("intent",
                                 "Takes the profile's gamut mapping for a rendering intent: "
                                 "Default, Accurate, Saturation, Photo, Pleasant or Logo.",
                                 "NAME");
const QCommandLineOption kCut("cut", "Cuts around the picture after printing it.");

// The position of a name is the number that goes into the request: Photo gives 3, Logo gives 5.
// Reordering the list would change what the intents mean to the driver.
constexpr std::array<const char*, 6> kIntentNames = {"Default", "Accurate", "Saturation",
                                                     "Photo",   "Pleasant", "Logo"};

// One row of the command table. A row that leaves out the file counts takes no files, and one that
// leaves out Options accepts only --help.
struct TCommandForm {
  const char* Name;
  TCommand Command;
  const char* Arguments = "";  // as the usage line shows them
  int LeastFiles = 0;
  int MostFiles = 0;
  const char* Summary;
  const char* Description;
  const char* ArgumentHelp = "";
  // Points at the option constants above, which live as long as the program.
  std::vector<const QCommandLineOption*> Options = {};
};

// The table is built at the first call and then shared, so references to its rows stay valid for
// the whole run. The order of the rows is the order in which the main help lists them.
const std::vector<TCommandForm>& CommandForms() {
  static const std::vector<TCommandForm> forms = {
      {.Name = "print",
       .Command = TCommand::Print,
       .Arguments = "PICTURE",
       .LeastFiles = 1,
       .MostFiles = 1,
       .Summary = "prints a picture",
       .Description =
           "Prints PICTURE, a PNG, JPEG, BMP, PPM or other file that Qt reads, row by row. "
           "The options change the settings for this job only; without --output or --queue the "
           "job goes where the settings send it.\n"
           "Transparent parts print as paper. When the settings name no profile, the generic "
           "profile for their ink set is taken from Profiles/ beside this program.\n"
           "On a terminal a line tells how far the job is. Ctrl-C stops sending rows and ends "
           "the job properly, with the rows sent so far; a second Ctrl-C ends the program at "
           "once.",
       .ArgumentHelp = "The picture to print.",
       .Options = {&kOutput, &kQueue, &kWidth, &kProfile, &kIntent, &kCut}},
      {.Name = "settings",
       .Command = TCommand::Settings,
       .Summary = "opens the driver's settings window",
       .Description = "Opens the driver's settings window."},
      {.Name = "profiles",
       .Command = TCommand::Profiles,
       .Summary = "opens the driver's profile manager",
       .Description = "Opens the driver's profile manager. The profile you choose becomes the "
                      "settings' profile, with its default gamut mapping."},
      {.Name = "black",
       .Command = TCommand::BlackGeneration,
       .Summary = "opens the driver's black-generation window",
       .Description = "Opens the driver's black-generation window, for the settings' profile."},
      {.Name = "proof",
       .Command = TCommand::SoftProof,
       .Arguments = "[PICTURE]",
       .MostFiles = 1,
       .Summary = "opens the driver's soft proof",
       .Description = "Opens the driver's soft proof, of PICTURE if one is given. When the "
                      "settings name no profile, the generic one is used, and kept if you "
                      "accept the proof.",
       .ArgumentHelp = "The picture to proof."},
      {.Name = "spool",
       .Command = TCommand::Spool,
       .Arguments = "FILE",
       .LeastFiles = 1,
       .MostFiles = 1,
       .Summary = "sends a saved print file to a queue",
       .Description = "Sends the print file FILE, unchanged, to the settings' queue, or to the "
                      "one that --queue names for this time only.",
       .ArgumentHelp = "The print file to send.",
       .Options = {&kQueue}},
  };
  return forms;
}

// Repeats in words the exit statuses of host_error.h, so the two have to change together.
const char* const kExitStatus =
    "Exit status: 0 done; 1 the job failed, or the window changed nothing; 2 an argument or a "
    "file cannot be used; 130 interrupted by Ctrl-C.";

QString Text(const char* text) { return QString::fromUtf8(text); }

QString KeptSettings() {
  return u"What you accept in one of the driver's windows is kept in "_s +
         QFile::decodeName(AcceptedSettingsFile().c_str()) +
         u", and every later command uses it; a window that is closed without confirming, or "
         u"that cannot be shown, changes nothing."_s;
}

// Qt leaves the breaking of long lines to the terminal, which breaks words.
QString Wrapped(const QString& text, qsizetype width = 79) {
  QStringList lines;
  for (const QString& paragraph : text.split(u'\n')) {
    QString line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
      // The test for an empty line keeps an overlong first word from leaving a blank line before
      // it.
      if (!line.isEmpty() && line.size() + 1 + word.size() > width)
        lines.append(std::exchange(line, {}));
      line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines.append(line);
  }
  return lines.join(u'\n');
}

// An empty `command` points to the main help, any other to that command's help, as in "print
// --help". Because it never returns, callers such as IntentOf need no value after it.
[[noreturn]] void Refuse(const QString& reason, const char* command) {
  const QString help = kProgram + u' ' + command + (*command ? u" "_s : QString()) + u"--help"_s;
  throw THostError(kBadRequest, (reason + u" (see "_s + help + u')').toStdString());
}

std::string MainHelp() {
  QString text = u"Usage: "_s + kProgram + u" COMMAND [options]\n"_s +
                 Wrapped(Text("Prints pictures through the Pomvex CJ driver beside this program, "
                              "as a RIP would.")) +
                 u"\n\nCommands:\n"_s;
  for (const TCommandForm& form : CommandForms()) {
    // Pads name and arguments to 20 columns so that the summaries line up: "  print PICTURE" has
    // 15 characters and gets 5 spaces. A longer entry would not be cut, only push its summary to
    // the right.
    text += (u"  "_s + Text(form.Name) + u' ' + form.Arguments).leftJustified(20) + form.Summary +
            u'\n';
  }
  text += u'\n' + Wrapped(KeptSettings()) + u'\n' + kProgram +
          u" COMMAND --help tells more.\n\n"_s + Wrapped(Text(kExitStatus)) + u'\n';
  return text.toStdString();
}

// Qt's own first line would name neither the command nor its arguments.
std::string CommandHelp(const TCommandForm& form, const QCommandLineParser& parser) {
  QString text = parser.helpText();
  // Trimming removes the space that is left at the end when a command has no arguments.
  const QString usage =
      (u"Usage: "_s + kProgram + u' ' + form.Name + u" [options] "_s + form.Arguments).trimmed();
  // Replaces the text up to the first line break, but not the break itself, so the rest of Qt's
  // help keeps its layout.
  text.replace(0, text.indexOf(u'\n'), usage);
  text += u'\n' + Wrapped(KeptSettings()) + u"\n\n"_s + Wrapped(Text(kExitStatus)) + u'\n';
  return text.toStdString();
}

// Takes a decimal comma as well as a point: "12,5" gives 12.5. "1,234.5" becomes "1.234.5", which
// is no number, and is refused.
double WidthOf(const QString& text, const char* command) {
  bool isNumber = false;
  const double width = QString(text).replace(u',', u'.').toDouble(&isNumber);
  // Qt also converts "inf" and "nan" successfully, so the conversion flag alone would let them
  // through.
  if (!isNumber || !std::isfinite(width) || width <= 0) {
    Refuse(u"the width must be a number of millimetres above 0, not "_s + text, command);
  }
  return width;
}

// Takes a name in any case or its plain number, so "photo" and "3" both give 3. The number is
// compared as text, which refuses "03" and "+3".
int32_t IntentOf(const QString& text, const char* command) {
  for (size_t intent = 0; intent < kIntentNames.size(); ++intent) {
    if (text.compare(Text(kIntentNames[intent]), Qt::CaseInsensitive) == 0 ||
        text == QString::number(intent)) {
      return static_cast<int32_t>(intent);
    }
  }
  Refuse(u"there is no rendering intent "_s + text, command);
}

std::string FileOption(const QCommandLineParser& parser, const QCommandLineOption& option,
                       const char* command) {
  const QString value = parser.value(option);
  // An option can be present and still empty, as in "--output=". The last of its names is the long
  // one, which suits the two dashes of the message.
  if (value.isEmpty()) Refuse(u"--"_s + option.names().last() + u" needs a value"_s, command);
  return QFile::encodeName(value).toStdString();
}

// Checks the count against the table row before it stores the name. A missing file is left as an
// empty File, which is how the proof command knows that it has no picture.
void ReadFiles(const TCommandForm& form, const QStringList& files, TRequest& request) {
  if (files.size() < form.LeastFiles || files.size() > form.MostFiles) {
    // Drops the brackets that mark an optional argument: two files for proof give "proof takes at
    // most one PICTURE".
    const QString file = Text(form.Arguments).remove(u'[').remove(u']');
    const QString wanted = form.MostFiles == 0    ? u"no arguments"_s
                           : form.LeastFiles == 0 ? u"at most one "_s + file
                                                  : u"one "_s + file;
    Refuse(Text(form.Name) + u" takes "_s + wanted, form.Name);
  }
  if (files.isEmpty()) return;
  if (files.front().isEmpty()) Refuse(u"the file name is empty"_s, form.Name);
  request.File = QFile::encodeName(files.front()).toStdString();
}

// Compares addresses, not names.
bool Takes(const TCommandForm& form, const QCommandLineOption& option) {
  return std::ranges::find(form.Options, &option) != form.Options.end();
}

void ReadOptions(const TCommandForm& form, const QCommandLineParser& parser, TRequest& request) {
  const auto given = [&](const QCommandLineOption& option) {
    // Takes() has to come first: Qt warns when it is asked about an option that was never added to
    // the parser.
    return Takes(form, option) && parser.isSet(option);
  };
  if (given(kOutput)) request.Output = FileOption(parser, kOutput, form.Name);
  if (given(kQueue)) request.Queue = FileOption(parser, kQueue, form.Name);
  if (given(kProfile)) request.Profile = FileOption(parser, kProfile, form.Name);
  // The two destinations exclude each other, so the code that sets the output never has to rank
  // them.
  if (request.Output && request.Queue) Refuse(u"give either --output or --queue"_s, form.Name);
  if (given(kWidth)) request.WidthMm = WidthOf(parser.value(kWidth), form.Name);
  if (given(kIntent)) request.Intent = IntentOf(parser.value(kIntent), form.Name);
  request.Cut = given(kCut);
}

TRequest ReadCommand(const TCommandForm& form, const QStringList& arguments) {
  // The parser knows only this command's options, so an option of another command fails as
  // unknown. parse() reports a failure to the caller, whereas process() would end the program
  // itself.
  QCommandLineParser parser;
  parser.setApplicationDescription(Wrapped(Text(form.Description)));
  const QCommandLineOption help({"h", "help"}, "Tells what the command does.");
  parser.addOption(help);
  for (const QCommandLineOption* option : form.Options) parser.addOption(*option);
  if (*form.Arguments)
    parser.addPositionalArgument(form.Arguments, form.ArgumentHelp, form.Arguments);
  // Qt ends its reasons with a full stop, which the pointer to the help would follow.
  if (!parser.parse(arguments))
    Refuse(parser.errorText().remove(QRegularExpression(u"\\.$"_s)), form.Name);

  TRequest request;
  // Help is answered before files and options are checked, so "print --help" works without a
  // picture. The request keeps its default command, Help.
  if (parser.isSet(help)) {
    request.HelpText = CommandHelp(form, parser);
    return request;
  }
  request.Command = form.Command;
  ReadFiles(form, parser.positionalArguments(), request);
  ReadOptions(form, parser, request);
  return request;
}

}  // namespace

TRequest ParseCommandLine(const QStringList& arguments) {
  // value() gives an empty string when there is no such argument, so a bare call needs no length
  // check and is refused below.
  const QString command = arguments.value(1);
  if (command == u"--help"_s || command == u"-h"_s || command == u"help"_s) {
    TRequest request;
    request.HelpText = MainHelp();
    return request;
  }
  if (command.isEmpty()) Refuse(u"say what to do"_s, "");
  for (const TCommandForm& form : CommandForms()) {
    // The parser skips its first argument as the program's name. With the program and the command
    // cut off, a name is put back in front; otherwise the first real argument would be lost.
    if (command == Text(form.Name))
      return ReadCommand(form, QStringList{kProgram} + arguments.mid(2));
  }
  Refuse(u"there is no command "_s + command, "");
}

}  // namespace pomvex::host
