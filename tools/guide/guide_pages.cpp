/*
 * Turns Markdown into a paginated PDF in two passes. SplitGuide cuts the text into title, subtitle
 * and chapters; WriteGuide then lays out the chapters as documents to learn their page counts, and
 * only afterwards paints, because the contents page comes before the chapters whose page numbers
 * it shows. LayOut builds a document and runs the styling steps over it, and the Draw functions
 * paint onto the page that the writer is at. Page lengths are in device pixels at kDpi, while
 * pictures are sized in screen pixels.
 */
#include "guide_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <memory>

namespace pomvex::guide {
namespace {

// Serves both as the writer's resolution and as the unit of the page geometry, which must agree
// for text and footers to land where they were measured.
constexpr int kDpi = 300;
const QColor kNavy(0x1f, 0x3a, 0x68);
const QColor kRule(0x9a, 0xa8, 0xbd);
const QString kSans = QStringLiteral("Liberation Sans");
const QString kMono = QStringLiteral("Liberation Mono");

// Qt's text layout measures widths set in a format in pixels of a 96 dpi screen.
constexpr double kScreenDpi = 96;

// Body and footer together fill the paintable height, so text laid out to the body's size can't
// run into the footer.
struct TPageGeometry {
  QSizeF Body;    // device pixels
  double Footer;  // device pixels below the body
};

TPageGeometry Geometry(const QPdfWriter& writer) {
  const QRectF paint = writer.pageLayout().paintRectPixels(kDpi);
  // 9 mm, which at 300 dpi is about 106 pixels.
  const double footer = 9.0 / 25.4 * kDpi;
  return {QSizeF(paint.width(), paint.height() - footer), footer};
}

// Merges `format` into the block's text, so that properties it doesn't set, such as italics, stay.
// The cursor is a copy, and the caller's own keeps its position.
void SetBlockFont(QTextCursor cursor, const QTextBlock& block, const QTextCharFormat& format) {
  cursor.setPosition(block.position());
  // A block's length counts its closing separator, which is left out of the selection here.
  cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(format);
}

void StyleHeadings(QTextDocument& document) {
  QTextCursor cursor(&document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    // Level 0 is a block that is no heading.
    if (level == 0) continue;
    QTextCharFormat format;
    format.setFontPointSize(level == 1 ? 13 : 11);
    format.setFontWeight(QFont::Bold);
    format.setForeground(kNavy);
    SetBlockFont(cursor, block, format);
    QTextBlockFormat spacing;
    spacing.setTopMargin(level == 1 ? 14 : 9);
    spacing.setBottomMargin(4);
    cursor.setPosition(block.position());
    cursor.mergeBlockFormat(spacing);
  }
}

// Code and commands in the monospaced face, slightly smaller so that a command line fits.
void StyleCode(QTextDocument& document) {
  QTextCursor cursor(&document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // The Markdown reader marks the lines of a code block as non-breakable, which tells them from
    // a paragraph that merely holds some inline code.
    const bool codeBlock = block.blockFormat().nonBreakableLines();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!codeBlock && !fragment.charFormat().fontFixedPitch()) continue;
      QTextCharFormat format;
      format.setFontFamilies({kMono});
      format.setFontPointSize(codeBlock ? 8 : 9);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(format);
    }
    if (codeBlock) {
      QTextBlockFormat shade;
      shade.setBackground(QColor(0xf1, 0xf3, 0xf6));
      shade.setLeftMargin(6);
      cursor.setPosition(block.position());
      cursor.mergeBlockFormat(shade);
    }
  }
}

// Tables are frames of the document, so they are found by walking down the frame tree from the
// root. The recursion also reaches a table that lies within another frame.
void StyleTables(QTextFrame& frame) {
  for (QTextFrame* child : frame.childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) {
      QTextTableFormat format = table->format();
      format.setBorder(0.5);
      format.setBorderBrush(kRule);
      format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      format.setBorderCollapse(true);
      format.setCellSpacing(0);
      format.setCellPadding(3);
      format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
      // Qt repeats the header row at the top of each page onto which the table runs over.
      format.setHeaderRowCount(1);
      format.setTopMargin(4);
      format.setBottomMargin(6);
      table->setFormat(format);
      for (int column = 0; column < table->columns(); ++column) {
        // Starts from the cell's present format, since setFormat replaces it whole and only the
        // background is to change.
        QTextTableCellFormat head = table->cellAt(0, column).format().toTableCellFormat();
        head.setBackground(QColor(0xe3, 0xe8, 0xf0));
        table->cellAt(0, column).setFormat(head);
      }
    }
    StyleTables(*child);
  }
}

