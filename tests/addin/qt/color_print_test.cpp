// The add-in's colour print-out, written into a PDF file and read back with the poppler tools:
// pages, header, page captions and where they sit, and the colours on the paper.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tessaline/platform/settings_store.h"
#include "tintpress/ctintpress.h"

namespace tintpress {
namespace {

constexpr double kA4Width = 595.28;  // points
constexpr double kA4Height = 841.89;
// A twip is a twentieth of a point, so 1000 twips are 50 points.
constexpr double kPointsPerTwip = 1.0 / 20;

bool HaveTools() {
  for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) return false;
  }
  return true;
}

// Blocks until the tool ends, for at most 60 seconds, and then reads its whole standard output at
// once.
QString RunTool(const QString& tool, const QStringList& arguments, int* exit_code = nullptr) {
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished(60000);
  if (exit_code != nullptr) *exit_code = process.exitCode();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The box is in points with the origin at the page's top left, so a larger y is further down.
struct Word {
  QString text;
  QRectF box;
};

QList<Word> PageWords(const QString& pdf, int page) {
  const QString n = QString::number(page);
  // Equal `-f` and `-l` limit the output to one page, and the final "-" sends it to standard
  // output, where `RunTool` picks it up.
  const QString out = RunTool("pdftotext", {"-bbox", "-f", n, "-l", n, pdf, "-"});
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  QList<Word> words;
  for (const QRegularExpressionMatch& m : word.globalMatch(out)) {
    // Captures 1 to 4 are the left, top, right and bottom edges in that order, and capture 5 is
    // the word itself.
    words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

// "Sub Zeile001()" ... so that `count` lines take more than one page.
std::string Module(int count) {
  std::string code;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) code += "\r\n";
    // Adding 1000 and dropping the first digit pads the number to three places: 7 becomes "1007"
    // and then "007". This holds up to 999.
    code += "Dim Zeile" + std::to_string(1000 + i).substr(1) + " As Long";
  }
  return code;
}

// Each test gets its own temporary folder and empty in-memory settings. `Print` sends code through
// the add-in, which writes its PDF into that folder.
class ColorPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in `SetUp` also keeps the test body from running, so no test has to check for the
    // tools itself.
    if (!HaveTools()) GTEST_SKIP() << "poppler-utils are not installed";
    ASSERT_TRUE(dir_.isValid());
    // The output folder is passed as a stored setting and not as an argument. It has to be written
    // before `Print` is called.
    store_.Write("Options", "Ausgabe", dir_.path().toStdString());
  }
  PrintResult Print(const std::string& code, std::string_view project = {}) {
    // A new object for each print, over the same `store_`, so a test can change settings between
    // two prints.
    CTintpress tintpress(TintpressHost{&store_, &workbench_, {}, false});
    return tintpress.PrintCode(code, project);
  }

  QTemporaryDir dir_;
  tessaline::platform::MemorySettings store_, workbench_;
};

