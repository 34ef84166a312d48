// Sets a Markdown guide as a printed manual: a title page, a page of contents, and each chapter
// from a page of its own, with the page number at the foot of every page.
#pragma once

#include <QString>
#include <vector>

namespace pomvex::guide {

struct TChapter {
  QString Title;
  QString Markdown;  // without its "# " heading
};

// The text before the first "# " heading is the title page's; each "# " heading starts a chapter.
struct TGuide {
  QString Title;
  QString Subtitle;  // the title page's other lines, as Markdown
  std::vector<TChapter> Chapters;
};

TGuide SplitGuide(const QString& markdown);

// Writes the PDF, with pictures named relative to `pictureFolder`, and answers the page on which
// each chapter starts, counted from 1 as a PDF viewer counts them.
std::vector<int> WriteGuide(const TGuide& guide, const QString& pictureFolder,
                            const QString& pdfPath);

}  // namespace pomvex::guide