// Pictures at their own size where they fit 72 % of the text's width, else scaled down to
// that, which keeps a window's picture and its description on one page.
void FitPictures(QTextDocument& document, const QString& folder, double bodyWidth) {
  // The body's width comes in device pixels and is turned into those of the screen. On A5 with 16
  // mm at either side it is about 1370 pixels, so the limit is 0.72 * 1370 * 96 / 300, or about
  // 316.
  const double widest = 0.72 * bodyWidth * kScreenDpi / kDpi;
  QTextCursor cursor(&document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QImage picture(QFileInfo(QDir(folder), format.name()).filePath());
      // A picture that can't be loaded keeps its format, and its size would otherwise be a
      // division by zero below.
      if (picture.isNull()) continue;
      const double width = std::min<double>(picture.width(), widest);
      format.setWidth(width);
      format.setHeight(width * picture.height() / picture.width());
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

// Builds a styled document paged to the body. The Markdown must be in before the styling steps, as
// they walk the blocks, fragments and frames that it creates.
std::unique_ptr<QTextDocument> LayOut(const QString& markdown, const QString& folder,
                                      QPdfWriter& writer, const TPageGeometry& page) {
  auto document = std::make_unique<QTextDocument>();
  // Makes the layout measure its fonts at the writer's resolution, the one at which they are
  // painted.
  document->documentLayout()->setPaintDevice(&writer);
  document->setDefaultFont(QFont(kSans, 10));
  // The closing slash matters: without it, a relative picture name would replace the folder's last
  // part instead of being added to it.
  document->setBaseUrl(QUrl::fromLocalFile(folder + "/"));
  document->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  StyleHeadings(*document);
  StyleCode(*document);
  StyleTables(*document->rootFrame());
  FitPictures(*document, folder, page.Body.width());
  document->setPageSize(page.Body);
  return document;
}

void DrawFooter(QPainter& painter, const TPageGeometry& page, int number, const QString& text) {
  painter.save();
  // The rule lies 35 % down the footer band, and the text is centred in the 65 % below it.
  const double y = page.Body.height() + page.Footer * 0.35;
  painter.setPen(QPen(kRule, 2));
  painter.drawLine(QPointF(0, y), QPointF(page.Body.width(), y));
  painter.setPen(kNavy);
  painter.setFont(QFont(kSans, 8));
  const QRectF line(0, y, page.Body.width(), page.Footer * 0.65);
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::number(number));
  painter.restore();
}

// The title sits at the bottom of a box from 10 % to 22 % of the body's height, so a short one
// stays close to the subtitle, which starts at 25 %.
void DrawTitlePage(QPainter& painter, const TPageGeometry& page, const TGuide& guide,
                   const QString& folder, QPdfWriter& writer) {
  painter.save();
  const double width = page.Body.width();
  painter.fillRect(QRectF(0, 0, width, page.Body.height() * 0.04), kNavy);
  painter.setPen(kNavy);
  painter.setFont(QFont(kSans, 24, QFont::Bold));
  const QRectF title(0, page.Body.height() * 0.1, width, page.Body.height() * 0.12);
  painter.drawText(title, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, guide.Title);
  painter.restore();

  const std::unique_ptr<QTextDocument> subtitle = LayOut(guide.Subtitle, folder, writer, page);
  painter.save();
  painter.translate(0, page.Body.height() * 0.25);
  subtitle->drawContents(&painter);
  painter.restore();
}

// Row i pairs `pages[i]` with chapter i, so `pages` must follow the order of the chapters.
void DrawContents(QPainter& painter, const TPageGeometry& page, const TGuide& guide,
                  const std::vector<int>& pages, QPdfWriter& writer) {
  QTextDocument document;
  document.documentLayout()->setPaintDevice(&writer);
  document.setDefaultFont(QFont(kSans, 10));
  document.setPageSize(page.Body);
  QTextCursor cursor(&document);
  QTextCharFormat heading;
  heading.setFontPointSize(18);
  heading.setFontWeight(QFont::Bold);
  heading.setForeground(kNavy);
  cursor.insertText(QStringLiteral("Contents"), heading);
  QTextTableFormat format;
  format.setBorder(0);
  format.setCellPadding(4);
  format.setTopMargin(12);
  format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 88),
                                    QTextLength(QTextLength::PercentageLength, 12)});
  QTextTable* table = cursor.insertTable(int(pages.size()), 2, format);
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  for (size_t i = 0; i < pages.size(); ++i) {
    table->cellAt(int(i), 0).firstCursorPosition().insertText(
        QString::number(i + 1) + QStringLiteral(".  ") + guide.Chapters[i].Title);
    QTextCursor number = table->cellAt(int(i), 1).firstCursorPosition();
    number.setBlockFormat(right);
    number.insertText(QString::number(pages[i]));
  }
  document.drawContents(&painter);
}

