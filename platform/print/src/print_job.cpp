#include "tessaline/print/print_job.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace tessaline::print {

QString FreePdfPath(const QString& folder) {
  const QString stem = QStringLiteral("Ausdruck-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString path = QDir(folder).filePath(stem + QStringLiteral(".pdf"));
  for (int n = 2; QFileInfo::exists(path); ++n) {
    path = QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(stem).arg(n));
  }
  return path;
}

PrintOutcome PrintOnDefaultPrinterOrPdf(const RichTextDocument& content, const PageStyle& style,
                                        const QString& pdf_folder, const QString& document_name,
                                        PrintTarget target) {
  PrintOutcome outcome;
  const QPrinterInfo system_printer =
      target == PrintTarget::Pdf ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
  if (!system_printer.isNull()) {
    QPrinter printer(system_printer, QPrinter::HighResolution);
    printer.setDocName(document_name);
    outcome.on_printer = true;
    outcome.where = system_printer.printerName();
    outcome.pages = PrintCode(content, style, printer);
    return outcome;
  }
  outcome.where = pdf_folder;
  if (!QDir().mkpath(pdf_folder)) {
    outcome.folder_missing = true;
    return outcome;
  }
  outcome.where = FreePdfPath(pdf_folder);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(outcome.where);
  printer.setDocName(document_name);
  outcome.pages = PrintCode(content, style, printer);
  return outcome;
}

}  // namespace tessaline::print
