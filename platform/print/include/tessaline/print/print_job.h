#pragma once
// A print-out on the system's default printer (CUPS), or, on a system without one, into a new
// PDF file in an output folder, whose path the caller tells the user.

#include <QString>
#include <optional>

#include "tessaline/print/page_renderer.h"

namespace tessaline::print {

enum class PrintTarget { DefaultPrinterElsePdf, Pdf };

struct PrintOutcome {
  bool on_printer = false;  // else into a PDF file
  QString where;            // the printer's name, or the PDF file's path
  // The pages printed (0: nothing to print, no job started); nothing when the job failed.
  std::optional<int> pages;
  // Set when the output folder could not be made (nothing was printed then).
  bool folder_missing = false;
};

// The new PDF file's path in `folder`: "Ausdruck-YYYYMMDD-HHMMSS.pdf", a second print within
// the same second with a number added.
QString FreePdfPath(const QString& folder);

// Prints `content` as `document_name`; a PDF goes into `pdf_folder`, which is made when
// missing.
PrintOutcome PrintOnDefaultPrinterOrPdf(const RichTextDocument& content, const PageStyle& style,
                                        const QString& pdf_folder, const QString& document_name,
                                        PrintTarget target = PrintTarget::DefaultPrinterElsePdf);

}  // namespace tessaline::print