// A section that opens with a picture of a window starts a page of its own, so that the picture
// stays with its heading and the text below it.
QStringList SplitAtPictures(const QString& markdown) {
  // The list starts with one empty part, so that back() is valid from the first line on.
  QStringList parts(QString{});
  const QStringList lines = markdown.split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Blank lines between a heading and its picture don't count.
    qsizetype next = i + 1;
    while (next < lines.size() && lines[next].trimmed().isEmpty()) ++next;
    const bool opensWithPicture = lines[i].startsWith(QStringLiteral("## ")) &&
                                  next < lines.size() &&
                                  lines[next].startsWith(QStringLiteral("!["));
    // A new part is begun only if the present one holds some text, as a blank one would take up a
    // page.
    if (opensWithPicture && !parts.back().trimmed().isEmpty()) parts.append(QString{});
    parts.back() += lines[i] + '\n';
  }
  return parts;
}

}  // namespace

// `text` points to where plain lines go: the subtitle at first, then the newest chapter. "#
// Guide", "Intro", "# Start", "Press" give the title "Guide", the subtitle "Intro" and one chapter
// "Start" that holds "Press".
TGuide SplitGuide(const QString& markdown) {
  TGuide guide;
  bool fenced = false;
  QString* text = &guide.Subtitle;
  for (const QString& line : markdown.split('\n')) {
    // Within a fence a line such as "# install" is a shell comment, not a chapter.
    if (line.startsWith(QStringLiteral("```"))) fenced = !fenced;
    if (!fenced && line.startsWith(QStringLiteral("# "))) {
      const QString title = line.mid(2).trimmed();
      if (guide.Title.isEmpty()) {
        guide.Title = title;
        continue;
      }
      guide.Chapters.push_back({title, {}});
      // Taken anew after each push_back, which may move the chapters and leave an older pointer
      // dangling.
      text = &guide.Chapters.back().Markdown;
      continue;
    }
    *text += line + '\n';
  }
  return guide;
}

// Answers an empty list if painting can't begin or end. The writer is declared before the
// documents and the painter, both of which use it, and so outlives them.
std::vector<int> WriteGuide(const TGuide& guide, const QString& pictureFolder,
                            const QString& pdfPath) {
  QPdfWriter writer(pdfPath);
  writer.setPageSize(QPageSize(QPageSize::A5));
  writer.setPageMargins(QMarginsF(16, 14, 16, 10), QPageLayout::Millimeter);
  writer.setResolution(kDpi);
  writer.setTitle(guide.Title);
  writer.setCreator(QStringLiteral("make-guide"));
  const TPageGeometry page = Geometry(writer);

  // Each chapter is one or more documents, each of which starts a page.
  std::vector<std::vector<std::unique_ptr<QTextDocument>>> chapters;
  std::vector<int> firstPages;
  int next = 3;  // after the title page and the contents
  for (const TChapter& chapter : guide.Chapters) {
    firstPages.push_back(next);
    chapters.emplace_back();
    // SplitGuide took the heading off the chapter's text; it goes back on here to be set and
    // styled with the rest.
    for (const QString& part : SplitAtPictures("# " + chapter.Title + "\n" + chapter.Markdown)) {
      chapters.back().push_back(LayOut(part, pictureFolder, writer, page));
      // Whole pages are added, since the next document starts on a fresh one. If chapter 1 has
      // parts of 2 and 1 pages, it starts on page 3 and chapter 2 on page 6.
      next += chapters.back().back()->pageCount();
    }
  }

  QPainter painter;
  if (!painter.begin(&writer)) return {};
  DrawTitlePage(painter, page, guide, pictureFolder, writer);
  // The painter begins on the first page, so newPage comes before each later page and not after
  // the last.
  writer.newPage();
  DrawContents(painter, page, guide, firstPages, writer);
  DrawFooter(painter, page, 2, guide.Title);
  for (size_t i = 0; i < chapters.size(); ++i) {
    // Counts on through the chapter's documents, in step with the first pass, so the footers agree
    // with the contents.
    int number = firstPages[i];
    for (const std::unique_ptr<QTextDocument>& document : chapters[i]) {
      for (int sheet = 0; sheet < document->pageCount(); ++sheet, ++number) {
        writer.newPage();
        painter.save();
        // A document is one tall strip of pages. Sheet 2 starts two body heights down, so the
        // strip is moved up by that much, and the rectangle below keeps the neighbouring sheets
        // off this page.
        painter.translate(0, -sheet * page.Body.height());
        document->drawContents(&painter, QRectF(QPointF(0, sheet * page.Body.height()), page.Body));
        painter.restore();
        DrawFooter(painter, page, number, guide.Chapters[i].Title);
      }
    }
  }
  return painter.end() ? firstPages : std::vector<int>{};
}

}  // namespace pomvex::guide
