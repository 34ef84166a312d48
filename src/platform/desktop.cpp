#include "platform/desktop.h"

#include <xcb/xcb.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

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

// Splits the Exec line into words as the desktop entry rules quote them, and puts the file in for
// its field code, the icon, name and entry for theirs. Empty for a line that breaks the rules.
std::vector<std::string> ExpandExec(const QMap<QString, QString>& entry, const QString& entryPath,
                                    const std::string& path) {
  const QString exec = entry.value("Exec");
  std::vector<std::string> words;
  QString word;
  std::string start;  // of the word, before `word`: the file goes in with its own bytes
  bool inWord = false, quoted = false, placed = false;
  const auto finish = [&] {
    if (inWord) words.push_back(start + word.toStdString());
    word.clear();
    start.clear();
    inWord = false;
  };
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i], next = i + 1 < exec.size() ? exec[i + 1] : QChar();
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (quoted && c == '\\' && QStringView(u"\"`$\\").contains(next)) {
      word += next;
      ++i;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
      finish();
    } else if (c == '%') {
      ++i;
      if (next == '%') {
        word += '%';
        inWord = true;
      } else if (QStringView(u"fFuU").contains(next)) {
        start += word.toStdString() + path;
        word.clear();
        inWord = placed = true;
      } else if (next == 'c' || next == 'k') {
        word += next == 'c' ? entry.value("Name") : entryPath;
        inWord = true;
      } else if (next == 'i') {
        if (!entry.value("Icon").isEmpty()) {
          finish();
          words.insert(words.end(), {"--icon", entry.value("Icon").toStdString()});
        }
      } else if (next.isNull() || !QStringView(u"dDnNvm").contains(next)) {
        return {};  // no such field code; the others are no longer used, and left out
      }
    } else if (!quoted && Reserved(c)) {
      return {};
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return {};
  finish();
  if (!words.empty() && !placed) words.push_back(path);
  return words;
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

}  // namespace pomvex
