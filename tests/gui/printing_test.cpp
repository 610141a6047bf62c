// Printing the editor's text, checked on the paper: PDF files written through QPrinter and read
// back with the poppler tools (page count, the text of each page with its positions, a page as
// an image), and Toolbar1's print button of the window.

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>

#include "core/workbench_settings.h"
#include "gui/editor_bridge.h"
#include "gui/form1.h"
#include "gui/workbench_printing.h"
#include "tessaline/platform/settings_store.h"

using namespace tessaline;
namespace key = tessaline::workbench::settings;

namespace {

// A twip is a twentieth of a point, so 1200 twips are 60 points and 1000 twips are 50.
constexpr double kPointsPerTwip = 1.0 / 20;
// 210 by 297 millimetres at 72 points to the inch. The positions pdftotext reports are compared
// with these.
constexpr double kA4Width = 595.28;  // points
constexpr double kA4Height = 841.89;

// True only when every named tool is on the search path. Tests call it first and skip themselves,
// so a machine without poppler reports a skip and not a failure.
bool HaveTools(std::initializer_list<const char*> tools) {
  for (const char* tool : tools) {
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) return false;
  }
  return true;
}

struct Run {
  // Stays -1 when the tool did not start, ran past the time limit or crashed, so a caller testing
  // for 0 covers those cases too.
  int exit_code = -1;
  QString out;
};

// Arguments go to the tool as a list with no shell between, so file names with blanks, such as
// "two full pages.pdf", need no quoting.
Run RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  Run run;
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return run;
  run.exit_code = process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  return run;
}

// Gives -1 when pdfinfo fails or prints no page count, which can never equal an expected number of
// pages.
int PdfPages(const QString& pdf) {
  const Run run = RunTool(QStringLiteral("pdfinfo"), {pdf});
  // Without the multiline option ^ would match only at the start of the whole output, and the
  // "Pages:" line stands further down.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(run.out);
  return run.exit_code == 0 && m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of page `page`, or nothing when the page does not exist.
std::optional<QString> PageText(const QString& pdf, int page) {
  // The same number as first (-f) and last (-l) page limits the output to that page. The closing
  // "-" sends the text to standard output, where RunTool collects it.
  const QString n = QString::number(page);
  const Run run = RunTool(QStringLiteral("pdftotext"),
                          {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf,
                           QStringLiteral("-")});
  // Asking for a page past the end makes pdftotext fail. That is how
  // longTextFlowsOverNumberedPages proves that the file ends where it should.
  if (run.exit_code != 0) return std::nullopt;
  return run.out;
}

struct Word {
  QString text;
  QRectF box;  // points, from the page's top-left corner
};

// Reads the word boxes that pdftotext writes as XHTML with -bbox, in the order in which the tool
// lists them. A failed run gives an empty list, so callers have to check for that before using
// first(). Entities in the text are not decoded.
QList<Word> PageWords(const QString& pdf, int page) {
  const QString n = QString::number(page);
  const Run run = RunTool(QStringLiteral("pdftotext"),
                          {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"),
                           n, pdf, QStringLiteral("-")});
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
      "([^<]*)</word>"));
  QList<Word> words;
  for (const QRegularExpressionMatch& m : word.globalMatch(run.out)) {
    words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

// Renders one page to "<prefix>.png" and loads it. With -singlefile the tool adds no page number
// to the name, so the path is known beforehand, but two calls with the same prefix overwrite each
// other. A failed run gives a null image.
QImage RenderPage(const QString& pdf, int page, int dpi, const QString& prefix) {
  const QString n = QString::number(page);
  const Run run = RunTool(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                           QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                           QStringLiteral("-singlefile"), pdf, prefix});
  if (run.exit_code != 0) return {};
  // HasPixel and LongestRun read scan lines as QRgb, which needs a format of 32 bits per pixel.
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Compares each channel by itself. With blue (0, 0, 255) and a tolerance of 24, (20, 10, 240) is
// near, but (30, 0, 255) is not, as its red is off by 30.
bool Near(QRgb pixel, QColor wanted, int tolerance) {
  return std::abs(qRed(pixel) - wanted.red()) <= tolerance &&
         std::abs(qGreen(pixel) - wanted.green()) <= tolerance &&
         std::abs(qBlue(pixel) - wanted.blue()) <= tolerance;
}

// A null image has no rows and gives false. A test that expects a colour to be absent therefore
// has to check isNull() first, or a failed rendering would pass.
bool HasPixel(const QImage& image, QColor wanted, int tolerance = 24) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (Near(row[x], wanted, tolerance)) return true;
    }
  }
  return false;
}

