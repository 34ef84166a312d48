#include "platform/desktop.h"

#include <xcb/xcb.h>

#include <QFile>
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

// A value of an entry with its escapes undone.
QString Unescaped(const QString& value) {
  QString text;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const QChar code = value[++i];
    text += code == 's'   ? QChar(' ')
            : code == 'n' ? QChar('\n')
            : code == 't' ? QChar('\t')
            : code == 'r' ? QChar('\r')
                          : code;
  }
  return text;
}

// The Exec key of the entry's main group.
QString ExecLine(const QString& entryPath) {
  QFile file(entryPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QTextStream lines(&file);
  bool inMainGroup = false;
  while (!lines.atEnd()) {
    const QString line = lines.readLine().trimmed();
    if (line.startsWith('[')) inMainGroup = line == "[Desktop Entry]";
    if (inMainGroup && line.startsWith("Exec") && line.mid(4).trimmed().startsWith('=')) {
      return Unescaped(line.mid(line.indexOf('=') + 1).trimmed());
    }
  }
  return {};
}

// Splits the line into words as the desktop entry rules quote them, and puts the file in for its
// field code; the codes for icons, names and the entry itself are left out.
std::vector<std::string> ExpandExec(const QString& exec, const std::string& path) {
  std::vector<std::string> words;
  QString word;
  bool inWord = false, quoted = false, placed = false;
  const auto finish = [&] {
    if (inWord) words.push_back(word.toStdString());
    word.clear();
    inWord = false;
  };
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (quoted && c == '\\' && i + 1 < exec.size()) {
      word += exec[++i];
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && c.isSpace()) {
      finish();
    } else if (c == '%' && i + 1 < exec.size()) {
      const QChar code = exec[++i];
      if (code == '%') {
        word += '%';
      } else if (QString("fFuU").contains(code)) {
        word += QString::fromStdString(path);
        placed = true;
      }
      inWord = inWord || code == '%' || QString("fFuU").contains(code);
    } else {
      word += c;
      inWord = true;
    }
  }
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
  const QString entry = DefaultEntry(mimeType);
  if (entry.isEmpty() || entry.contains('/')) return {};
  const QString entryPath = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
  if (entryPath.isEmpty()) return {};
  return ExpandExec(ExecLine(entryPath), path);
}

}  // namespace pomvex
