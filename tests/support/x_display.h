// A private X server for tests that drive other programs' windows with xdotool.
#pragma once

#include <QProcess>
#include <QThread>

namespace pomvex::test {

// The next line that the program writes, without its line end.
inline QString NextLine(QProcess& program) {
  while (!program.canReadLine() && program.waitForReadyRead()) {
  }
  return program.readLine().trimmed();
}

inline QString OutputOf(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished();
  return process.readAll().trimmed();
}

// The id of the first visible window of that title, once it takes clicks: a window shows before
// its widgets do, and a build with sanitizers takes a while.
inline QString AwaitWindow(const QString& title) {
  const QString window =
      OutputOf("xdotool", {"search", "--sync", "--onlyvisible", "--name", title});
  QThread::msleep(1000);
  return window;
}

// Started with the object, and named in DISPLAY; ended with it.
class TXDisplay {
 public:
  TXDisplay() {
    Server.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1280x1024x24"});
    Name = ':' + NextLine(Server);
    qputenv("DISPLAY", Name.toUtf8());
  }
  ~TXDisplay() {
    Server.terminate();
    Server.waitForFinished();
  }
  TXDisplay(const TXDisplay&) = delete;
  TXDisplay& operator=(const TXDisplay&) = delete;

  QString Name;

 private:
  QProcess Server;
};

}  // namespace pomvex::test