// The longest horizontal run of pixels near `wanted`.
int LongestRun(const QImage& image, QColor wanted) {
  int longest = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Starts again at 0 in each row, so a stroke touching the right edge is not joined to one at
    // the left edge of the next row.
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      // The wider tolerance of 60 keeps smoothed edge pixels of a thin stroke in the run; a single
      // pixel outside it sets the count back to 0.
      run = Near(row[x], wanted, 60) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// A printer writing A4 pages into `path`, with unprintable margins in millimetres.
void SetUpPdf(QPrinter& printer, const QString& path, QMarginsF margins = {}) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // The default margins are zero, which makes the whole sheet printable.
  printer.setPageMargins(margins, QPageLayout::Millimeter);
}

QFont CodeFont(double points = 10) {
  QFont font(QStringLiteral("Courier New"));
  // Where Courier New is not installed, the hint steers the font matching to another typewriter
  // face. The width sums in these tests count on characters 0.6 of the point size wide.
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(points);
  return font;
}

// Lines "Zeile 001" ... up to `count`.
RichTextDocument NumberedLines(int count) {
  std::u32string text;
  for (int i = 1; i <= count; ++i) {
    // The break goes before every line but the first, so the text has exactly `count` lines and no
    // empty one at the end, which would upset the page counts.
    if (i > 1) text += U"\r\n";
    // Padding to three digits keeps one number from being the beginning of another: unpadded, a
    // search for "Zeile 15" would also find "Zeile 150".
    text += QStringLiteral("Zeile %1").arg(i, 3, 10, QLatin1Char('0')).toStdU32String();
  }
  RichTextDocument document;
  document.SetText(std::move(text));
  return document;
}

// Prints into a PDF and hands back what PrintCode returns. The tests expect the number of pages, 0
// for a text with nothing to print, and no value when the file cannot be written.
std::optional<int> PrintToPdf(const RichTextDocument& content, const QString& path,
                              const QFont& font = CodeFont(), QMarginsF margins = {}) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdf(printer, path, margins);
  return print::PrintCode(content, gui::WorkbenchPageStyle(font), printer);
}

// Narrows the count to int, because QCOMPARE wants the same type on both sides and the tests
// compare with int values.
int CountOf(const QString& text, const QString& needle) {
  return static_cast<int>(text.count(needle));
}

// A shown main window with settings held in memory, so a test neither reads nor changes the user's
// own. Its parts are looked up by object name, and a name passed to Trigger or Click must exist in
// the form, since the result is used directly.
class Window {
 public:
  explicit Window(const QString& output_folder) {
    // The output folder has to be in the store before the form is built on it.
    store_.Write(key::kAusgabe.section, key::kAusgabe.key, output_folder.toStdString());
    form_ = std::make_unique<gui::Form1>(store_);
    form_->show();
  }
  QPlainTextEdit* Editor() { return form_->findChild<QPlainTextEdit*>(QStringLiteral("RichTextBox1")); }
  void Trigger(const char* action) {
    form_->findChild<QAction*>(QLatin1String(action))->trigger();
  }
  void Click(const char* button) {
    form_->findChild<QAbstractButton*>(QLatin1String(button))->click();
  }
  QString Status() { return form_->statusBar()->currentMessage(); }

 private:
  // Declared before form_, so that it is made first and destroyed last: the form is built on this
  // store.
  platform::MemorySettings store_;
  std::unique_ptr<gui::Form1> form_;
};

}  // namespace

