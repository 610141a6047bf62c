// Toolbar1 button 2: the editor's text on the default printer, or into a PDF file in the
// output folder when the system has no printer.
#include <QDir>
#include <QStatusBar>

#include "gui/editor_bridge.h"
#include "gui/form1_private.h"
#include "gui/rich_text_box.h"
#include "gui/workbench_printing.h"
#include "tessaline/print/print_job.h"

namespace tessaline::gui {
namespace {

constexpr int kMessageMilliseconds = 15000;
constexpr double kPageNumberPoints = 11;

QString PageCount(int pages) {
  return pages == 1 ? QStringLiteral("1 Seite") : QStringLiteral("%1 Seiten").arg(pages);
}

// The order of the tests matters, because `where` is worded as a folder, a printer or a file
// depending on the case. Within the last two, an unset `pages` means that the output failed.
QString StatusOf(const print::PrintOutcome& outcome) {
  const QString where = QDir::toNativeSeparators(outcome.where);
  if (outcome.folder_missing) {
    return QString::fromUtf8("Ausgabeverzeichnis %1 kann nicht angelegt werden").arg(where);
  }
  if (outcome.on_printer) {
    // Both values go into a single arg() call, so a "%2" inside a printer name is not taken for a
    // placeholder. Three pages on "Laser" give "Gedruckt auf Laser (3 Seiten)".
    return outcome.pages ? QString::fromUtf8("Gedruckt auf %1 (%2)").arg(where, PageCount(*outcome.pages))
                         : QString::fromUtf8("Drucker %1 nicht bereit").arg(where);
  }
  return outcome.pages ? QString::fromUtf8("Kein Drucker: Ausdruck gespeichert in %1").arg(where)
                       : QString::fromUtf8("%1 kann nicht geschrieben werden").arg(where);
}

}  // namespace

// The body text follows the editor's font, while the caption keeps its own fixed font and size
// whatever the user chooses there.
print::PageStyle WorkbenchPageStyle(const QFont& editor_font) {
  print::PageStyle style;
  style.text_font = editor_font;
  style.caption_font = print::PrintFont(QStringLiteral("Courier New"), kPageNumberPoints, QFont::TypeWriter);
  style.caption = print::CaptionPlace::CentredOnPaper;
  return style;
}

void Form1::Private::PrintEditor() {
  const RichTextDocument content = ReadDocument(*editor->document());
  const std::u32string& text = content.Text();
  // Text of nothing but spaces and line breaks counts as empty: no job starts, and status bar and
  // focus stay as they are.
  if (QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).trimmed().isEmpty()) {
    return;
  }
  const print::PrintOutcome outcome =
      print::PrintOnDefaultPrinterOrPdf(content, WorkbenchPageStyle(editor->font()),
                                        QString::fromStdString(settings.OutputFolder()),
                                        QStringLiteral("Tessaline"));
  q->statusBar()->showMessage(StatusOf(outcome), kMessageMilliseconds);
  // After a missing folder the focus stays where it was; every other outcome, failures included,
  // returns it to the editor.
  if (!outcome.folder_missing) editor->setFocus();
}

}  // namespace tessaline::gui
