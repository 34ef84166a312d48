#include "platform/desktop.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <cerrno>
#include <utility>

#include "base/quiet_writes.h"

namespace pomvex {
namespace {

// The name of the desktop entry that the desktop's settings choose for the type.
QString DefaultEntry(const std::string& mimeType) {
  QProcess query;
  query.start("xdg-mime", {"query", "default", QString::fromStdString(mimeType)});
  if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit) {
    query.kill();
    return {};
  }
  return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// A value of an entry with the escapes of its strings undone. Any other backslash is kept, for the
// quoting of an Exec line to read.
QString Unescaped(const QString& value) {
  QString text;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const qsizetype code = i + 1 < value.size() && value[i] == '\\'
                               ? QStringView(u"sntr\\").indexOf(value[i + 1])
                               : -1;
    text += code < 0 ? value[i] : QStringView(u" \n\t\r\\")[code];
    if (code >= 0) ++i;
  }
  return text;
}

// The keys of the entry's main group, their values unescaped; the first of a repeated key counts.
QMap<QString, QString> MainGroup(const QString& entryPath) {
  QMap<QString, QString> keys;
  QFile file(entryPath);
  if (!file.open(QIODevice::ReadOnly)) return keys;
  QTextStream lines(&file);
  bool inMainGroup = false;
  while (!lines.atEnd()) {
    const QString line = lines.readLine().trimmed();
    if (line.startsWith('[')) inMainGroup = line == "[Desktop Entry]";
    const qsizetype equals = line.indexOf('=');
    if (!inMainGroup || line.startsWith('#') || equals < 0) continue;
    const QString key = line.left(equals).trimmed();
    if (!keys.contains(key)) keys.insert(key, Unescaped(line.mid(equals + 1).trimmed()));
  }
  return keys;
}

// The rules' reserved characters besides the blanks: outside double quotes they leave a line that
// cannot be read for certain, so it is refused.
bool Reserved(QChar c) { return QStringView(u"\"'\\><~|&;$*?#()`").contains(c); }

// The words of an Exec line as it is split.
struct TExecWords {
  std::vector<std::string> Words;
  QString Word;
  std::string Start;  // of the word, before `Word`: the file goes in with its own bytes
  bool InWord = false;
  bool Placed = false;  // whether the file has gone in

  template <typename TText>
  void Add(const TText& text) {
    Word += text;
    InWord = true;
  }

  void Finish() {
    if (InWord) Words.push_back(Start + Word.toStdString());
    Word.clear();
    Start.clear();
    InWord = false;
  }

  // Puts in what the field code stands for: the file for its own codes, the icon, name and entry
  // for theirs. False for a code that no entry may hold; the ones no longer used are left out.
  bool PutField(QChar code, const QMap<QString, QString>& entry, const QString& entryPath,
                const std::string& path) {
    if (code == '%') {
      Add(QChar('%'));
    } else if (QStringView(u"fFuU").contains(code)) {
      Start += Word.toStdString() + path;
      Word.clear();
      InWord = Placed = true;
    } else if (code == 'c' || code == 'k') {
      Add(code == 'c' ? entry.value("Name") : entryPath);
    } else if (code == 'i') {
      if (!entry.value("Icon").isEmpty()) {
        Finish();
        Words.insert(Words.end(), {"--icon", entry.value("Icon").toStdString()});
      }
    } else if (code.isNull() || !QStringView(u"dDnNvm").contains(code)) {
      return false;
    }
    return true;
  }
};

// Splits the Exec line into words as the desktop entry rules quote them, and puts the file in for
// its field code, the icon, name and entry for theirs. Empty for a line that breaks the rules.
std::vector<std::string> ExpandExec(const QMap<QString, QString>& entry, const QString& entryPath,
                                    const std::string& path) {
  const QString exec = entry.value("Exec");
  TExecWords words;
  bool quoted = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i], next = i + 1 < exec.size() ? exec[i + 1] : QChar();
    if (c == '"') {
      quoted = !quoted;
      words.InWord = true;
    } else if (quoted && c == '\\' && QStringView(u"\"`$\\").contains(next)) {
      words.Add(next);
      ++i;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
      words.Finish();
    } else if (c == '%') {
      ++i;
      if (!words.PutField(next, entry, entryPath, path)) return {};
    } else if (!quoted && Reserved(c)) {
      return {};
    } else {
      words.Add(c);
    }
  }
  if (quoted) return {};
  words.Finish();
  if (!words.Words.empty() && !words.Placed) words.Words.push_back(path);
  return std::move(words.Words);
}

}  // namespace

bool DisplayAnswers() {
  const TQuietWrites quiet;
  int screen = 0;  // asking for it has its number checked too
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

bool OpenOnDesktop(const std::string& target) {
  return QProcess::startDetached("xdg-open", {QString::fromStdString(target)});
}

std::vector<std::string> RegisteredCommand(const std::string& mimeType, const std::string& path) {
  if (!path.starts_with('/')) return {};
  const QString entry = DefaultEntry(mimeType);
  if (entry.isEmpty() || entry.contains('/')) return {};
  const QString entryPath = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
  if (entryPath.isEmpty()) return {};
  return ExpandExec(MainGroup(entryPath), entryPath, path);
}

bool StartDetached(const std::vector<std::string>& command) {
  std::string program = command[0];
  if (program.find('/') == std::string::npos) {
    program = QFile::encodeName(QStandardPaths::findExecutable(QFile::decodeName(program.c_str())))
                  .toStdString();
    if (program.empty()) return false;
  }
  std::vector<char*> words;
  words.push_back(program.data());
  for (size_t i = 1; i < command.size(); ++i) {
    words.push_back(const_cast<char*>(command[i].c_str()));
  }
  words.push_back(nullptr);
  // The program's start reports a failure through the pipe; a start closes it unwritten.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execv(words[0], words.data());
      const int error = errno;
      [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(report[1]);
  int status = 0;
  pid_t waited = -1;
  if (child > 0) {
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
  }
  const bool started = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  return started && got == 0;
}

}  // namespace pomvex
