// make-guide GUIDE.md OUT.pdf [--contents FILE]: sets the operator's guide as a PDF, and writes the
// first page of each chapter to FILE as "page<TAB>title" lines.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "guide_pages.h"

// Ends with 2 for wrong arguments or a guide that can't be read, and with 1 for a guide without
// chapters or an output that can't be written.
int main(int argc, char** argv) {
  // Qt needs the application object before fonts and text can be laid out.
  QGuiApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() != 3 && !(arguments.size() == 5 && arguments[3] == "--contents")) {
    std::fprintf(stderr, "Usage: make-guide GUIDE.md OUT.pdf [--contents FILE]\n");
    return 2;
  }
  QFile source(arguments[1]);
  if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "make-guide: cannot read %s\n", qPrintable(arguments[1]));
    return 2;
  }
  const pomvex::guide::TGuide guide =
      pomvex::guide::SplitGuide(QString::fromUtf8(source.readAll()));
  // With this case out of the way, an empty answer from WriteGuide can only mean failure.
  if (guide.Chapters.empty()) {
    std::fprintf(stderr, "make-guide: %s has no chapter\n", qPrintable(arguments[1]));
    return 1;
  }
  // Picture names are taken from the guide's own folder, wherever the program is started.
  const std::vector<int> pages =
      pomvex::guide::WriteGuide(guide, QFileInfo(arguments[1]).absolutePath(), arguments[2]);
  if (pages.empty()) {
    std::fprintf(stderr, "make-guide: cannot write %s\n", qPrintable(arguments[2]));
    return 1;
  }
  // Reached only once the PDF is finished; page i belongs to chapter i.
  if (arguments.size() == 5) {
    QFile contents(arguments[4]);
    if (!contents.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    QTextStream out(&contents);
    for (size_t i = 0; i < pages.size(); ++i)
      out << pages[i] << '\t' << guide.Chapters[i].Title << '\n';
  }
  return 0;
}