TEST_F(ColorPrintTest, TwoPagesWithHeaderAndCaptions) {
  store_.Write("Settings", "HeaderState", "1");
  // Ninety lines are too many for one page and still fit on two.
  const PrintResult result = Print(Module(90), "Projekt1");
  EXPECT_FALSE(result.on_printer);
  ASSERT_EQ(result.pages, 2);
  EXPECT_TRUE(QString::fromStdString(result.where).startsWith(dir_.path() + "/Ausdruck-"));
  const QString pdf = QString::fromStdString(result.where);
  EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\n")));
  int exit_code = 0;
  // Asking for a page past the end makes pdftotext fail, which confirms the page count
  // independently of `result.pages`.
  RunTool("pdftotext", {"-f", "3", "-l", "3", pdf, "-"}, &exit_code);
  EXPECT_NE(exit_code, 0) << "there is no third page";

  QString all;
  for (int page = 1; page <= 2; ++page) {
    const QList<Word> words = PageWords(pdf, page);
    // The rectangles start out null. Uniting a null rectangle with a word's box gives that box, so
    // `text` grows to enclose exactly the words assigned to it.
    QRectF header, caption, text;
    for (qsizetype i = 0; i < words.size(); ++i) {
      const Word& w = words[i];
      if (w.text == "Projekt1") {
        header = w.box;
      } else if (w.text == "Seite" && i + 1 < words.size()) {
        EXPECT_EQ(words[i + 1].text, QString::number(page));
        // The increment also consumes the page number after "Seite", so it counts neither as body
        // text nor towards `all`.
        caption = w.box | words[++i].box;
      } else {
        text |= w.box;
        all += w.text + " ";
      }
    }
    ASSERT_TRUE(header.isValid() && caption.isValid()) << page;
    // The header centred across the printable area, midway between its top and the text; the
    // caption flush with its right edge, midway between the text and its bottom. The PDF
    // printer's printable area lies `margin` inside the paper all round.
    const double margin = kA4Width - caption.right();
    // The margin is measured from the caption's right edge, so these bounds also check that the
    // caption sits close to the right side of the paper.
    EXPECT_GE(margin, 0.0);
    EXPECT_LT(margin, 30.0);
    // The header and caption bands each reach 50 points in from the paper's edge. With a margin of
    // 10, for example, the header's centre would be expected at (10 + 50) / 2 = 30 points from the
    // top.
    const double band = 1000 * kPointsPerTwip;
    EXPECT_NEAR(header.center().x(), kA4Width / 2, 2.0);
    EXPECT_NEAR(header.center().y(), (margin + band) / 2, 3.0);
    EXPECT_NEAR(caption.center().y(), kA4Height - (margin + band) / 2, 3.0);
    // The text's left edge is expected 1200 twips in, which is 60 points.
    EXPECT_NEAR(text.left(), 1200 * kPointsPerTwip, 1.0);
    EXPECT_GT(text.top(), 1000 * kPointsPerTwip - 1.0);
    EXPECT_LT(text.bottom(), kA4Height - 1000 * kPointsPerTwip + 1.0);
  }
  for (int i = 1; i <= 90; ++i) {
    // Padded names all have the same length, so none is the start of another. Unpadded, "Zeile1"
    // would also be found in "Zeile10". A count of one shows that no line is lost or repeated at
    // the page break.
    const QString line = QString("Zeile%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(all.count(line), 1) << line.toStdString();
  }

  // Keywords print blue, the rest black.
  const QString prefix = dir_.filePath("page");
  // With `-singlefile` the image is named after the prefix alone, without a page number, so it can
  // be loaded as "page.png".
  RunTool("pdftoppm", {"-r", "60", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, prefix});
  const QImage image = QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(image.isNull());
  bool blue = false, black = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // The limits are loose because smoothed glyph edges blend with the paper. One clearly blue
      // and one clearly black pixel are enough.
      blue |= qBlue(p) > 180 && qRed(p) < 90 && qGreen(p) < 90;
      black |= qBlue(p) < 60 && qRed(p) < 60 && qGreen(p) < 60;
    }
  }
  EXPECT_TRUE(blue);
  EXPECT_TRUE(black);
}

// The header band is there whatever the header: the text starts at the same place.
TEST_F(ColorPrintTest, HeaderChoices) {
  // State "1" shows the project and "2" the custom text, while "0" and the unknown "7" show
  // nothing. The cases share one store, so "Eigener Titel" is still stored when "7" runs and must
  // not appear.
  const struct {
    const char* state;
    const char* custom;
    std::string_view project;
    QString shown;
  } cases[] = {
      {"0", nullptr, "Projekt1", ""},
      {"1", nullptr, "Projekt1", "Projekt1"},
      {"2", "Eigener Titel", "Projekt1", "Eigener Titel"},
      {"7", nullptr, "Projekt1", ""},
  };
  std::optional<double> first_top;
  for (const auto& c : cases) {
    store_.Write("Settings", "HeaderState", c.state);
    if (c.custom != nullptr) store_.Write("Settings", "HeaderText", c.custom);
    const PrintResult result = Print("Option Explicit\r\nDim x", c.project);
    ASSERT_EQ(result.pages, 1);
    const QList<Word> words = PageWords(QString::fromStdString(result.where), 1);
    QString header;
    double top = 1e9;
    for (const Word& w : words) {
      // Words that end within the top 50 points are the header. They are joined with spaces
      // because pdftotext reports "Eigener" and "Titel" separately.
      if (w.box.bottom() < 1000 * kPointsPerTwip) {
        header += (header.isEmpty() ? "" : " ") + w.text;
      } else if (w.text != "Seite" && w.text != "1") {
        top = std::min(top, w.box.top());
      }
    }
    EXPECT_EQ(header, c.shown) << c.state;
    // The first case, which has no header, sets the reference position that the later ones are
    // compared with.
    if (!first_top) first_top = top;
    EXPECT_NEAR(top, *first_top, 0.5) << c.state;
  }
}

TEST_F(ColorPrintTest, AnUnwritableFolderIsAnError) {
  // Replaces the usable folder from `SetUp`. Directories cannot be created under /proc, not even
  // by root.
  store_.Write("Options", "Ausgabe", "/proc/no-such-folder");
  EXPECT_THROW(Print("Dim x"), std::runtime_error);
}

}  // namespace
}  // namespace tintpress