// Most tests here print with PrintToPdf and then question the file with the poppler helpers, so
// they judge the result on the page and not the calls that made it. The last tests go through
// Window and the toolbar action instead. All share dir_, so each test uses file names of its own.
class PrintingTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test function and data row; a failure here keeps that test
  // from running without a folder.
  void init() { QVERIFY(dir_.isValid()); }

  void longTextFlowsOverNumberedPages() {
    if (!HaveTools({"pdfinfo", "pdftotext"})) QSKIP("poppler-utils are not installed");
    const QString pdf = dir_.filePath(QStringLiteral("long.pdf"));
    constexpr int kLines = 150;
    const std::optional<int> pages = PrintToPdf(NumberedLines(kLines), pdf);
    QVERIFY(pages);
    QVERIFY2(*pages >= 2, "150 lines of 10 points take more than one A4 page");
    // The number PrintCode returns must agree with the pages really in the file.
    QCOMPARE(PdfPages(pdf), *pages);
    QVERIFY(!PageText(pdf, *pages + 1));

    QString all;
    for (int page = 1; page <= *pages; ++page) {
      const std::optional<QString> text = PageText(pdf, page);
      QVERIFY(text);
      // One match per page shows that the page number is printed, and printed only once.
      // NumberedLines never contains this word.
      QCOMPARE(CountOf(*text, QStringLiteral("Seite")), 1);
      QVERIFY2(text->contains(QStringLiteral("Seite %1").arg(page)), qPrintable(*text));
      QVERIFY(text->contains(QStringLiteral("Zeile")));  // no page without text
      all += *text;
    }
    // Every line once: none lost or repeated at a page break, the last one on the last page.
    for (int i = 1; i <= kLines; ++i) {
      QCOMPARE(CountOf(all, QStringLiteral("Zeile %1").arg(i, 3, 10, QLatin1Char('0'))), 1);
    }
    QVERIFY(PageText(pdf, *pages)->contains(QStringLiteral("Zeile 150")));
  }

  void textFillingPagesExactlyEndsWithoutAnEmptyPage() {
    if (!HaveTools({"pdfinfo", "pdftotext"})) QSKIP("poppler-utils are not installed");
    // How many lines one page holds, read from a first print.
    const QString probe = dir_.filePath(QStringLiteral("probe.pdf"));
    QVERIFY(PrintToPdf(NumberedLines(200), probe));
    // Each short line fills one printed line, so the matches on the first page are its capacity.
    // 200 lines are meant to overfill that page; the tests below multiply this number.
    const int per_page = CountOf(*PageText(probe, 1), QStringLiteral("Zeile"));
    // Guards the cases below: with a capacity of 0 they would print empty documents and prove
    // nothing about page breaks.
    QVERIFY(per_page > 10);

    // If a page held 60 lines, the cases would be 120 lines on two pages, 121 on three, and 120
    // followed by blank lines still on two.
    const struct {
      const char* name;
      RichTextDocument content;
      int pages;
    } cases[] = {
        {"two full pages", NumberedLines(2 * per_page), 2},
        {"one line more", NumberedLines(2 * per_page + 1), 3},
        {"blank lines after two full pages",
         [&] {
           RichTextDocument d = NumberedLines(2 * per_page);
           // Four line breaks with blanks between them. They would need a third page, but hold
           // nothing to print, so none may be started for them.
           d.InsertText(d.Length(), U"\r\n\r\n   \r\n\r\n");
           return d;
         }(),
         2},
    };
    for (const auto& c : cases) {
      const QString pdf = dir_.filePath(QLatin1String(c.name) + QStringLiteral(".pdf"));
      // Both sides are optional<int>, so a print that failed compares as unequal and is not
      // dereferenced.
      QCOMPARE(PrintToPdf(c.content, pdf), std::optional<int>(c.pages));
      QCOMPARE(PdfPages(pdf), c.pages);
      QVERIFY(PageText(pdf, c.pages)->contains(QStringLiteral("Seite %1").arg(c.pages)));
      QVERIFY(PageText(pdf, c.pages)->contains(QStringLiteral("Zeile")));
    }
  }

  void shortTextGivesOnePage() {
    if (!HaveTools({"pdfinfo", "pdftotext"})) QSKIP("poppler-utils are not installed");
    const QString pdf = dir_.filePath(QStringLiteral("short.pdf"));
    RichTextDocument content;
    content.SetText(U"Dim a As Integer\r\na = 1");
    QCOMPARE(PrintToPdf(content, pdf), std::optional<int>(1));
    QCOMPARE(PdfPages(pdf), 1);
    const QString text = *PageText(pdf, 1);
    QVERIFY(text.contains(QStringLiteral("Dim a As Integer")));
    QVERIFY(text.contains(QStringLiteral("Seite 1")));
    QVERIFY(!text.contains(QStringLiteral("Seite 2")));
  }

  // The text rectangle and the page number sit at the same place on the paper whatever
  // unprintable margins the printer has.
  void pageGeometryIsMeasuredFromThePaperEdges_data() {
    QTest::addColumn<QMarginsF>("margins");
    QTest::newRow("no unprintable margins") << QMarginsF();
    // Left, top, right and bottom in millimetres. The 20 at the top are about 56.7 points, deeper
    // than the 50 at which the text has to begin, so a layout measured from the printable area
    // would land too low and fail.
    QTest::newRow("unprintable margins") << QMarginsF(15, 20, 8, 12);
  }

  void pageGeometryIsMeasuredFromThePaperEdges() {
    QFETCH(QMarginsF, margins);
    if (!HaveTools({"pdftotext"})) QSKIP("poppler-utils are not installed");
    RichTextDocument content = NumberedLines(200);
    // A long line without blanks wraps inside the text rectangle.
    content.InsertText(0, std::u32string(300, U'x') + U"\r\n");
    const QString pdf = dir_.filePath(QStringLiteral("geometry.pdf"));
    const std::optional<int> pages = PrintToPdf(content, pdf, CodeFont(), margins);
    QVERIFY(pages && *pages >= 2);

    // The expected rectangle in points: left 60, top 50, right 545.28 and bottom 791.89. Both data
    // rows are held to the same values.
    const double left = 1200 * kPointsPerTwip;
    const double top = 1000 * kPointsPerTwip;
    const double right = kA4Width - 1000 * kPointsPerTwip;
    const double bottom = kA4Height - 1000 * kPointsPerTwip;
    for (int page = 1; page <= *pages; ++page) {
      const QList<Word> words = PageWords(pdf, page);
      QVERIFY(!words.isEmpty());
      QRectF text_box;
      QRectF number_box;
      for (qsizetype i = 0; i < words.size(); ++i) {
        // The page number is two words, "Seite" and the digits. Their boxes are joined and kept
        // apart from the text, since the number lies below the text rectangle and would stretch
        // text_box past its bottom.
        if (words[i].text == QStringLiteral("Seite")) {
          QVERIFY(i + 1 < words.size());
          QCOMPARE(words[i + 1].text, QString::number(page));
          number_box = words[i].box | words[i + 1].box;
          // Steps over the digits as well, which would otherwise be counted as text in the next
          // round.
          ++i;
        } else {
          // A null rectangle united with another gives the other, so the first word sets the box
          // and the rest widen it.
          text_box |= words[i].box;
        }
      }
      QVERIFY(number_box.isValid());
      QVERIFY2(std::abs(text_box.left() - left) < 1.0, qPrintable(QString::number(text_box.left())));
      QVERIFY2(text_box.top() > top - 1.0 && text_box.top() < top + 6.0,
               qPrintable(QString::number(text_box.top())));
      QVERIFY2(text_box.right() <= right + 1.0, qPrintable(QString::number(text_box.right())));
      QVERIFY2(text_box.bottom() <= bottom + 1.0, qPrintable(QString::number(text_box.bottom())));
      // The last page may end anywhere, so only the pages before it have to be full.
      if (page < *pages) {
        QVERIFY2(text_box.bottom() > bottom - 30, "the text fills the page down to the margin");
      }
      // The number is centred on the paper, at about 297.6 points, and not on the text rectangle,
      // whose middle is at about 302.6 because its side margins differ.
      QVERIFY2(std::abs(number_box.center().x() - kA4Width / 2) < 2.0,
               qPrintable(QString::number(number_box.center().x())));
      // Halfway between the end of the text rectangle and the paper's lower edge: (791.89 +
      // 841.89) / 2 = 816.89 points.
      QVERIFY2(std::abs(number_box.center().y() - (bottom + kA4Height) / 2) < 3.0,
               qPrintable(QString::number(number_box.center().y())));
    }
    // The wrapped line went on across the first page's text width.
    QVERIFY(PageWords(pdf, 1).first().box.right() > right - 12);
  }

  void keywordColourReachesThePaper() {
    if (!HaveTools({"pdftoppm"})) QSKIP("poppler-utils are not installed");
    QTemporaryDir output;
    Window w(output.path());
    w.Editor()->setPlainText(QStringLiteral(
        "Public Function Twice(ByVal n As Integer) As Integer\n    Twice = n * 2\nEnd Function"));
    // The click colours the text. It must come before ReadDocument, which takes over the colours
    // the editor's document has at that moment.
    w.Click("Command1");
    const RichTextDocument highlighted = gui::ReadDocument(*w.Editor()->document());
    RichTextDocument plain;
    // The same text without formatting serves as the counter-check: if blue showed up here too,
    // finding it in the coloured print would mean nothing.
    plain.SetText(highlighted.Text());

    const QColor blue(0, 0, 255);
    const QString coloured_pdf = dir_.filePath(QStringLiteral("coloured.pdf"));
    // At 28 points the strokes are thick enough to leave pixels of nearly pure colour even at 50
    // dpi, where smoothing would wash out small letters.
    QCOMPARE(PrintToPdf(highlighted, coloured_pdf, CodeFont(28)), std::optional<int>(1));
    const QImage coloured = RenderPage(coloured_pdf, 1, 50, dir_.filePath(QStringLiteral("c")));
    QVERIFY(!coloured.isNull());
    QVERIFY(HasPixel(coloured, blue));
    QVERIFY(HasPixel(coloured, Qt::black));  // the text never coloured

    const QString plain_pdf = dir_.filePath(QStringLiteral("plain.pdf"));
    QCOMPARE(PrintToPdf(plain, plain_pdf, CodeFont(28)), std::optional<int>(1));
    const QImage uncoloured = RenderPage(plain_pdf, 1, 50, dir_.filePath(QStringLiteral("p")));
    QVERIFY(!uncoloured.isNull());
    QVERIFY(!HasPixel(uncoloured, blue));
  }

  void boldItalicAndUnderlineArePrinted() {
    if (!HaveTools({"pdffonts", "pdftoppm"})) QSKIP("poppler-utils are not installed");
    RichTextDocument content;
    content.SetText(U"fett kursiv unterstrichen normal");
    // Positions and lengths in characters: "fett" is 0 to 3, "kursiv" 5 to 10, and the underline
    // covers the first twelve of the thirteen letters from 12 on.
    content.SetBold(0, 4, true);
    content.SetItalic(5, 6, true);
    content.SetUnderline(12, 12, true);
    // These colour values hold red in the lowest byte, so 0x0000FF is the QColor(255, 0, 0) that
    // LongestRun looks for.
    content.ColorRange(12, 12, 0x0000FF);  // red, to find the underline

    const QString pdf = dir_.filePath(QStringLiteral("styles.pdf"));
    QCOMPARE(PrintToPdf(content, pdf, CodeFont(20)), std::optional<int>(1));
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {pdf}).out;
    // Bold and italic show in the names of the fonts the PDF uses. Families call the slanted face
    // either Oblique or Italic, so both are accepted.
    QVERIFY2(fonts.contains(QStringLiteral("Bold")), qPrintable(fonts));
    QVERIFY2(fonts.contains(QStringLiteral("Oblique")) || fonts.contains(QStringLiteral("Italic")),
             qPrintable(fonts));

    // An underline is one unbroken stroke as long as the word; no letter has one that long.
    const QImage page = RenderPage(pdf, 1, 100, dir_.filePath(QStringLiteral("s")));
    QVERIFY(!page.isNull());
    // 12 * 20 * 0.6 is 144 points, which at 100 dpi is 200 pixels. The underline has to give a run
    // of more than 160, and the same word without it less than 60.
    const double word_pixels = 12 * 20 * 0.6 * 100 / 72;  // twelve characters of 20 points
    const int run = LongestRun(page, QColor(255, 0, 0));
    QVERIFY2(run > word_pixels * 0.8, qPrintable(QString::number(run)));

    content.SetUnderline(12, 12, false);
    const QString without = dir_.filePath(QStringLiteral("no-underline.pdf"));
    QCOMPARE(PrintToPdf(content, without, CodeFont(20)), std::optional<int>(1));
    const QImage plain_page = RenderPage(without, 1, 100, dir_.filePath(QStringLiteral("n")));
    QVERIFY(LongestRun(plain_page, QColor(255, 0, 0)) < word_pixels * 0.3);
  }

  // Needs none of the poppler tools: the result is 0 pages and no file at all. Both prints name
  // the same path, so the last check covers the two of them.
  void blankTextPrintsNothing() {
    const QString pdf = dir_.filePath(QStringLiteral("blank.pdf"));
    QCOMPARE(PrintToPdf(RichTextDocument(), pdf), std::optional<int>(0));
    RichTextDocument blanks;
    blanks.SetText(U"   \r\n\r\n \t ");
    QCOMPARE(PrintToPdf(blanks, pdf), std::optional<int>(0));
    QVERIFY(!QFileInfo::exists(pdf));
  }

  void unwritableFileIsReported() {
    RichTextDocument content;
    content.SetText(U"Dim a");
    // The folder in the path does not exist. The result is no value, which differs from the 0 of a
    // text with nothing to print.
    QCOMPARE(PrintToPdf(content, dir_.filePath(QStringLiteral("missing/folder/x.pdf"))),
             std::optional<int>());
  }

  void printButtonWithAnEmptyEditorPrintsNothing() {
    const QString folder = dir_.filePath(QStringLiteral("Ausgabe"));
    Window w(folder);
    // Triggered once with the editor as it starts and once with blanks only. The folder does not
    // exist beforehand, so its absence afterwards shows that neither attempt got as far as
    // creating it.
    w.Trigger("Toolbar1_2");
    w.Editor()->setPlainText(QStringLiteral("   \n\n   "));
    w.Trigger("Toolbar1_2");
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(w.Status().isEmpty());
  }

  void printButtonWithoutAPrinterWritesAPdfIntoTheOutputFolder() {
    // The PDF is the way out for a system without a printer, so this can be tested only where no
    // default printer is set.
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this system has a default printer");
    if (!HaveTools({"pdfinfo", "pdftotext"})) QSKIP("poppler-utils are not installed");
    // Neither "neu" nor "Ausgabe" exists yet; printing has to create both levels.
    const QString folder = dir_.filePath(QStringLiteral("neu/Ausgabe"));
    Window w(folder);
    w.Editor()->setPlainText(QStringLiteral("Dim a As Integer"));
    w.Trigger("Toolbar1_2");
    w.Trigger("Toolbar1_2");  // a second print in the same second gets a file of its own

    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    // Date, time and an optional counter. The counter appears only when the name is already taken,
    // so two prints that fall into different seconds pass as well.
    static const QRegularExpression name(
        QStringLiteral("^Ausdruck-\\d{8}-\\d{6}(-\\d+)?\\.pdf$"));
    for (const QString& file : files) QVERIFY2(name.match(file).hasMatch(), qPrintable(file));
    int named = 0;
    for (const QString& file : files) {
      const QString path = QDir(folder).filePath(file);
      // The message shows native separators, so the path is converted before the search. One
      // file's path is never part of the other's, because ".pdf" follows directly on the time or
      // the counter.
      if (w.Status().contains(QDir::toNativeSeparators(path))) ++named;
      QCOMPARE(PdfPages(path), 1);
      QVERIFY(PageText(path, 1)->contains(QStringLiteral("Dim a As Integer")));
    }
    QVERIFY2(named == 1, qPrintable(w.Status()));  // the status bar tells where the PDF went
  }

 private:
  QTemporaryDir dir_;
};

// Creates the QApplication that the window and the fonts need before any test runs.
QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
