// Toolbar1 button 2: the editor's text on the default printer, or into a PDF file in the
// output folder when the system has no printer.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <optional>

#include "gui/code_printer.h"
#include "gui/editor_bridge.h"
#include "gui/form1_private.h"
#include "gui/rich_text_box.h"

namespace tessaline::gui {
namespace {

constexpr int kMessageMilliseconds = 15000;

// "Ausdruck-YYYYMMDD-HHMMSS.pdf" in `folder`; a second print within the same second gets a
// number.
QString FreePdfPath(const QString& folder) {
  const QString stem = QStringLiteral("Ausdruck-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString path = QDir(folder).filePath(stem + QStringLiteral(".pdf"));
  // The plain name counts as the first, so numbering starts at 2: stem.pdf, stem-2.pdf,
  // stem-3.pdf. The loop only tests for existence and creates nothing; the name is reserved only
  // when the printer writes it.
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
  }
  return path;
}

// Only exactly one page takes the singular; 0 gives "0 Seiten".
QString PageCount(int pages) {
  return pages == 1 ? QStringLiteral("1 Seite") : QStringLiteral("%1 Seiten").arg(pages);
}

}  // namespace

void Form1::Private::PrintEditor() {
  const RichTextDocument content = ReadDocument(*editor->document());
  const std::u32string& text = content.Text();
  // Text made up of whitespace alone counts as empty: nothing is printed and no message appears.
  if (QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).trimmed().isEmpty()) {
    return;
  }
  const QFont font = editor->font();

  const QPrinterInfo system_printer = QPrinterInfo::defaultPrinter();
  // A null printer means the system names no default, which leads to the PDF branch below.
  if (!system_printer.isNull()) {
    QPrinter printer(system_printer, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tessaline"));
    const std::optional<int> pages = PrintCode(content, font, printer);
    // An empty `pages` means printing failed. The two-argument arg() fills both places in one
    // pass, so a percent sign in the printer name cannot be mistaken for a placeholder.
    q->statusBar()->showMessage(
        pages ? QString::fromUtf8("Gedruckt auf %1 (%2)")
                    .arg(system_printer.printerName(), PageCount(*pages))
              : QString::fromUtf8("Drucker %1 nicht bereit").arg(system_printer.printerName()),
        kMessageMilliseconds);
    editor->setFocus();
    return;
  }

  const QString folder = QString::fromStdString(settings.OutputFolder());
  // mkpath also succeeds when the folder already exists, so this stops only if it is missing and
  // cannot be made.
  if (!QDir().mkpath(folder)) {
    q->statusBar()->showMessage(
        QString::fromUtf8("Ausgabeverzeichnis %1 kann nicht angelegt werden")
            .arg(QDir::toNativeSeparators(folder)),
        kMessageMilliseconds);
    return;
  }
  const QString path = FreePdfPath(folder);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setDocName(QStringLiteral("Tessaline"));
  // The same routine draws the PDF, so paper and file differ only in how the printer was set up;
  // an empty result is reported as a file that cannot be written.
  const std::optional<int> pages = PrintCode(content, font, printer);
  q->statusBar()->showMessage(
      pages ? QString::fromUtf8("Kein Drucker: Ausdruck gespeichert in %1")
                  .arg(QDir::toNativeSeparators(path))
            : QString::fromUtf8("%1 kann nicht geschrieben werden")
                  .arg(QDir::toNativeSeparators(path)),
      kMessageMilliseconds);
  editor->setFocus();
}

}  // namespace tessaline::gui
